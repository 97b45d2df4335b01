# `cmake --install build/release --prefix P`: the binary in P/bin, its content
# and font in P/share/drive (found from the binary's own place), a desktop
# entry and the icon at the freedesktop sizes.
if(NOT TARGET drive)
  return()
endif()
install(TARGETS drive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/drive)
if(DRIVE_FONT_FILE)
  install(FILES ${DRIVE_FONT_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/drive/fonts)
  # The font's licence asks for its notice to travel with every copy.
  if(EXISTS /usr/share/doc/fonts-dejavu-core/copyright)
    install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/drive/fonts
            RENAME DejaVu-copyright)
  endif()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/drive.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/drive-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME drive.png)
endforeach()
