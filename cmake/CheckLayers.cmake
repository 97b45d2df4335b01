# Fails when a source file includes a header of a folder its layer may not
# see. Run by the build (target check_layers): cmake -DSOURCE_DIR=src -P CheckLayers.cmake
# Each entry: a folder, then what its files may include besides their own
# folder: other folders, or single headers as folder/File.h.
cmake_minimum_required(VERSION 3.20)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(layers
  "engine"
  "render"
  "physics:engine"
  "vehicle:engine,physics"
  "adnet:engine"
  "platform:engine"
  "scenario:engine"
  "core:engine,vehicle/ControlMode.h"
  "levels:engine"
  "content:engine,core,levels"
  "ads:engine,core,adnet"
  "rewards:engine,core,ads"
  "gameplay:engine,core,ads,levels,physics,vehicle"
  "menu:engine,core,ads,physics,vehicle"
  "scenes:engine,core,content,levels,ads,rewards,gameplay,menu,physics,vehicle"
  "view:engine,render,platform,physics,vehicle,core,content,levels,scenes,adnet/AdScreen.h,adnet/AdSlot.h,adnet/AdTypes.h"
  "app:engine,render,platform,physics,vehicle,adnet,scenario,core,content,levels,ads,rewards,gameplay,menu,scenes,view")

set(faults "")
foreach(entry IN LISTS layers)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  set(allowed "")
  list(LENGTH parts n)
  if(n GREATER 1)
    list(GET parts 1 allowedText)
    string(REPLACE "," ";" allowed "${allowedText}")
  endif()
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z]+/[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"(([a-z]+)/[^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" target "${header}")
      if(target STREQUAL folder OR target IN_LIST allowed OR header IN_LIST allowed)
        continue()
      endif()
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND faults "  ${shown}: ${folder} may not include ${header}\n")
    endforeach()
  endforeach()
endforeach()

# SDL lives in the device layer alone.
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file IN LISTS sources)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  if(shown MATCHES "^platform/")
    continue()
  endif()
  file(STRINGS "${file}" sdl REGEX "^#include <SDL")
  if(sdl)
    string(APPEND faults "  ${shown}: only platform may include SDL\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layering (docs/architecture.md):\n${faults}")
endif()
