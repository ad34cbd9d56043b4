# Stops a kovra-report --model laminated run with a signal while its host runs:
# the report ends with 128 + the signal's number, prints no report, and leaves
# neither its run folder nor a host program behind.
#   -DREPORT=<kovra-report> -DDATA_DIR=<folder> -DPROJECT=<file name of a run that takes a while>
#   -DSIGNAL=<TERM, INT or HUP> -DEXIT=<expected exit code> -DSCRATCH=<empty folder to use>
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/runtime")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
# The case file is written just before the host starts; the host's pid is
# found by its case file argument. A background job of a shell starts with
# SIGINT ignored: the report is given the default dispositions.
execute_process(
  COMMAND sh -c [[
    report=$1 project=$2 signal=$3 temp=$4/kovra-nemba
    env --default-signal=INT,TERM,HUP "$report" --model laminated "$project" > report.out 2> report.err &
    pid=$!
    tries=0
    until ls "$temp"/kovra-report.*/*.KVNM > /dev/null 2>&1; do
      tries=$((tries + 1)); [ $tries -gt 1200 ] && { echo "no run folder appeared" > wait.err; break; }
      sleep 0.05
    done
    host=
    tries=0
    while [ -z "$host" ] && [ $tries -lt 200 ]; do
      host=$(pgrep -f -- "kovra-nemba-run $temp/kovra-report" | head -n 1)
      tries=$((tries + 1)); [ -z "$host" ] && sleep 0.05
    done
    [ -n "$host" ] || echo "the host did not start" >> wait.err
    kill -s "$signal" $pid
    wait $pid; echo $? > report.rc
    echo "$host" > host.pid
  ]] sh "${REPORT}" "${DATA_DIR}/${PROJECT}" "${SIGNAL}" "${SCRATCH}/runtime"
  WORKING_DIRECTORY "${SCRATCH}")
if(EXISTS "${SCRATCH}/wait.err")
  file(READ "${SCRATCH}/wait.err" problem)
  file(READ "${SCRATCH}/report.err" errors)
  message(FATAL_ERROR "${problem} (kovra-report wrote: ${errors})")
endif()
file(READ "${SCRATCH}/report.rc" status)
string(STRIP "${status}" status)
if(NOT status EQUAL EXIT)
  file(READ "${SCRATCH}/report.err" errors)
  message(FATAL_ERROR "kovra-report stopped by SIG${SIGNAL} exited with ${status}, expected ${EXIT}: ${errors}")
endif()
file(READ "${SCRATCH}/report.out" output)
if(NOT output STREQUAL "")
  message(FATAL_ERROR "kovra-report stopped by SIG${SIGNAL} printed a report")
endif()
file(GLOB left LIST_DIRECTORIES true "${SCRATCH}/runtime/kovra-nemba/*")
if(left)
  message(FATAL_ERROR "kovra-report stopped by SIG${SIGNAL} left ${left}")
endif()
file(READ "${SCRATCH}/host.pid" host)
string(STRIP "${host}" host)
if(EXISTS "/proc/${host}/cmdline")
  file(READ "/proc/${host}/cmdline" command)
  if(command MATCHES "kovra-nemba-run")
    message(FATAL_ERROR "the host program ${host} still runs after its report was stopped")
  endif()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
