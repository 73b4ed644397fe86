# The web edition. What the page calls in the game, and the frame it shows,
# are part of unit_tests, natively. Its browser tests (tests/web/*.test.mjs) run the
# site a web build made (scripts/build-web.sh) in headless Debian chromium
# and firefox-esr,
# driven by puppeteer-core (`npm ci --prefix tests/web` installs it from the
# lock file), and compare it with the simulator; they are left out unless
# SLALOM_WEB_SITE names that site. ./test.sh does all of this.
# The web shell's plain C++, built natively on the web layer's own view.
add_library(slalom_web_events STATIC ${CMAKE_SOURCE_DIR}/shells/web/PageEvents.cpp
  ${CMAKE_SOURCE_DIR}/shells/web/ShownFrame.cpp)
slalom_layer_view(slalom_web slalom_web_view)
target_include_directories(slalom_web_events PUBLIC ${slalom_web_view})
target_link_libraries(slalom_web_events PUBLIC slalom_game)
target_link_libraries(unit_tests PRIVATE slalom_web_events)

set(SLALOM_WEB_SITE "" CACHE PATH
  "The web edition's static files (build-web/site); when set, the browser tests run on them")
if(SLALOM_WEB_SITE)
  find_program(SLALOM_NODE node)
  if(NOT SLALOM_NODE OR NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/node_modules/puppeteer-core)
    message(FATAL_ERROR "The browser tests need node and their packages: npm ci --prefix tests/web")
  endif()
  file(GLOB SLALOM_WEB_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.mjs)
  # Every file in chromium, and once more in firefox-esr (WebDriver BiDi)
  # where Debian's firefox-esr is installed.
  set(SLALOM_WEB_BROWSERS chromium)
  if(EXISTS /usr/bin/firefox-esr)
    list(APPEND SLALOM_WEB_BROWSERS firefox)
  endif()
  foreach(file IN LISTS SLALOM_WEB_TESTS)
    get_filename_component(name ${file} NAME_WE)
    foreach(browser IN LISTS SLALOM_WEB_BROWSERS)
      set(test web_${name})
      if(NOT browser STREQUAL chromium)
        set(test web_${name}_${browser})
      endif()
      add_test(NAME ${test} COMMAND ${SLALOM_NODE} --test ${file})
      # Each file runs its own browser; the runs in it take real time.
      set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS web
        ENVIRONMENT "SLALOM_BROWSER=${browser};SLALOM_VERSION=${PROJECT_VERSION};SLALOM_WEB_SITE=${SLALOM_WEB_SITE};SLALOM_SIM=$<TARGET_FILE:slalom-sim>;SLALOM_TITLE_SHOT=$<TARGET_FILE:slalom-title-shot>")
    endforeach()
  endforeach()
endif()
