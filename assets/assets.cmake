# Builds the two sprite sheets into the game: each text map in assets/ (one
# line per pixel row, '#' lines are comments) becomes an array of row strings
# in a generated source file, so the game reads no file when it runs.

# Reads the pixel rows of `file` into `out` as C string literals, one per
# line, after checking that the map is width x height.
function(slalom_sheet_rows file width height out)
  file(STRINGS ${file} rows REGEX "^[^#]")
  list(LENGTH rows count)
  if(NOT count EQUAL height)
    message(FATAL_ERROR "${file}: ${count} pixel rows, expected ${height}")
  endif()
  set(literals "")
  foreach(row IN LISTS rows)
    string(LENGTH "${row}" length)
    if(NOT length EQUAL width OR NOT row MATCHES "^[.1-9A-F]+$")
      message(FATAL_ERROR "${file}: a row is not ${width} characters of '.', 1-9, A-F")
    endif()
    string(APPEND literals "    \"${row}\",\n")
  endforeach()
  set(${out} "${literals}" PARENT_SCOPE)
endfunction()

set(SLALOM_ASSET_DIR ${CMAKE_CURRENT_LIST_DIR})
slalom_sheet_rows(${SLALOM_ASSET_DIR}/flags.txt 320 192 SLALOM_FLAG_ROWS)
slalom_sheet_rows(${SLALOM_ASSET_DIR}/rider.txt 360 192 SLALOM_RIDER_ROWS)
# Editing a map re-runs the configure step, which regenerates the source.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${SLALOM_ASSET_DIR}/flags.txt ${SLALOM_ASSET_DIR}/rider.txt)
configure_file(${SLALOM_ASSET_DIR}/SheetData.cpp.in
  ${CMAKE_BINARY_DIR}/assets/SheetData.cpp @ONLY)
list(APPEND SLALOM_ASSET_SOURCES ${CMAKE_BINARY_DIR}/assets/SheetData.cpp)
