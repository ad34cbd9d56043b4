#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UBSan
# on the whole tree) and fuzzes each for a while.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Default: 25 seconds for every target the build defines (fuzz/CMakeLists.txt
# lists them and writes their names to fuzz/targets.txt in the build folder).
# New inputs go to a scratch corpus in the build folder; the checked-in corpus
# fuzz/corpus/<target>/ is only read. A finding leaves its input as
# crash-*/timeout-*/oom-* in the build folder and fails the script.
# Environment: BUILD_DIR (default build-fuzz).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-25}
shift || true
targets=("$@")
build_dir=${BUILD_DIR:-$here/build-fuzz}

CC=clang CXX=clang++ cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKOVRA_FUZZ=ON -DKOVRA_WITH_WIDGETS=OFF
if [ ${#targets[@]} = 0 ]; then
  mapfile -t targets < "$build_dir/fuzz/targets.txt"
  if [ ${#targets[@]} = 0 ]; then
    echo "fuzz.sh: the build lists no fuzz targets" >&2
    exit 1
  fi
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for target in "${targets[@]}"; do
  found="$build_dir/fuzz-corpus/$target"
  mkdir -p "$found"
  echo "=== fuzz_$target: $seconds s"
  (cd "$build_dir" &&
    "./bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 "$found" "$here/fuzz/corpus/$target") || status=1
done
exit $status
