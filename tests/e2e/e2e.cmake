# The game in a real window under an X server of its own (Xvfb), driven with
# real mouse clicks and key presses through xdotool and checked on
# screenshots against the simulator's pictures. Its screenshots stay in
# tests/e2e/ of the build tree.
find_program(SLALOM_XVFB Xvfb)
find_program(SLALOM_XDOTOOL xdotool)
if(SLALOM_XVFB AND SLALOM_XDOTOOL AND EXISTS /usr/bin/import AND EXISTS /usr/bin/convert)
  add_test(NAME e2e_real_window
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/real_window.sh
      $<TARGET_FILE:slalom> $<TARGET_FILE:slalom-sim> ${CMAKE_CURRENT_BINARY_DIR}/e2e)
  # Two real-clock runs of about ten seconds each; generous for slow builds.
  set_tests_properties(e2e_real_window PROPERTIES TIMEOUT 180 LABELS e2e)
  # Four real-clock runs of up to twenty seconds each.
  add_test(NAME e2e_keys_kept
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keys_kept.sh
      $<TARGET_FILE:slalom> $<TARGET_FILE:slalom-sim> ${CMAKE_CURRENT_BINARY_DIR}/e2e-keys)
  set_tests_properties(e2e_keys_kept PROPERTIES TIMEOUT 240 LABELS e2e)
else()
  message(WARNING "Xvfb, xdotool or ImageMagick missing: the real-window test is left out")
endif()
