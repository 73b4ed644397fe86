# The README's screenshots in docs/ are checked against what the game draws.
add_test(NAME docs_screenshots_current
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_screenshots.sh
    ${CMAKE_SOURCE_DIR}/scripts/make-screenshots.sh $<TARGET_FILE_DIR:slalom-sim>
    ${CMAKE_SOURCE_DIR}/docs ${CMAKE_CURRENT_BINARY_DIR}/docs_screenshots)

# Every Deliberate: comment of the code has its row in docs/quirks.md, and
# every row its comment and an existing test.
add_test(NAME docs_quirks_listed
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/check_quirks.py ${CMAKE_SOURCE_DIR})
