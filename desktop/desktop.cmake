# Desktop integration: the menu entry, the icon in two sizes and as SVG, and
# the AppStream description, installed under the GNUInstallDirs paths next
# to the game. The PNGs are drawn from the SVG by render-icons.sh and
# committed, so installing needs no image tools.
set(SLALOM_APP_ID io.github.slalomcrew.slalom)
set(SLALOM_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SLALOM_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

install(FILES ${SLALOM_DESKTOP_DIR}/${SLALOM_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The AppStream release entry carries the version of project().
set(SLALOM_METAINFO ${CMAKE_BINARY_DIR}/desktop/${SLALOM_APP_ID}.metainfo.xml)
configure_file(${SLALOM_DESKTOP_DIR}/${SLALOM_APP_ID}.metainfo.xml.in ${SLALOM_METAINFO} @ONLY)
install(FILES ${SLALOM_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SLALOM_DESKTOP_DIR}/${SLALOM_APP_ID}.svg
  DESTINATION ${SLALOM_ICON_DIR}/scalable/apps)
foreach(size 48 256)
  install(FILES ${SLALOM_DESKTOP_DIR}/icon-${size}.png
    DESTINATION ${SLALOM_ICON_DIR}/${size}x${size}/apps
    RENAME ${SLALOM_APP_ID}.png)
endforeach()
