# Installing the game the Debian way, and its .deb:
#   cmake --install build/release --prefix /usr        (or DESTDIR=... for a scratch root)
#   cpack --config build/release/CPackConfig.cmake -B build/release/package
include(GNUInstallDirs)

install(TARGETS pindrift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pindrift_sdl_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pindrift)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pindrift)

set(pindrift_packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${pindrift_packaging}/com.trelvik.Pindrift.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pindrift_packaging}/com.trelvik.Pindrift.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pindrift_packaging}/icons/pindrift.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${pindrift_packaging}/icons/pindrift-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pindrift.png)
endforeach()

# Debian keeps manual pages compressed, without a time stamp in the archive.
set(pindrift_man ${CMAKE_BINARY_DIR}/pindrift.6.gz)
add_custom_command(OUTPUT ${pindrift_man}
  COMMAND gzip -9 -n -c ${pindrift_packaging}/pindrift.6 > ${pindrift_man}
  DEPENDS ${pindrift_packaging}/pindrift.6
  VERBATIM)
add_custom_target(pindrift_man ALL DEPENDS ${pindrift_man})
install(FILES ${pindrift_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pindrift)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Trelvik)
set(CPACK_PACKAGE_CONTACT "Trelvik <maintainers@users.noreply.c-seed-f00a8124.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shoot every dot through the turning ring into the target")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A casual puzzle game: a ring of dots turns around the middle of
 the screen and each tap shoots the front dot of a column up through it into
 the target above. 1200 levels, 34 languages, progress kept between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from the binary's links (dpkg-shlibdeps); the fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
