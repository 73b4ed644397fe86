# PNG files of window images, for the simulator and the golden frames.
add_library(slalom_png STATIC ${CMAKE_CURRENT_LIST_DIR}/png/PalettePng.cpp)
target_link_libraries(slalom_png PUBLIC slalom_display PNG::PNG)
