# The desktop game's layout, in the build tree and installed (cmake --install BUILD --prefix P):
#   bin/carom-keep, bin/carom-lab
#   share/carom-keep/assets, share/carom-keep/lab-charts.py
#   share/applications/ID.desktop, share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/NxN/apps/ID.png (drawn by tools/render-icons from the launcher model)
# Every path is relative to the prefix, so an installed tree can be moved and still play.
include(GNUInstallDirs)
set(CAROM_APP_ID org.caromkeep.CaromKeep)
set(CAROM_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "The game's licence (SPDX) in its AppStream data")
set(CAROM_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/carom-keep)

# The build tree has the installed layout too: the programs in bin/ find share/carom-keep/ beside
# it, linked to the source tree's files, wherever the build directory is.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/carom-keep)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/share/carom-keep/assets SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/scripts/lab-charts.py ${CMAKE_BINARY_DIR}/share/carom-keep/lab-charts.py SYMBOLIC)

# The icons: drawn in the build, offscreen, whenever the launcher model or the tool changes.
set(CAROM_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CAROM_ICON_SIZES 16 24 32 48 64 128 192 256 512)
set(CAROM_ICON_FILES ${CAROM_ICON_DIR}/favicon.ico ${CAROM_ICON_DIR}/icon-maskable-512.png)
foreach(size ${CAROM_ICON_SIZES})
  list(APPEND CAROM_ICON_FILES ${CAROM_ICON_DIR}/icon-${size}.png)
endforeach()
file(GLOB_RECURSE CAROM_ICON_MODEL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/templates/launcher/*.json
     ${CMAKE_SOURCE_DIR}/assets/templates/shell/*.json)
# (Under the sanitizers the GL driver's blocks read as leaks at exit: the tests preload it, a
# build step need not care.)
add_custom_command(OUTPUT ${CAROM_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:render-icons> ${CMAKE_SOURCE_DIR}/assets ${CAROM_ICON_DIR}
  DEPENDS render-icons ${CAROM_ICON_MODEL}
  COMMENT "Drawing the game's icons from its launcher model"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${CAROM_ICON_FILES})

configure_file(${CMAKE_CURRENT_LIST_DIR}/${CAROM_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${CAROM_APP_ID}.metainfo.xml @ONLY)

install(TARGETS carom-keep carom-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION ${CAROM_DATA_SUBDIR}
        PATTERN examples EXCLUDE PATTERN README.md EXCLUDE)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/lab-charts.py DESTINATION ${CAROM_DATA_SUBDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CAROM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${CAROM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CAROM_ICON_DIR}/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${CAROM_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/carom-keep)
