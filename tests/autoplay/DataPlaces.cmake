# Where progress goes without --data-dir, and with it.
#   cmake -DDRIVE=<drive> -DWORK=<folder> -P DataPlaces.cmake
# A relative XDG_DATA_HOME is ignored (HOME's place is used); a scenario's
# temporary store folder is removed when the run ends by SIGTERM or SIGINT;
# with no display the autoplay that stands in for the window never writes the
# player's own store; --data-dir works whatever HOME is.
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

# No display: the autoplay plays on a fresh temporary folder, not the player's progress.
file(MAKE_DIRECTORY ${WORK}/player)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_DATA_HOME
                        HOME=${WORK}/player TMPDIR=${WORK}/tmp ${DRIVE}
                WORKING_DIRECTORY ${WORK}/cwd OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(GLOB left ${WORK}/tmp/*)
if(NOT rc EQUAL 0 OR NOT out MATCHES "30 levels completed" OR NOT out MATCHES "progress kept in ${WORK}/tmp/"
   OR NOT out MATCHES "on a temporary folder" OR EXISTS ${WORK}/player/.local/share/drive OR left)
  message(FATAL_ERROR "with no display the autoplay played into the player's store, or left its folder (exit ${rc}):\n${out}\n${err}\n${left}")
endif()
# ... and into the folder the player names.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY HOME=${WORK}/player
                        ${DRIVE} --data-dir ${WORK}/named
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/named/prefs.db)
  message(FATAL_ERROR "with no display and --data-dir the autoplay did not keep progress there (exit ${rc}):\n${out}\n${err}")
endif()

# An explicit --data-dir needs no HOME, and a folder spelled with "//" is the same folder.
foreach(home unset relative)
  if(home STREQUAL "unset")
    set(env --unset=HOME)
  else()
    set(env HOME=relative)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} --unset=XDG_DATA_HOME
                          ${DRIVE} --headless --autoplay --levels 1-1 --data-dir /${WORK}//given/
                  WORKING_DIRECTORY ${WORK}/cwd OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "progress kept in ${WORK}/given/prefs.db" OR NOT EXISTS ${WORK}/given/prefs.db)
    message(FATAL_ERROR "--data-dir with HOME ${home} did not play (exit ${rc}):\n${out}\n${err}")
  endif()
endforeach()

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
