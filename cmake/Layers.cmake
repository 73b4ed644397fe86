# The game is built in layers, each a library that sees only itself and the
# layers below it: state and courses, simulation, drawing, the game itself,
# then the shells. A layer's include path is a directory of its own in the
# build tree that links to just those source directories, so an #include of
# a higher layer fails to compile instead of quietly building.
#
#   slalom_layer(<target> DIRS <own dirs...> BELOW <lower layer target>
#                SOURCES <files...>)
function(slalom_layer target)
  cmake_parse_arguments(L "" "BELOW" "DIRS;SOURCES" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  set(view ${CMAKE_BINARY_DIR}/layers/${target})
  set(seen "")
  if(L_BELOW)
    get_target_property(seen ${L_BELOW} SLALOM_LAYER_DIRS)
    target_link_libraries(${target} PUBLIC ${L_BELOW})
  endif()
  list(APPEND seen ${L_DIRS})
  file(REMOVE_RECURSE ${view})
  foreach(dir IN LISTS seen)
    get_filename_component(parent ${view}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
  endforeach()
  set_target_properties(${target} PROPERTIES SLALOM_LAYER_DIRS "${seen}")
  # Only this layer's own view: a lower layer's view, passed on through
  # linking, never reaches higher than that layer.
  target_include_directories(${target} PUBLIC ${view})
endfunction()

define_property(TARGET PROPERTY SLALOM_LAYER_DIRS
  BRIEF_DOCS "Source directories a layer's code may include from"
  FULL_DOCS "Source directories a layer's code may include from")
