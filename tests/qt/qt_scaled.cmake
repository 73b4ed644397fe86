# The window's drawing area at a device pixel ratio of 2: every game pixel
# must be a 2 x 2 block of its own colour.
if(TARGET qt_tests)
  add_test(NAME qt_view_pixels_at_scale_2 COMMAND qt_tests --gtest_filter=ViewPixels.*)
  set_tests_properties(qt_view_pixels_at_scale_2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
endif()
