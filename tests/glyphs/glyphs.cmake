# Text from glyph masks built into the game: neither the game nor the
# simulator may need a font library when it runs, and a build without the
# font must stop while configuring and say which package to install.
add_test(NAME glyphs_no_font_libraries
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/no_font_libraries.sh
    $<TARGET_FILE:slalom> $<TARGET_FILE:slalom-sim>)

add_test(NAME glyphs_missing_font_stops_configure
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_CURRENT_BINARY_DIR}/without-font
    -DSLALOM_GLYPH_FONT=/nonexistent/ipag.ttf -DBUILD_TESTING=OFF)
set_tests_properties(glyphs_missing_font_stops_configure PROPERTIES
  PASS_REGULAR_EXPRESSION "install the Debian package[ \n]+fonts-ipafont-gothic"
  FAIL_REGULAR_EXPRESSION "Generating done")
