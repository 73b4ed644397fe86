# The desktop files: the menu entry and the AppStream description must pass
# their validators without a single remark, and an install must put the
# game, the menu entry, the icons and the AppStream file where desktops look.
set(DESKTOP_SRC ${CMAKE_SOURCE_DIR}/desktop)
set(DESKTOP_WORK ${CMAKE_CURRENT_BINARY_DIR}/desktop)
set(DESKTOP_ID io.github.slalomcrew.slalom)

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)

# validator_test(name program args...): runs `program args...`, or is skipped
# (shown as "Not Run" by CTest) when the program is not installed.
function(validator_test name program)
  if(${program})
    add_test(NAME ${name} COMMAND ${${program}} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND sh -c "echo '${program} not found'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()

# desktop-file-validate exits 0 with hints and some warnings: any remark fails.
validator_test(desktop_entry_valid DESKTOP_FILE_VALIDATE ${DESKTOP_SRC}/${DESKTOP_ID}.desktop)
set_tests_properties(desktop_entry_valid PROPERTIES
  FAIL_REGULAR_EXPRESSION ": (error|warning|hint):")

# appstreamcli passes files with infos and pedantic remarks: fail on those too.
set(APPSTREAM_REMARKS "(errors|warnings|infos|pedantic): [0-9]" "Validation failed")
validator_test(desktop_metainfo_valid APPSTREAMCLI
  validate --no-net --pedantic ${SLALOM_METAINFO})
set_tests_properties(desktop_metainfo_valid PROPERTIES
  FAIL_REGULAR_EXPRESSION "${APPSTREAM_REMARKS}")

add_test(NAME desktop_install
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${DESKTOP_WORK}
    -DAPP_ID=${DESKTOP_ID} -P ${CMAKE_CURRENT_LIST_DIR}/check_install.cmake)
set_tests_properties(desktop_install PROPERTIES FIXTURES_SETUP desktop_installed)

# The installed tree as AppStream tools see it: the metainfo found under
# share/metainfo, its launchable found under share/applications.
validator_test(desktop_installed_tree_valid APPSTREAMCLI
  validate-tree --no-net --pedantic ${DESKTOP_WORK}/stage/usr)
set_tests_properties(desktop_installed_tree_valid PROPERTIES
  FIXTURES_REQUIRED desktop_installed
  FAIL_REGULAR_EXPRESSION "${APPSTREAM_REMARKS};dir-no-metadata-found")
