# The Debian package, built with CPack's DEB generator (see package.sh at the
# top of the tree): the game, its menu entry, icons and AppStream file, a
# manual page and the Debian changelog and copyright. Its dependencies are
# those dpkg-shlibdeps finds in the binary, plus what no library names: the
# font of the menus and Qt's Wayland platform plugin.
set(SLALOM_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SLALOM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/slalom)

# Debian wants the manual page and the changelog compressed with gzip -9n
# (no name or time stamp inside, so the package is reproducible).
find_program(SLALOM_GZIP gzip REQUIRED)
function(slalom_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${SLALOM_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
set(SLALOM_PACKAGE_GZ ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${SLALOM_PACKAGE_GZ})
# The manual page and the changelog carry the version of project().
set(SLALOM_DEBIAN_REVISION 1)
set(SLALOM_DEBIAN_VERSION ${PROJECT_VERSION}-${SLALOM_DEBIAN_REVISION})
configure_file(${SLALOM_PACKAGING_DIR}/slalom.6.in ${SLALOM_PACKAGE_GZ}/slalom.6 @ONLY)
configure_file(${SLALOM_PACKAGING_DIR}/changelog.in ${SLALOM_PACKAGE_GZ}/changelog @ONLY)
slalom_gzip(${SLALOM_PACKAGE_GZ}/slalom.6 ${SLALOM_PACKAGE_GZ}/slalom.6.gz)
slalom_gzip(${SLALOM_PACKAGE_GZ}/changelog ${SLALOM_PACKAGE_GZ}/changelog.Debian.gz)
add_custom_target(slalom_package_docs ALL
  DEPENDS ${SLALOM_PACKAGE_GZ}/slalom.6.gz ${SLALOM_PACKAGE_GZ}/changelog.Debian.gz)

install(FILES ${SLALOM_PACKAGE_GZ}/slalom.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Debian's own files: in the package only, not in `cmake --install`.
install(FILES ${SLALOM_PACKAGE_GZ}/changelog.Debian.gz ${SLALOM_PACKAGING_DIR}/copyright
  DESTINATION ${SLALOM_DOC_DIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${SLALOM_PACKAGING_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME slalom
  COMPONENT debian EXCLUDE_FROM_ALL)

# The simulator is a developer's tool (component "sim"): not in the package.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slalom)
set(CPACK_PACKAGE_VENDOR "Slalom Crew")
set(CPACK_PACKAGE_CONTACT "Slalom Crew <maintainers@users.noreply.c-seed-89167e5b.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${SLALOM_PACKAGING_DIR}/debian_layout.cmake)
set(CPACK_SLALOM_STRIP ${CMAKE_STRIP})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "downhill slalom game with six courses")
set(CPACK_PACKAGE_DESCRIPTION [=[
Zanbaro Slalom (ザンバロだ！！) is a one-player downhill slalom game.
Pick one of six courses, wait for the countdown and steer a
snowboarder down the slope with the arrow keys, passing blue flags on
their left and red flags on their right. Each run is timed in tenths
of a second, every missed gate costs 20, and the lowest score wins.

The view looks down the slope from just behind the rider; a map beside
it shows the whole course. The best time and score of each course stay
on the high-score screen until the game ends; nothing is saved.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SLALOM_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Relocations read-only and bound at start-up, as Debian builds its programs.
target_link_options(slalom PRIVATE -Wl,-z,relro -Wl,-z,now)
