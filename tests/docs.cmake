# The README's screenshots in docs/ are checked against what the game draws.
add_test(NAME docs_screenshots_current
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/docs/check_screenshots.sh
    ${CMAKE_SOURCE_DIR}/scripts/make-screenshots.sh $<TARGET_FILE_DIR:slalom-sim>
    ${CMAKE_SOURCE_DIR}/docs ${CMAKE_CURRENT_BINARY_DIR}/docs_screenshots)
