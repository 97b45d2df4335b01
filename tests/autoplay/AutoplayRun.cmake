# The whole game from start-up, from a fresh store: every level completed,
# every vehicle unlocked, and a second run on the same store still fine.
#   cmake -DDRIVE=<drive> -DWORK=<folder> -P AutoplayRun.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${DRIVE} --headless --autoplay --data-dir ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay exited ${rc}\n${err}")
endif()
if(NOT out MATCHES "summary: 30 levels completed, 0 failures")
  message(FATAL_ERROR "not every level was completed")
endif()
if(NOT out MATCHES "LevelCompleted 30, vehicles unlocked 5")
  message(FATAL_ERROR "the store does not show every level and vehicle unlocked")
endif()
if(NOT out MATCHES "primary.interstitial [1-9]")
  message(FATAL_ERROR "no interstitial was shown")
endif()
if(err MATCHES "drive: ")
  message(FATAL_ERROR "the game logged errors:\n${err}")
endif()
execute_process(COMMAND ${DRIVE} --headless --autoplay --levels 29-30 --vehicle 5 --data-dir ${WORK}
                OUTPUT_VARIABLE again RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT again MATCHES "summary: 2 levels completed, 0 failures")
  message(FATAL_ERROR "a second run on the same store failed:\n${again}")
endif()
file(REMOVE_RECURSE ${WORK})
