# make_sheets: redraws assets/flags.txt and assets/rider.txt and their
# previews. The committed text maps are what the game embeds, so running it
# is optional:  make_sheets <source>/assets
add_executable(make_sheets
  ${CMAKE_CURRENT_LIST_DIR}/make_sheets/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/make_sheets/FlagArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/make_sheets/Masks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/make_sheets/PoseCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/make_sheets/RiderArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/make_sheets/SheetFiles.cpp)
target_link_libraries(make_sheets PRIVATE slalom_display PNG::PNG)
