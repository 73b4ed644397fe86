# The README's build by hand needs only the packages to play.
add_test(NAME build_by_hand_without_test_packages
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/by_hand
    -P ${CMAKE_CURRENT_LIST_DIR}/configure.cmake)
