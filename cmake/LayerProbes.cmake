# Tests that the layers hold: a file compiled with a layer's own include
# path (as cmake/Layers.cmake's table makes it, also for the web shell,
# whose library only the web build has) can include a header of its layer
# or of one it sits on, and fails to compile when it includes one of a
# layer above it, beside it, or of another shell.
#
#   slalom_layer_probe(<layer target> <header> PASS|FAIL)
function(slalom_layer_probe layer header expect)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
  set(source ${CMAKE_BINARY_DIR}/layer_probes/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\nint main() { return 0; }\n")
  add_library(probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  slalom_layer_view(${layer} view)
  target_include_directories(probe_${name} PRIVATE ${view})
  target_link_libraries(probe_${name} PRIVATE $<$<STREQUAL:${layer},slalom_qt>:Qt6::Widgets>)
  add_test(NAME layers_${name}_${expect}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${name})
  if(expect STREQUAL FAIL)
    set_tests_properties(layers_${name}_${expect} PROPERTIES WILL_FAIL TRUE)
  endif()
  set_tests_properties(layers_${name}_${expect} PROPERTIES LABELS layers)
endfunction()

slalom_layer_probe(slalom_state state/GameState.h PASS)
slalom_layer_probe(slalom_state simulation/Physics.h FAIL)
slalom_layer_probe(slalom_simulation simulation/Physics.h PASS)
slalom_layer_probe(slalom_simulation display/Surface.h FAIL)
slalom_layer_probe(slalom_display display/RaceView.h PASS)
slalom_layer_probe(slalom_display game/Game.h FAIL)
slalom_layer_probe(slalom_display simulation/Physics.h FAIL)
slalom_layer_probe(slalom_game simulation/FrameClock.h PASS)
slalom_layer_probe(slalom_game display/Surface.h PASS)
slalom_layer_probe(slalom_game game/Race.h PASS)
slalom_layer_probe(slalom_game shells/scripted/ScriptedToolkit.h FAIL)
slalom_layer_probe(slalom_game shells/qt/QtToolkit.h FAIL)
slalom_layer_probe(slalom_scripted shells/scripted/ScriptedSession.h PASS)
slalom_layer_probe(slalom_qt shells/qt/QtToolkit.h PASS)
slalom_layer_probe(slalom_qt shells/scripted/ScriptedToolkit.h FAIL)
slalom_layer_probe(slalom_web game/Run.h PASS)
slalom_layer_probe(slalom_web shells/qt/QtToolkit.h FAIL)
slalom_layer_probe(slalom_web shells/scripted/ScriptedToolkit.h FAIL)
