# Every dependency comes from the system's packages; nothing is vendored.
find_package(PkgConfig REQUIRED)
if(NOT EMSCRIPTEN)  # the web build has no threads (cmake/Web.cmake)
  find_package(Threads REQUIRED)
endif()
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)

# Bullet's headers are not warning-clean; keep them out of our warnings.
add_library(drive_bullet INTERFACE)
target_include_directories(drive_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(drive_bullet INTERFACE ${BULLET_LIBRARIES})

if(DRIVE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DRIVE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
