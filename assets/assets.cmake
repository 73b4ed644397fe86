# Builds the two sprite sheets into the game: each text map in assets/ (one
# line per pixel row, '#' lines are comments) becomes an array of palette
# indexes in a generated source file, laid out as the game blits them, so the
# game neither reads a file nor decodes anything when it starts.

# Reads the pixel rows of `file` into `out` as the initialiser of a byte
# array, one line per row, after checking that the map is width x height.
function(slalom_sheet_pixels file width height out)
  file(STRINGS ${file} rows REGEX "^[^#]")
  list(LENGTH rows count)
  if(NOT count EQUAL height)
    message(FATAL_ERROR "${file}: ${count} pixel rows, expected ${height}")
  endif()
  set(text "")
  foreach(row IN LISTS rows)
    string(LENGTH "${row}" length)
    if(NOT length EQUAL width OR NOT row MATCHES "^[.1-9A-F]+$")
      message(FATAL_ERROR "${file}: a row is not ${width} characters of '.', 1-9, A-F")
    endif()
    string(APPEND text "    ${row}\n")
  endforeach()
  # Digits first: the letters' values bring in digits of their own.
  foreach(digit 1 2 3 4 5 6 7 8 9)
    string(REPLACE "${digit}" "${digit}," text "${text}")
  endforeach()
  string(REPLACE "." "0," text "${text}")
  set(value 10)
  foreach(letter A B C D E F)
    string(REPLACE "${letter}" "${value}," text "${text}")
    math(EXPR value "${value} + 1")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(SLALOM_ASSET_DIR ${CMAKE_CURRENT_LIST_DIR})
slalom_sheet_pixels(${SLALOM_ASSET_DIR}/flags.txt 320 192 SLALOM_FLAG_PIXELS)
slalom_sheet_pixels(${SLALOM_ASSET_DIR}/rider.txt 360 192 SLALOM_RIDER_PIXELS)
# Editing a map re-runs the configure step, which regenerates the source.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${SLALOM_ASSET_DIR}/flags.txt ${SLALOM_ASSET_DIR}/rider.txt)
configure_file(${SLALOM_ASSET_DIR}/SheetData.cpp.in
  ${CMAKE_BINARY_DIR}/assets/SheetData.cpp @ONLY)
list(APPEND SLALOM_ASSET_SOURCES ${CMAKE_BINARY_DIR}/assets/SheetData.cpp)
