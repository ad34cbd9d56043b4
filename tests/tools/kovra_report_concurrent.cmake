# Two kovra-report --model laminated runs of two projects with one name, "P.kvn"
# in two folders, started together: both succeed, each with the report it gives
# when it runs alone, and no run folder is left.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DFIRST=<file name> -DSECOND=<file name>
#   -DSCRATCH=<empty folder to use> -DROUNDS=<how often to start the pair>
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/runtime")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
configure_file("${DATA_DIR}/${FIRST}" "${SCRATCH}/a/P.kvn" COPYONLY)
configure_file("${DATA_DIR}/${SECOND}" "${SCRATCH}/b/P.kvn" COPYONLY)
foreach(side a b)
  execute_process(COMMAND "${REPORT}" --model laminated ${side}/P.kvn
                  WORKING_DIRECTORY "${SCRATCH}"
                  RESULT_VARIABLE status
                  OUTPUT_VARIABLE alone_${side}
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kovra-report ${side}/P.kvn alone exited with ${status}: ${errors}")
  endif()
endforeach()
if(alone_a STREQUAL alone_b)
  message(FATAL_ERROR "${FIRST} and ${SECOND} must give different reports")
endif()
foreach(round RANGE 1 ${ROUNDS})
  execute_process(
    COMMAND sh -c [[
      "$1" --model laminated a/P.kvn > a.out 2> a.err & first=$!
      "$1" --model laminated b/P.kvn > b.out 2> b.err & second=$!
      wait $first; echo $? > a.rc
      wait $second; echo $? > b.rc
    ]] sh "${REPORT}"
    WORKING_DIRECTORY "${SCRATCH}")
  foreach(side a b)
    file(READ "${SCRATCH}/${side}.rc" status)
    string(STRIP "${status}" status)
    file(READ "${SCRATCH}/${side}.err" errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "round ${round}: kovra-report ${side}/P.kvn exited with ${status}: ${errors}")
    endif()
    file(READ "${SCRATCH}/${side}.out" together)
    if(NOT together STREQUAL alone_${side})
      file(WRITE "${SCRATCH}/${side}.alone" "${alone_${side}}")
      message(FATAL_ERROR "round ${round}: kovra-report ${side}/P.kvn printed another report than alone "
                          "(see ${SCRATCH}/${side}.out and ${side}.alone)")
    endif()
  endforeach()
endforeach()
file(GLOB left LIST_DIRECTORIES true "${SCRATCH}/runtime/kovra-nemba/*")
if(left)
  message(FATAL_ERROR "the runs left ${left}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
