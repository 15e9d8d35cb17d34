# What `cmake --install` puts in place for a desktop: the game (bin/quellbrand, installed with its target),
# its data, the menu entry, the AppStream metainfo, the icons in the hicolor sizes and as SVG, and the
# manual page. The installed binary finds its data beside it (bin/../share/quellbrand), so any prefix works.
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quellbrand)

set(QUELLBRAND_APPSTREAM_ID com.quellbrand.game)
configure_file(${CMAKE_SOURCE_DIR}/dist/${QUELLBRAND_APPSTREAM_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${QUELLBRAND_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/quellbrand.6 ${CMAKE_BINARY_DIR}/dist/quellbrand.6 @ONLY)
install(FILES dist/quellbrand.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${QUELLBRAND_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/quellbrand.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon's PNG sizes are drawn at build time from the same SVG the window uses (tools/make_art.py makes it).
set(QUELLBRAND_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUELLBRAND_ICON_SVG ${CMAKE_SOURCE_DIR}/data/Textures/App/Icon.svg)
set(QUELLBRAND_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(quellbrand_icons app/icons/MakeIcons.cpp)
quellbrand_target_defaults(quellbrand_icons)
target_link_libraries(quellbrand_icons PRIVATE engine)
set(_qb_icon_files ${QUELLBRAND_ICON_DIR}/scalable/apps/quellbrand.svg)
foreach(size ${QUELLBRAND_ICON_SIZES})
  list(APPEND _qb_icon_files ${QUELLBRAND_ICON_DIR}/${size}x${size}/apps/quellbrand.png)
endforeach()
add_custom_command(OUTPUT ${_qb_icon_files}
                   COMMAND quellbrand_icons ${QUELLBRAND_ICON_SVG} ${QUELLBRAND_ICON_DIR}
                   DEPENDS quellbrand_icons ${QUELLBRAND_ICON_SVG}
                   COMMENT "Drawing the application's icons")
add_custom_target(quellbrand_icon_files ALL DEPENDS ${_qb_icon_files})
install(DIRECTORY ${QUELLBRAND_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
