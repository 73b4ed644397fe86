# The weston module of the tests (weston_input.so), for every test that runs
# the game under weston. Sets SLALOM_WESTON_FOUND when weston, its
# screenshooter, libweston's headers and ImageMagick are all there.
include_guard(GLOBAL)
set(SLALOM_WESTON_FOUND OFF)
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(WESTON IMPORTED_TARGET libweston-10 libweston-desktop-10)
endif()
find_program(SLALOM_WESTON weston)
find_program(SLALOM_WESTON_SCREENSHOOTER weston-screenshooter)
if(WESTON_FOUND AND SLALOM_WESTON AND SLALOM_WESTON_SCREENSHOOTER AND EXISTS /usr/bin/convert)
  set(SLALOM_WESTON_FOUND ON)
  add_library(weston_input MODULE ${CMAKE_CURRENT_LIST_DIR}/weston_input.cpp)
  target_link_libraries(weston_input PRIVATE PkgConfig::WESTON)
  set_target_properties(weston_input PROPERTIES PREFIX "")
  # Loaded into weston, which carries no sanitizer runtime.
  target_compile_options(weston_input PRIVATE -fno-sanitize=all)
  target_link_options(weston_input PRIVATE -fno-sanitize=all)
endif()
