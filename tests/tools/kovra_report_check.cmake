# Runs kovra-report on one project fixture in its own folder and checks the result.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DPROJECT=<file name>
#   -DEXPECTED=<golden file>   the standard output must equal it byte for byte, exit code 0
#   -DEXPECTED_ERROR=<text>    exit code 1, nothing on standard output, the text on standard error
execute_process(COMMAND "${REPORT}" "${PROJECT}"
                WORKING_DIRECTORY "${DATA_DIR}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(DEFINED EXPECTED)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kovra-report ${PROJECT} exited with ${status}: ${errors}")
  endif()
  file(READ "${DATA_DIR}/${EXPECTED}" golden)
  if(NOT output STREQUAL golden)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${PROJECT}.actual" "${output}")
    message(FATAL_ERROR "kovra-report ${PROJECT} differs from ${EXPECTED}; output kept in ${PROJECT}.actual")
  endif()
else()
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "kovra-report ${PROJECT} exited with ${status}, expected 1")
  endif()
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "kovra-report ${PROJECT} printed a report for refused input")
  endif()
  if(NOT errors STREQUAL "${EXPECTED_ERROR}\n")
    message(FATAL_ERROR "kovra-report ${PROJECT} wrote '${errors}', expected '${EXPECTED_ERROR}'")
  endif()
endif()
