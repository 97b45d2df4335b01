# Where progress goes without --data-dir.
#   cmake -DDRIVE=<drive> -DWORK=<folder> -P DataPlaces.cmake
# A relative XDG_DATA_HOME is ignored (HOME's place is used); a scenario's
# temporary store folder is removed when the run ends by SIGTERM or SIGINT.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/tmp ${WORK}/cwd)

execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_DATA_HOME=relative
                        ${DRIVE} --headless --autoplay --levels 1-1
                WORKING_DIRECTORY ${WORK}/cwd OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "progress kept in ${WORK}/home/.local/share/drive/prefs.db")
  message(FATAL_ERROR "a relative XDG_DATA_HOME was not ignored (exit ${rc}):\n${out}\n${err}")
endif()
if(EXISTS ${WORK}/cwd/relative)
  message(FATAL_ERROR "progress went below the current folder")
endif()

string(REPEAT "wait 36000\n" 200 waits) # about a second each
file(WRITE ${WORK}/long.scenario "start\n${waits}")
foreach(signal TERM INT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp
                          timeout -s ${signal} 1 ${DRIVE} --headless --scenario ${WORK}/long.scenario
                  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 124)
    message(FATAL_ERROR "the long scenario was not ended by SIG${signal} (exit ${rc}):\n${err}")
  endif()
  file(GLOB left ${WORK}/tmp/*)
  if(left)
    message(FATAL_ERROR "SIG${signal} left the temporary store folder behind: ${left}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
