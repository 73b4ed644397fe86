# The game and the window system it runs on: no display, a dead one, one
# that does not answer, no Wayland compositor (window_system/no_display.sh);
# its window destroyed from outside or asked to close, at idle and in a run
# (window_system/window_gone.sh); a fresh server that resets
# (window_system/fresh_server.sh); a start with nothing to say, nothing
# made (window_system/quiet_start.sh).
find_program(SLALOM_XVFB Xvfb)
find_program(SLALOM_XDOTOOL xdotool)
find_program(SLALOM_XDPYINFO xdpyinfo)
set(WINDOW_SYSTEM_DIR ${CMAKE_CURRENT_LIST_DIR})

add_executable(x-close-request ${WINDOW_SYSTEM_DIR}/x_close_request.cpp)
target_link_libraries(x-close-request PRIVATE PkgConfig::XCB)

if(SLALOM_XVFB AND SLALOM_XDPYINFO AND SLALOM_XDOTOOL)
  add_test(NAME window_system_no_display
    COMMAND bash ${WINDOW_SYSTEM_DIR}/no_display.sh $<TARGET_FILE:slalom>
      ${CMAKE_CURRENT_BINARY_DIR}/window_system/no_display)
  set_tests_properties(window_system_no_display PROPERTIES TIMEOUT 120)
endif()
# The game starts saying nothing and making nothing: Qt kept from making a
# runtime folder, the menu font known by any of its names.
if(SLALOM_XVFB AND SLALOM_XDOTOOL)
  add_test(NAME window_system_quiet_start
    COMMAND bash ${WINDOW_SYSTEM_DIR}/quiet_start.sh $<TARGET_FILE:slalom>
      ${CMAKE_CURRENT_BINARY_DIR}/window_system/quiet_start)
  set_tests_properties(window_system_quiet_start PROPERTIES TIMEOUT 220 LABELS display)
endif()
if(SLALOM_XVFB AND SLALOM_XDOTOOL AND EXISTS /usr/bin/convert)
  add_test(NAME window_system_window_gone
    COMMAND bash ${WINDOW_SYSTEM_DIR}/window_gone.sh $<TARGET_FILE:slalom>
      $<TARGET_FILE:x-close-request> ${CMAKE_CURRENT_BINARY_DIR}/window_system/window_gone)
  set_tests_properties(window_system_window_gone PROPERTIES TIMEOUT 170 LABELS e2e)
endif()
# A fresh X server that resets when its last client leaves, as a bare Xvfb
# does: the game's look at the display must not make it reset under Qt.
if(SLALOM_XVFB AND SLALOM_XDOTOOL)
  add_test(NAME window_system_fresh_server
    COMMAND bash ${WINDOW_SYSTEM_DIR}/fresh_server.sh $<TARGET_FILE:slalom>
      ${CMAKE_CURRENT_BINARY_DIR}/window_system/fresh_server)
  set_tests_properties(window_system_fresh_server PROPERTIES TIMEOUT 280 LABELS e2e)
endif()

# The game loads on screens of extreme resolution (the offscreen platform's
# screen of tests/qt/screen_dpi*.json): at least one pixel per twip.
foreach(dpi 3000 0)
  add_test(NAME qt_screen_dpi${dpi} COMMAND qt_tests --gtest_filter=ScreenDpi.*)
  set_tests_properties(qt_screen_dpi${dpi} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../qt/screen_dpi${dpi}.json")
endforeach()

# On the minimal platform Qt has no fonts to tell the menu font by: the
# game must not say it is missing. (Under a Japanese locale on X, where the
# font's family has its Japanese name, see window_system/quiet_start.sh.)
add_test(NAME qt_menu_font_minimal COMMAND qt_tests --gtest_filter=MenuFontReport.SilentWhenTheFontIsThere)
set_tests_properties(qt_menu_font_minimal PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=minimal")
# The window system killed under the running game: one line, status 1.
if(SLALOM_XVFB AND SLALOM_XDOTOOL)
  add_test(NAME window_system_display_lost
    COMMAND bash ${WINDOW_SYSTEM_DIR}/display_lost.sh $<TARGET_FILE:slalom>
      ${CMAKE_CURRENT_BINARY_DIR}/window_system/display_lost)
  set_tests_properties(window_system_display_lost PROPERTIES TIMEOUT 120 LABELS display)
endif()
