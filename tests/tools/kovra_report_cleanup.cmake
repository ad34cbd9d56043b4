# Runs kovra-report --model laminated with a scratch runtime folder and checks
# that the run's folder is gone afterwards, and kept with --keep-run-files.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DPROJECT=<file name> -DSCRATCH=<empty folder to use>
get_filename_component(base "${PROJECT}" NAME_WE)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}")
set(run_folder "${SCRATCH}/kovra-nemba/${base}")
foreach(keep OFF ON)
  set(args --model laminated)
  if(keep)
    list(APPEND args --keep-run-files)
  endif()
  execute_process(COMMAND "${REPORT}" ${args} "${PROJECT}"
                  WORKING_DIRECTORY "${DATA_DIR}"
                  RESULT_VARIABLE status
                  OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kovra-report ${args} ${PROJECT} exited with ${status}: ${errors}")
  endif()
  if(keep AND NOT EXISTS "${run_folder}/${base}.KVNM")
    message(FATAL_ERROR "--keep-run-files did not keep ${run_folder}")
  endif()
  if(NOT keep AND EXISTS "${run_folder}")
    message(FATAL_ERROR "kovra-report left its run folder ${run_folder}")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
