# run.sh's check for a display: a Wayland compositor or an X server, or one
# line saying there is none.
add_test(NAME run_display_check
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/display_check_test.sh
    ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/display-check)
