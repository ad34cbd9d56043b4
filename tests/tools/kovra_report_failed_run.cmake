# A laminated run the library fails: kovra-report says why, leading with the
# library's first reason and quoting the ".OUT" reports (the case's before the
# run's), never names a file it then removes, and leaves no run folder. The
# project is the fixture with an active gob at 90 degrees, which the parameter
# checks take and the library's gob calibration fails on.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DPROJECT=<file name> -DSCRATCH=<empty folder to use>
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/runtime")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
file(READ "${DATA_DIR}/${PROJECT}" text)
# The active gob's extent, then its abutment angle.
string(REGEX REPLACE "\n1000(\r?)\n21(\r?)\n" "\n1000\\1\n90\\2\n" steep "${text}")
if(steep STREQUAL text)
  message(FATAL_ERROR "${PROJECT} has no active gob of 1000 ft at 21 degrees")
endif()
file(WRITE "${SCRATCH}/steep.kvn" "${steep}")
execute_process(COMMAND "${REPORT}" --model laminated steep.kvn
                WORKING_DIRECTORY "${SCRATCH}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT output STREQUAL "")
  message(FATAL_ERROR "kovra-report exited with ${status} for a run that fails: ${errors}")
endif()
# As a regular expression: the library's reason names the input to change and the value that computes.
set(reason "The abutment angle of the active gob \\(90 degrees\\) leaves the gob less load than the softest gob of the laminated model carries: give the active gob an abutment angle of at most 88\\.99 degrees - SH1a")
if(NOT errors MATCHES "The laminated model run failed\\.\r?\nThe laminated model reports: ${reason}"
   OR NOT errors MATCHES "steep/steep\\.OUT: ${reason}.*steep\\.OUT: Fail to read the file!-AR2\r?\n")
  message(FATAL_ERROR "kovra-report did not say why the run failed: ${errors}")
endif()
if(errors MATCHES "runtime/kovra-nemba" OR errors MATCHES "Details are in")
  message(FATAL_ERROR "kovra-report named a file it removes: ${errors}")
endif()
file(GLOB left LIST_DIRECTORIES true "${SCRATCH}/runtime/kovra-nemba/*")
if(left)
  message(FATAL_ERROR "the failed run left ${left}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
