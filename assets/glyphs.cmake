# The game's glyphs: make_glyphs (tools/make_glyphs) renders every character
# the game draws from IPAGothic into a source file of masks while the game is
# built, so the game needs no font library when it runs. A build that cannot
# run a program of its own (a cross build) names the source a native build
# made instead. Adds the source to SLALOM_ASSET_SOURCES.
set(SLALOM_GLYPH_SOURCE "" CACHE FILEPATH
  "GlyphData.cpp made by a native build (its build/assets/); when set, make_glyphs is not built")

if(SLALOM_GLYPH_SOURCE)
  if(NOT EXISTS "${SLALOM_GLYPH_SOURCE}")
    message(FATAL_ERROR "SLALOM_GLYPH_SOURCE names ${SLALOM_GLYPH_SOURCE}, which does not exist")
  endif()
  set(SLALOM_GLYPH_FILE ${SLALOM_GLYPH_SOURCE})
else()
  find_package(Freetype)
  if(NOT FREETYPE_FOUND)
    message(FATAL_ERROR "FreeType is needed to render the game's glyphs: install the Debian package libfreetype-dev")
  endif()
  find_file(SLALOM_GLYPH_FONT NAMES ipag.ttf fonts-japanese-gothic.ttf
    PATHS /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/truetype
    NO_DEFAULT_PATH DOC "IPAGothic, the font the game's glyphs are rendered from")
  if(NOT SLALOM_GLYPH_FONT OR NOT EXISTS "${SLALOM_GLYPH_FONT}")
    message(FATAL_ERROR "The font IPAGothic (ipag.ttf) is not installed: install the Debian package "
      "fonts-ipafont-gothic, or set SLALOM_GLYPH_FONT to an ipag.ttf (now ${SLALOM_GLYPH_FONT})")
  endif()
  set(SLALOM_GLYPH_DIR ${CMAKE_BINARY_DIR}/assets)
  set(SLALOM_GLYPH_FILE ${SLALOM_GLYPH_DIR}/GlyphData.cpp)
  add_custom_command(
    OUTPUT ${SLALOM_GLYPH_FILE}
    BYPRODUCTS ${SLALOM_GLYPH_DIR}/glyphs-40.png ${SLALOM_GLYPH_DIR}/glyphs-80.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SLALOM_GLYPH_DIR}
    COMMAND make_glyphs ${SLALOM_GLYPH_FONT} ${SLALOM_GLYPH_DIR}
    DEPENDS make_glyphs ${SLALOM_GLYPH_FONT}
    COMMENT "Rendering the game's glyphs from ${SLALOM_GLYPH_FONT}"
    VERBATIM)
endif()
list(APPEND SLALOM_ASSET_SOURCES ${SLALOM_GLYPH_FILE})
