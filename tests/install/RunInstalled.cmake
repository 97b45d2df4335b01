# cmake -DBUILD=<build folder> -DPREFIX=<scratch prefix> -DSOURCE=<source tree> [-DXVFB_RUN=<xvfb-run>] -P RunInstalled.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()

set(drive ${PREFIX}/bin/drive)
foreach(file bin/drive share/drive/vehicles.json share/drive/levels/level30.json share/drive/fonts/DejaVuSans.ttf
             share/applications/drive.desktop share/icons/hicolor/48x48/apps/drive.png
             share/icons/hicolor/256x256/apps/drive.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Run from an unrelated folder: nothing may depend on where it starts.
set(run ${PREFIX}/run)
file(MAKE_DIRECTORY ${run})
execute_process(COMMAND ${drive} --headless --autoplay --levels 1-3 --data-dir ${run}/data
                WORKING_DIRECTORY ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "summary: 3 levels completed, 0 failures")
  message(FATAL_ERROR "the installed autoplay: exit ${rc}\n${out}\n${err}")
endif()

# A damaged installed level is reported under its installed path.
file(WRITE ${PREFIX}/share/drive/levels/level02.json "{ not json")
execute_process(COMMAND ${drive} --headless --autoplay --levels 1-2 --data-dir ${run}/data2
                WORKING_DIRECTORY ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 3 OR NOT err MATCHES "${PREFIX}/share/drive/levels/level02.json")
  message(FATAL_ERROR "a damaged installed level: exit ${rc}, expected 3 naming the installed file\n${out}\n${err}")
endif()
file(COPY_FILE ${SOURCE}/assets/levels/level02.json ${PREFIX}/share/drive/levels/level02.json)

# The window with the installed font: the menu drawn to a picture.
if(XVFB_RUN)
  set(shot ${run}/menu.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
                          ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -nolisten tcp"
                          ${drive} --window 640x360 --scenario ${SOURCE}/docs/screenshots/menu.scenario
                          --screenshot-at 1 ${shot}
                  WORKING_DIRECTORY ${run} OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
    message(FATAL_ERROR "the installed window game: exit ${rc}\n${err}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
