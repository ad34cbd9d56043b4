# Third-party packages, all from Debian 12 (see scripts/setup.sh).
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(benchmark QUIET)

if(KOVRA_WITH_WIDGETS)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Charts Test)
else()
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
endif()
set(CMAKE_AUTOMOC ON)

pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

find_path(DXFLIB_INCLUDE_DIR dl_dxf.h PATH_SUFFIXES dxflib REQUIRED)
find_library(DXFLIB_LIBRARY NAMES dxflib REQUIRED)
add_library(kovra_dxflib INTERFACE)
target_include_directories(kovra_dxflib SYSTEM INTERFACE "${DXFLIB_INCLUDE_DIR}")
target_link_libraries(kovra_dxflib INTERFACE "${DXFLIB_LIBRARY}")
