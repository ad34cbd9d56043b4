# Runs kovra-report --model laminated with a scratch runtime folder and checks
# that the run's folder is gone afterwards, and kept (and named) with
# --keep-run-files; that the folder a killed run left is cleared at the next
# run, while a kept one and the program's own run folders stay; and that
# without a private folder (the runs then work in the project's folder) a
# folder of the user's named like a run folder keeps everything.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DPROJECT=<file name> -DSCRATCH=<empty folder to use>
get_filename_component(base "${PROJECT}" NAME_WE)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}")
set(temp "${SCRATCH}/kovra-nemba")
# What a killed run leaves (its lock file is free), what --keep-run-files left
# (no lock file), and the program's run folder of a project of this name.
file(WRITE "${temp}/kovra-report.Killed/.lock" "")
file(WRITE "${temp}/kovra-report.Killed/.kovra-report-run" "")
file(WRITE "${temp}/kovra-report.Killed/${base}.KVNM" "left by a killed run\n")
file(WRITE "${temp}/kovra-report.KeptIt/${base}.KVNM" "kept on request\n")
file(WRITE "${temp}/${base}/${base}.KVNM" "the program's run\n")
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
  file(GLOB folders LIST_DIRECTORIES true RELATIVE "${temp}" "${temp}/*")
  list(SORT folders)
  if(keep)
    if(NOT errors MATCHES "The run's files are kept in: ${temp}/(kovra-report\\.[A-Za-z0-9]+)\n")
      message(FATAL_ERROR "--keep-run-files did not name its folder: ${errors}")
    endif()
    set(kept "${CMAKE_MATCH_1}")
    if(NOT EXISTS "${temp}/${kept}/${base}.KVNM" OR EXISTS "${temp}/${kept}/.lock")
      message(FATAL_ERROR "--keep-run-files did not keep ${temp}/${kept} (or left it locked)")
    endif()
    set(expected ${base} ${kept} kovra-report.KeptIt)
    list(SORT expected)
  else()
    set(expected ${base} kovra-report.KeptIt)
    list(SORT expected)
  endif()
  if(NOT folders STREQUAL expected)
    message(FATAL_ERROR "after kovra-report ${args}: ${folders} in ${temp}, expected ${expected}")
  endif()
endforeach()
file(READ "${temp}/${base}/${base}.KVNM" programRun)
if(NOT programRun STREQUAL "the program's run\n")
  message(FATAL_ERROR "kovra-report changed the program's run folder")
endif()

# No private folder can be made: the runtime and cache folders lie under a file.
set(project "${SCRATCH}/project")
file(MAKE_DIRECTORY "${project}")
file(COPY "${DATA_DIR}/${PROJECT}" DESTINATION "${project}")
file(WRITE "${SCRATCH}/a-file" "")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/a-file/runtime")
set(ENV{XDG_CACHE_HOME} "${SCRATCH}/a-file/cache")
file(WRITE "${project}/kovra-report.drafts/draft.txt" "the user's draft\n")
file(WRITE "${project}/kovra-report.drafts/.lock" "")
execute_process(COMMAND touch -d "2 hours ago" "${project}/kovra-report.drafts")
execute_process(COMMAND "${REPORT}" --model laminated "${PROJECT}"
                WORKING_DIRECTORY "${project}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kovra-report in the project's folder exited with ${status}: ${errors}")
endif()
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${project}" "${project}/kovra-report.*")
file(READ "${project}/kovra-report.drafts/draft.txt" draft)
if(NOT folders STREQUAL "kovra-report.drafts" OR NOT draft STREQUAL "the user's draft\n")
  message(FATAL_ERROR "kovra-report in the project's folder left ${folders} and the draft \"${draft}\"")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
