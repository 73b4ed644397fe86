# make_glyphs: renders the game's glyphs from IPAGothic while the game is
# built (assets/glyphs.cmake runs it). A host program with FreeType and
# libpng only; not built when the glyphs come from SLALOM_GLYPH_SOURCE.
if(NOT SLALOM_GLYPH_SOURCE)
  add_executable(make_glyphs
    ${CMAKE_CURRENT_LIST_DIR}/make_glyphs/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_glyphs/GlyphRaster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_glyphs/GlyphSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_glyphs/GlyphSource.cpp
    # The picture is drawn and written with the game's own surface and PNG
    # code, compiled in: the game's libraries need this tool's output.
    ${CMAKE_SOURCE_DIR}/display/Surface.cpp
    ${CMAKE_SOURCE_DIR}/tools/png/PalettePng.cpp)
  target_link_libraries(make_glyphs PRIVATE Freetype::Freetype PNG::PNG)
endif()
