# The game in a web page: the game's layers compiled to WebAssembly with
# emcc, the browser toolkit over the page, and the page itself. The build
# puts every file a static web host needs into site/ of the build tree:
#
#   index.html page.js icon.svg   the page, from page/ (index.html with the
#                                 files' integrity hashes, the style sheet
#                                 and the title screen's pixels)
#   game.js game.wasm             the game, from emcc
#
# The page owns the loop: it calls the game's exported functions from its
# event handlers, timers and animation frames, and nothing in the game waits.
set(SLALOM_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SLALOM_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# emcc's JavaScript optimizer needs Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

slalom_layer(slalom_web DIRS shells/web BELOW slalom_game SOURCES
  shells/web/BrowserClock.cpp
  shells/web/PageEvents.cpp
  shells/web/ShownFrame.cpp
  shells/web/WebToolkit.cpp)

add_executable(slalom_web_game shells/web/main.cpp)
target_link_libraries(slalom_web_game PRIVATE slalom_web)
set_target_properties(slalom_web_game PROPERTIES
  OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SLALOM_SITE_DIR})
target_link_options(slalom_web_game PRIVATE
  # page.js starts the game with createSlalom({slalomPage: ...}).
  -sMODULARIZE -sEXPORT_NAME=createSlalom
  -sENVIRONMENT=web
  # The game reads no file; the images are built in.
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH)

# The page's own files, copied whenever one of them changes; index.html is
# written with the integrity hashes of the files it loads, style.css and the
# title screen it paints while the game loads. That title is the desktop
# window's, from slalom-title-shot of a native build (SLALOM_TITLE_SHOT).
find_program(SLALOM_NODE node REQUIRED)
set(SLALOM_TITLE_SHOT "" CACHE FILEPATH "slalom-title-shot of a native build, for the page's title screen")
if(NOT EXISTS "${SLALOM_TITLE_SHOT}")
  message(FATAL_ERROR "The page's title screen needs SLALOM_TITLE_SHOT: a native build's slalom-title-shot")
endif()
set(SLALOM_TITLE_INDEXES ${CMAKE_BINARY_DIR}/title-indexes.bin)
add_custom_command(OUTPUT ${SLALOM_TITLE_INDEXES}
  COMMAND ${SLALOM_TITLE_SHOT} --indexes ${SLALOM_TITLE_INDEXES}
  DEPENDS ${SLALOM_TITLE_SHOT} VERBATIM)
set(SLALOM_PAGE_FILES page.js)
set(SLALOM_PAGE_OUTPUTS "")
foreach(name IN LISTS SLALOM_PAGE_FILES)
  list(APPEND SLALOM_PAGE_OUTPUTS ${SLALOM_SITE_DIR}/${name})
  add_custom_command(OUTPUT ${SLALOM_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${SLALOM_WEB_DIR}/page/${name} ${SLALOM_SITE_DIR}/${name}
    DEPENDS ${SLALOM_WEB_DIR}/page/${name} VERBATIM)
endforeach()
set(SLALOM_ICON ${CMAKE_SOURCE_DIR}/desktop/io.github.slalomcrew.slalom.svg)
list(APPEND SLALOM_PAGE_OUTPUTS ${SLALOM_SITE_DIR}/icon.svg)
add_custom_command(OUTPUT ${SLALOM_SITE_DIR}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${SLALOM_ICON} ${SLALOM_SITE_DIR}/icon.svg
  DEPENDS ${SLALOM_ICON} VERBATIM)
add_custom_command(OUTPUT ${SLALOM_SITE_DIR}/index.html
  COMMAND ${SLALOM_NODE} ${SLALOM_WEB_DIR}/stamp-page.mjs ${SLALOM_WEB_DIR}/page/index.html ${SLALOM_SITE_DIR}
    ${PROJECT_VERSION} ${SLALOM_TITLE_INDEXES}
  DEPENDS ${SLALOM_WEB_DIR}/stamp-page.mjs ${SLALOM_WEB_DIR}/page/index.html ${SLALOM_WEB_DIR}/page/style.css
    ${SLALOM_TITLE_INDEXES} ${SLALOM_PAGE_OUTPUTS}
    slalom_web_game $<TARGET_FILE:slalom_web_game>
  VERBATIM)
add_custom_target(slalom_web_page ALL DEPENDS ${SLALOM_PAGE_OUTPUTS} ${SLALOM_SITE_DIR}/index.html)
