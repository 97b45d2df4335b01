# The web build: WebAssembly through Emscripten, with the libraries
# scripts/install-web-deps.sh built from Debian's sources (no Emscripten ports:
# they download at build time). Two targets:
#   DRIVE_WEB_TARGET=browser  the page: drive.js + drive.wasm + packed data, WebGL 2
#   DRIVE_WEB_TARGET=node     the headless game and the tests under node
# The toolchain has no threads without -pthread (which would need cross-origin
# isolation), so the build says so and the thread users pick their inline forms.
set(DRIVE_WEB_TARGET "node" CACHE STRING "Where the web build runs: node or browser")
set_property(CACHE DRIVE_WEB_TARGET PROPERTY STRINGS node browser)
set(DRIVE_NO_THREADS ON)

# emcc's JavaScript tools at link time need Debian's node modules (acorn), which
# a node from elsewhere does not look for by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Threads: nothing to link, and no -pthread.
add_library(Threads::Threads INTERFACE IMPORTED)
set(Threads_FOUND TRUE)

# Exceptions are off by default in emcc: the game's error paths rely on them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

if(DRIVE_WEB_TARGET STREQUAL "node")
  # Real files through node's fs (the data folder, scenarios, screenshots), and
  # a script node runs as a program, exit status included.
  add_link_options(-sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endif()
# ctest runs the programs through this (the web-node preset sets it: the node
# here fetches the wasm by URL unless told not to).
set(DRIVE_NODE_COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR})

# The game's program on the web.
#   node:    the tests run it by its path (cmake -P scripts), so the script
#            starts with a line that runs it under node, and is marked executable.
#   browser: the page (web/index.html) loads drive.js, which loads drive.wasm and
#            drive.data: the assets and the font, packed at the paths the game
#            was built to look in.
function(drive_web_runnable target)
  if(DRIVE_WEB_TARGET STREQUAL "browser")
    target_link_options(${target} PRIVATE
      "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
      "SHELL:--preload-file ${DRIVE_FONT_FILE}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
      -sENVIRONMENT=web
      # The saved progress lives in IndexedDB through IDBFS (web/index.html).
      -lidbfs.js -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
      # The frame loop waits for the browser's frame callback in place
      # (platform/FrameLoop.cpp). Keeping only the calls down to that wait
      # resumable (ASYNCIFY_IGNORE_INDIRECT) breaks the start-up, so every
      # function is: about 0.45 MB more compressed wasm.
      -sASYNCIFY
      # Smaller code where the browser downloads it.
      -Os)
    # SDL's audio calls these helpers; emcc includes them by itself only for its
    # own SDL port. LINK_FLAGS passes the '$' through untouched (link options escape it).
    set_property(TARGET ${target} APPEND_STRING PROPERTY LINK_FLAGS
                 " '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]'")
    # The page around it (cmake/MakeWebPage.cmake), made again whenever the
    # game or one of the page's files changes.
    find_program(DRIVE_GZIP gzip REQUIRED)
    find_program(DRIVE_BROTLI brotli)
    if(NOT DRIVE_BROTLI)
      message(WARNING "brotli not found (scripts/install-web-deps.sh installs it): the page is precompressed by gzip alone")
    endif()
    set(page_sources ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/sw.js
                     ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/cmake/MakeWebPage.cmake
                     ${PROJECT_SOURCE_DIR}/packaging/icons/drive-48.png ${PROJECT_SOURCE_DIR}/packaging/icons/drive-192.png
                     ${PROJECT_SOURCE_DIR}/packaging/icons/drive-512.png)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/page-files.txt
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DPAGE_DIR=${PROJECT_BINARY_DIR}
              -DGZIP=${DRIVE_GZIP} -DBROTLI=${DRIVE_BROTLI} -P ${PROJECT_SOURCE_DIR}/cmake/MakeWebPage.cmake
      DEPENDS ${target} ${page_sources}
      COMMENT "The page: index.html, manifest, icons, service worker, precompressed files"
      VERBATIM)
    add_custom_target(web_page ALL DEPENDS ${PROJECT_BINARY_DIR}/page-files.txt)
  elseif(DRIVE_WEB_TARGET STREQUAL "node")
    set(shebang ${PROJECT_BINARY_DIR}/web-shebang.js)
    list(JOIN DRIVE_NODE_COMMAND " " node_line)
    file(WRITE ${shebang} "#!/usr/bin/env -S ${node_line}\n")
    target_link_options(${target} PRIVATE "SHELL:--extern-pre-js ${shebang}")
    add_custom_command(TARGET ${target} POST_BUILD COMMAND chmod +x $<TARGET_FILE:${target}>)
  endif()
endfunction()

# OpenGL is WebGL 2 through emcc's own GL library: nothing to link by name.
add_library(OpenGL::GL INTERFACE IMPORTED)
if(DRIVE_WEB_TARGET STREQUAL "browser")
  target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
endif()
