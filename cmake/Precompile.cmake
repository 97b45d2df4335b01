# Precompiled headers for every target of the project: the standard headers
# most files include, GoogleTest for the tests, and the engine's runtime header
# (included by most of the game) for everything built on the engine. Each is
# parsed once per target instead of once per file; that is most of a build's
# time on a machine with few cores. DRIVE_PCH=OFF builds without them (to
# check that every file includes what it uses).
option(DRIVE_PCH "Precompile the common headers" ON)

set(DRIVE_PCH_COMMON <algorithm> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>
                     <fmt/format.h> <glm/glm.hpp>)

# True in OUT when TARGET links LIB, directly or through the libraries it links.
function(drive_links_to target lib out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.+)>$" "\\1" t "${t}") # a layer's link (Layers.cmake)
    if(t STREQUAL lib)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(libs ${t} LINK_LIBRARIES)
    endif()
    if(libs)
      list(APPEND queue ${libs})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(drive_precompile_headers target)
  set(headers ${DRIVE_PCH_COMMON})
  drive_links_to(${target} GTest::gtest has_gtest)
  drive_links_to(${target} GTest::gtest_main has_gtest_main)
  if(has_gtest OR has_gtest_main)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  drive_links_to(${target} drive_engine has_engine)
  if(has_engine OR target STREQUAL "drive_engine")
    list(APPEND headers "${PROJECT_SOURCE_DIR}/src/engine/Runtime.h")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Every executable and static library under DIR with enough files for the
# header's own compile (about as long as five files' includes) to pay, except
# the fuzzers (built with clang's own flags by scripts/fuzz.sh).
function(drive_precompile_all dir)
  if(NOT DRIVE_PCH)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if((type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY") AND NOT t MATCHES "^fuzz_")
      get_target_property(sources ${t} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources count)
      if(count GREATER_EQUAL 5)
        drive_precompile_headers(${t})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    drive_precompile_all(${sub})
  endforeach()
endfunction()
