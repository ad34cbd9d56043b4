# Target helpers shared by every folder: one static library per source folder,
# warnings on everywhere, reproducible floating point for computation code.

function(kovra_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Computation code must give the same numbers on every build: no fused
# multiply-add contraction, never -ffast-math.
function(kovra_set_reproducible_math target)
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()

# kovra_folder_library(NAME [NUMERIC] [LINKS targets...]) builds every .cpp of
# the calling folder (not its subfolders) into the static library NAME, which
# links LINKS publicly. Includes are written from the source root
# ("app/shell/messages.h").
function(kovra_folder_library name)
  cmake_parse_arguments(ARG "NUMERIC" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources} ${headers})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  kovra_set_warnings(${name})
  if(ARG_NUMERIC)
    kovra_set_reproducible_math(${name})
  endif()
endfunction()

# kovra_folder_tests(NAME LINKS libs... [QT]) builds every *_test.cpp of the
# calling folder into one GoogleTest program and registers its cases with CTest.
# QT: the program starts a QApplication on the offscreen platform.
function(kovra_folder_tests name)
  cmake_parse_arguments(ARG "QT" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp"
                                      "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${name} ${sources} ${support})
  kovra_set_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE
    KOVRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    KOVRA_BIN_DIR="${KOVRA_OUTPUT_DIR}")
  # Solves of a million elements take many minutes under the sanitizers: tests of
  # such models skip themselves where KOVRA_SANITIZED is set.
  if(KOVRA_SANITIZE)
    target_compile_definitions(${name} PRIVATE KOVRA_SANITIZED=1)
  endif()
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE kovra_qt_test_main GTest::gtest Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${KOVRA_TEST_TIMEOUT})
endfunction()

# Every test has a limit, so that a test left waiting (on a modal window, a
# process, a lock) fails at its limit instead of holding the run until CI
# gives up. Generous: the slowest case takes a small part of it. A test that
# needs longer sets its own TIMEOUT before kovra_test_timeouts() runs.
# The sanitizer build runs the whole laminated model many times slower (a shipped
# case took over four minutes on a loaded 8-core machine), and a 2-core machine
# gives the solver fewer threads: its limit is five times the plain one.
if(KOVRA_SANITIZE)
  set(kovra_default_test_timeout 3000)
else()
  set(kovra_default_test_timeout 600)
endif()
set(KOVRA_TEST_TIMEOUT ${kovra_default_test_timeout} CACHE STRING "Seconds a test may run before CTest stops it")

# kovra_test_timeouts(): the default limit for every add_test of the calling
# folder without one of its own (GoogleTest cases get theirs when discovered).
function(kovra_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${KOVRA_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()
