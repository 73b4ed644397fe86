# The game on Wayland itself under a real compositor (weston, headless),
# driven through a weston module of ours that gives the compositor a
# keyboard and a mouse: at output scale 1 a whole run with the key rules,
# at scale 2 the title, a course and 終了, each picture crisp.
include(${CMAKE_CURRENT_LIST_DIR}/weston_input.cmake)
if(NOT SLALOM_WESTON_FOUND)
  message(WARNING "weston, libweston-10-dev or ImageMagick missing: the Wayland tests are left out")
  return()
endif()

foreach(run "1;full" "2;short")
  list(GET run 0 scale)
  list(GET run 1 plan)
  add_test(NAME wayland_window_scale_${scale}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wayland_window.sh
      $<TARGET_FILE:slalom> $<TARGET_FILE:slalom-sim> $<TARGET_FILE:weston_input>
      ${CMAKE_CURRENT_BINARY_DIR}/wayland-${scale} ${scale} ${plan})
  set_tests_properties(wayland_window_scale_${scale} PROPERTIES TIMEOUT 480 LABELS wayland)
endforeach()
