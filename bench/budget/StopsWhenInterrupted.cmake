# The windowed frame-budget run must stop on SIGTERM. SDL catches the signal once its window is
# open (from then on it only posts a quit event), so the signal is sent once /proc shows it caught,
# and the run must be gone well before a level could have been played.
#   cmake -DBENCH=<bench_frame_budget> -P StopsWhenInterrupted.cmake
execute_process(
  COMMAND sh -c "
    '${BENCH}' --windowed >/dev/null 2>&1 &
    pid=$!
    caught=0
    for i in $(seq 1 600); do
      mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' /proc/$pid/status 2>/dev/null)
      if [ -n \"$mask\" ] && [ $(( 0x$mask & 0x4000 )) -ne 0 ]; then caught=1; break; fi
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    [ $caught = 1 ] || { echo 'the run never caught SIGTERM'; kill -9 $pid; exit 3; }
    kill -TERM $pid
    for i in $(seq 1 300); do
      kill -0 $pid 2>/dev/null || { wait $pid; echo \"exit $?\"; exit 0; }
      sleep 0.1
    done
    echo 'still running 30 s after SIGTERM'; kill -9 $pid; exit 4"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the windowed run did not stop on SIGTERM")
endif()
if(NOT output MATCHES "exit 2")
  message(FATAL_ERROR "the interrupted run must fail with exit code 2: ${output}")
endif()
