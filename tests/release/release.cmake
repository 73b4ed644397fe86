# The release: the game's answers to --help and --version with no display;
# and, labelled slow (`ctest -LE slow` leaves them out), two builds of one
# commit from different folders compared byte for byte, and ./release.sh
# making and checking every artefact. The slow ones build everything again
# from a clone of the repository's HEAD, so they test the last commit, not
# the working tree; they run alone, keeping their load off the timed tests.
add_test(NAME release_command_line
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:slalom> ${PROJECT_VERSION})

if(SLALOM_SANITIZE)
  return()
endif()
find_program(SLALOM_GIT git)
if(NOT SLALOM_GIT OR NOT EXISTS ${CMAKE_SOURCE_DIR}/.git)
  message(STATUS "not a git clone: the release tests are left out")
  return()
endif()
add_test(NAME release_reproducible
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/reproducible.sh ${CMAKE_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/reproducible)
set_tests_properties(release_reproducible PROPERTIES LABELS slow TIMEOUT 3600 RUN_SERIAL ON)

add_test(NAME release_script
  COMMAND sh -c "[ \"$(id -u)\" -eq 0 ] || { echo 'needs root'; exit 77; }; exec bash \"$0\" \"$@\""
    ${CMAKE_CURRENT_LIST_DIR}/release_script.sh ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/release
    ${CMAKE_BINARY_DIR}/package-root-cache)
set_tests_properties(release_script PROPERTIES LABELS slow TIMEOUT 5400 RUN_SERIAL ON SKIP_RETURN_CODE 77)
