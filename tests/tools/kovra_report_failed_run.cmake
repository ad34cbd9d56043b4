# A laminated run the library fails: kovra-report says why, quoting the run's
# ".OUT" report, never names a file it then removes, and leaves no run folder.
# The project is the fixture with a crosscut angle the parameter checks take
# and the laminated model refuses.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DPROJECT=<file name> -DSCRATCH=<empty folder to use>
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/runtime")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
file(READ "${DATA_DIR}/${PROJECT}" text)
# Entry height, depth of cover, then the crosscut angle.
string(REGEX REPLACE "\n7(\r?)\n500(\r?)\n90(\r?)\n" "\n7\\1\n500\\2\n25\\3\n" skewed "${text}")
if(skewed STREQUAL text)
  message(FATAL_ERROR "${PROJECT} has no crosscut angle of 90 after 7 and 500")
endif()
file(WRITE "${SCRATCH}/skewed.kvn" "${skewed}")
execute_process(COMMAND "${REPORT}" --model laminated skewed.kvn
                WORKING_DIRECTORY "${SCRATCH}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status EQUAL 1 OR NOT output STREQUAL "")
  message(FATAL_ERROR "kovra-report exited with ${status} for a run that fails: ${errors}")
endif()
if(NOT errors MATCHES "The laminated model run failed\\.\r?\n.*skewed\\.OUT: Fail to read the file!-AR2\r?\n")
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
