#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, configures and builds.
#   scripts/setup.sh run    build, then start KOVRA-NEMBA
#   scripts/setup.sh test   build, then run every test through CTest
#   scripts/setup.sh build  build only
# Environment: BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo),
#   KOVRA_SANITIZE=1 for an AddressSanitizer/UBSan build of the widget-free code.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-build}
build_dir=${BUILD_DIR:-$here/build}
build_type=${BUILD_TYPE:-RelWithDebInfo}

packages=(
  cmake g++ pkg-config ninja-build ccache
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  libpolyclipping-dev libdxflib-dev libxlsxwriter-dev libminizip-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-apps x11-utils xdotool imagemagick poppler-utils fonts-dejavu-core openbox
  desktop-file-utils xdg-utils shared-mime-info unrtf
  python3-ezdxf
  clang clang-format libclang-rt-14-dev
)

install_missing() {
  local missing
  missing=$(dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -vc 'install ok installed' || true)
  # dpkg-query prints nothing for packages it has never heard of, so count lines too.
  local known
  known=$(dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | wc -l || true)
  if [ "$missing" = 0 ] && [ "$known" = "${#packages[@]}" ]; then
    return
  fi
  local sudo=""
  if [ "$(id -u)" != 0 ]; then sudo=sudo; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${packages[@]}"
}

configure_and_build() {
  local extra=()
  if [ "${KOVRA_SANITIZE:-0}" = 1 ]; then
    extra+=(-DKOVRA_SANITIZE=ON -DKOVRA_WITH_WIDGETS=OFF)
  fi
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${extra[@]}"
  cmake --build "$build_dir" --parallel "$(nproc)"
}

install_missing
configure_and_build

case "$mode" in
  run)
    exec "$build_dir/bin/KOVRA-NEMBA" "${@:2}"
    ;;
  test)
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
    ;;
  build)
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
