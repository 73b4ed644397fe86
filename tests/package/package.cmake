# The Debian package: built with CPack from this build tree, checked by
# lintian (no tag but the shipped overrides), its contents and control fields checked,
# and (label package-root, slow the first time) installed with apt-get into
# a fresh Debian 12 root, started there under Xvfb and purged again.
# A sanitized build makes no package worth checking.
find_program(SLALOM_LINTIAN lintian)
find_program(SLALOM_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SLALOM_SANITIZE)
  return()
endif()
if(NOT SLALOM_DPKG_SHLIBDEPS)
  message(WARNING "dpkg-shlibdeps missing (dpkg-dev): the package tests are left out")
  return()
endif()

set(PACKAGE_WORK ${CMAKE_CURRENT_BINARY_DIR}/package)
add_test(NAME package_deb
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/build_deb.sh
    ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${PACKAGE_WORK})
set_tests_properties(package_deb PROPERTIES FIXTURES_SETUP package_built LABELS package)

add_test(NAME package_contents
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_contents.sh
    ${PACKAGE_WORK}/deb-path ${PROJECT_VERSION})
set_tests_properties(package_contents PROPERTIES FIXTURES_REQUIRED package_built LABELS package)

if(SLALOM_LINTIAN)
  # No tag at all, pedantic, informational and experimental ones too, but the
  # overrides the package ships. A build without Debian's flags
  # (SLALOM_DEBIAN_BUILDFLAGS, as package.sh builds) is not fortified, and
  # only that one tag is let pass there.
  set(PACKAGE_LINTIAN_SUPPRESS "")
  if(NOT SLALOM_DEBIAN_BUILDFLAGS)
    set(PACKAGE_LINTIAN_SUPPRESS --suppress-tags hardening-no-fortify-functions)
  endif()
  add_test(NAME package_lintian
    COMMAND sh -c "exec bash \"$0\" \"$(cat ${PACKAGE_WORK}/deb-path)\" \"$@\""
      ${CMAKE_CURRENT_LIST_DIR}/lintian.sh ${PACKAGE_LINTIAN_SUPPRESS})
  set_tests_properties(package_lintian PROPERTIES
    FIXTURES_REQUIRED package_built LABELS package TIMEOUT 300
    FAIL_REGULAR_EXPRESSION "^[EWIPX]: ")
else()
  message(WARNING "lintian missing: the package is not checked by lintian")
endif()

# Needs root (a mount namespace and chroot), mmdebstrap and the network the
# first time; the root and the fetched packages are cached in the build tree.
# Skip it with `ctest -LE package-root`.
find_program(SLALOM_MMDEBSTRAP mmdebstrap)
find_program(SLALOM_XVFB Xvfb)
find_program(SLALOM_XDOTOOL xdotool)
# With weston there, the installed game is also run on Wayland.
include(${CMAKE_CURRENT_LIST_DIR}/../wayland/weston_input.cmake)
set(PACKAGE_WESTON_MODULE "")
if(SLALOM_WESTON_FOUND)
  set(PACKAGE_WESTON_MODULE $<TARGET_FILE:weston_input>)
endif()
if(SLALOM_MMDEBSTRAP AND SLALOM_XVFB AND SLALOM_XDOTOOL AND EXISTS /usr/bin/convert)
  add_test(NAME package_fresh_root
    COMMAND sh -c "[ \"$(id -u)\" -eq 0 ] || { echo 'needs root'; exit 77; }; exec bash \"$0\" \"$@\""
      ${CMAKE_CURRENT_LIST_DIR}/fresh_root.sh ${PACKAGE_WORK}/deb-path
      ${CMAKE_CURRENT_LIST_DIR}/../e2e/screens.py ${CMAKE_BINARY_DIR}/package-root-cache
      ${CMAKE_CURRENT_BINARY_DIR}/package-root ${PACKAGE_WESTON_MODULE})
  set_tests_properties(package_fresh_root PROPERTIES
    FIXTURES_REQUIRED package_built LABELS "package;package-root" TIMEOUT 900
    SKIP_RETURN_CODE 77)
else()
  message(WARNING "mmdebstrap, Xvfb, xdotool or ImageMagick missing: the fresh-root test is left out")
endif()
