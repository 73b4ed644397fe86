# Test names in words that fit: every CTest result line within 120 columns.
add_test(NAME ctest_lines_fit_in_120_columns
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/fit.sh ${CMAKE_CTEST_COMMAND} ${CMAKE_BINARY_DIR})
