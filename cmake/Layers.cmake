# The layer graph, written once. Each entry: a folder of src/, then what its
# files may include besides their own folder: other folders, or single headers
# as folder/File.h (a plain type: it adds no link). Every other place follows it:
#   - check_layers (cmake/CheckLayers.cmake) fails the build on an include
#     against it, and on a docs/architecture.md whose table of it differs;
#   - each folder's library links the libraries of exactly the folders named
#     here (drive_link_layer), so no link can reach past what may be included.
set(DRIVE_LAYERS
  "engine:"
  "render:"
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

# What FOLDER's files may include, in OUT: the folders and single headers of its entry.
function(drive_layer_allowed folder out)
  foreach(entry IN LISTS DRIVE_LAYERS)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 name)
    if(name STREQUAL folder)
      list(LENGTH parts n)
      set(allowed "")
      if(n GREATER 1)
        list(GET parts 1 text)
        string(REPLACE "," ";" allowed "${text}")
      endif()
      set(${out} "${allowed}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "cmake/Layers.cmake has no layer \"${folder}\"")
endfunction()

# Links TARGET, a library of FOLDER, to the libraries of the folders FOLDER may
# include. A folder whose library this build leaves out (render, platform and
# view without a window) is skipped when the build is generated.
function(drive_link_layer target folder)
  drive_layer_allowed(${folder} allowed)
  set(libraries "")
  foreach(item IN LISTS allowed)
    if(NOT item MATCHES "/")
      list(APPEND libraries "$<TARGET_NAME_IF_EXISTS:drive_${item}>")
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${libraries})
endfunction()
