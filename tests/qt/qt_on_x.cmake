# The drawing area's pixel checks on a real X server (Xvfb), at device pixel
# ratios 1 and 2: there the view puts its pixels onto the window itself.
if(TARGET qt_tests)
  foreach(scale 1 2)
    add_test(NAME qt_view_on_x_scale_${scale}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/view_on_x.sh $<TARGET_FILE:qt_tests>
        ${CMAKE_CURRENT_BINARY_DIR}/view-on-x-${scale} ${scale})
  endforeach()
endif()
