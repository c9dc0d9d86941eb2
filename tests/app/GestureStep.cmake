# Plays the bot with a gesture file for one step, the rest of the levels as the bot does, and checks
# that the gestures played the step and that it ended within the bot's watchdog (exit 0). EXPECT,
# when given, is a regular expression the run's debug log must match: what the step achieved, for
# a step that ends by itself in time whatever the finger does.
#   cmake -DBINARY=... -DGESTURES=... -DSTEP=... -DLEVELS=... -DWORK_DIR=... [-DEXPECT=...] -P GestureStep.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${BINARY} --headless --autoplay --levels ${LEVELS} --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data --gestures ${GESTURES} --log-level debug
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT ran EQUAL 0 OR NOT out MATCHES "autoplay: step ${STEP} played by gestures in [0-9.]+ s")
  message(FATAL_ERROR "${STEP} by ${GESTURES} did not finish (exit ${ran}):\n${out}${err}")
endif()
if(EXPECT AND NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "${STEP} by ${GESTURES} ended without \"${EXPECT}\" in its log")
endif()
string(REGEX MATCHALL "autoplay: step ${STEP} played by gestures in [0-9.]+ s" played "${out}")
message(STATUS "${played}")
