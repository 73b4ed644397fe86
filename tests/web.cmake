# The web edition. Its page's event codes, decoded and delivered natively,
# are part of unit_tests. Its browser tests (tests/web/*.test.mjs) run the
# site a web build made (scripts/build-web.sh) in headless Debian chromium,
# driven by puppeteer-core (`npm ci --prefix tests/web` installs it from the
# lock file), and compare it with the simulator; they are left out unless
# SLALOM_WEB_SITE names that site. ./test.sh does all of this.
slalom_layer(slalom_web_events DIRS shells/web BELOW slalom_game SOURCES
  ${CMAKE_SOURCE_DIR}/shells/web/PageEvents.cpp)
target_link_libraries(unit_tests PRIVATE slalom_web_events)

set(SLALOM_WEB_SITE "" CACHE PATH
  "The web edition's static files (build-web/site); when set, the browser tests run on them")
if(SLALOM_WEB_SITE)
  find_program(SLALOM_NODE node)
  if(NOT SLALOM_NODE OR NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/web/node_modules/puppeteer-core)
    message(FATAL_ERROR "The browser tests need node and their packages: npm ci --prefix tests/web")
  endif()
  file(GLOB SLALOM_WEB_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/web/*.test.mjs)
  foreach(file IN LISTS SLALOM_WEB_TESTS)
    get_filename_component(name ${file} NAME_WE)
    add_test(NAME web_${name} COMMAND ${SLALOM_NODE} --test ${file})
    # Each file runs its own browser; the runs in it take real time.
    set_tests_properties(web_${name} PROPERTIES TIMEOUT 300 LABELS web
      ENVIRONMENT "SLALOM_WEB_SITE=${SLALOM_WEB_SITE};SLALOM_SIM=$<TARGET_FILE:slalom-sim>;SLALOM_TITLE_SHOT=$<TARGET_FILE:slalom-title-shot>")
  endforeach()
endif()
