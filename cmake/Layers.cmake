# The game is built in layers, each a library that sees only itself and the
# layers it sits on: state and courses; the simulation and the drawing, each
# on the state alone; the game itself on both; then the shells, each on the
# game. A layer's include path is a directory of its own in the build tree
# that links to just those source directories, so an #include of a layer it
# does not sit on fails to compile instead of quietly building.
#
# The one table of the layers: name, own directories, the layers it sits on.
set(SLALOM_LAYERS
  "slalom_state     | state course    | "
  "slalom_simulation| simulation      | slalom_state"
  "slalom_display   | display assets  | slalom_state"
  "slalom_game      | game            | slalom_simulation slalom_display"
  "slalom_scripted  | shells/scripted | slalom_game"
  "slalom_qt        | shells/qt       | slalom_game"
  "slalom_web       | shells/web      | slalom_game")

# Sets <prefix>_DIRS and <prefix>_BELOW from the table's row for `layer`.
function(slalom_layer_row layer prefix)
  foreach(row IN LISTS SLALOM_LAYERS)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 name)
    string(STRIP "${name}" name)
    if(NOT name STREQUAL layer)
      continue()
    endif()
    list(GET cells 1 dirs)
    list(GET cells 2 below)
    separate_arguments(dirs UNIX_COMMAND "${dirs}")
    separate_arguments(below UNIX_COMMAND "${below}")
    set(${prefix}_DIRS "${dirs}" PARENT_SCOPE)
    set(${prefix}_BELOW "${below}" PARENT_SCOPE)
    return()
  endforeach()
  message(FATAL_ERROR "${layer} is not in the table of layers (cmake/Layers.cmake)")
endfunction()

# Every source directory `layer` may include from: its own and, through
# the table, those of every layer beneath it.
function(slalom_layer_dirs layer out)
  slalom_layer_row(${layer} row)
  set(seen ${row_DIRS})
  foreach(lower IN LISTS row_BELOW)
    slalom_layer_dirs(${lower} lowerDirs)
    list(APPEND seen ${lowerDirs})
  endforeach()
  list(REMOVE_DUPLICATES seen)
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# The directory of links that is `layer`'s include path.
function(slalom_layer_view layer out)
  set(view ${CMAKE_BINARY_DIR}/layers/${layer})
  slalom_layer_dirs(${layer} seen)
  file(REMOVE_RECURSE ${view})
  foreach(dir IN LISTS seen)
    get_filename_component(parent ${view}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

#   slalom_layer(<target> SOURCES <files...>)
# Where it sits and what it may include come from the table.
function(slalom_layer target)
  cmake_parse_arguments(L "" "BELOW" "DIRS;SOURCES" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  slalom_layer_row(${target} row)
  if(row_BELOW)
    target_link_libraries(${target} PUBLIC ${row_BELOW})
  endif()
  slalom_layer_view(${target} view)
  # Only this layer's own view: a lower layer's view, passed on through
  # linking, never reaches higher than that layer.
  target_include_directories(${target} PUBLIC ${view})
endfunction()
