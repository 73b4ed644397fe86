# slalom-title-shot: the title screen under the window's menu bar, for the
# screenshots in docs/. Not installed.
add_executable(slalom-title-shot ${CMAKE_CURRENT_LIST_DIR}/title_shot/main.cpp)
target_link_libraries(slalom-title-shot PRIVATE slalom_qt slalom_scripted)
