# slalom-sim: the headless simulator, the game's own code on the scripted
# toolkit. Its command-line parser (on CLI11) is a library of its own for the
# unit tests.
set(SLALOM_SIM_DIR ${CMAKE_CURRENT_LIST_DIR}/slalom-sim)
find_package(CLI11 REQUIRED)
add_library(slalom_sim_args STATIC ${SLALOM_SIM_DIR}/SimArgs.cpp ${SLALOM_SIM_DIR}/Printable.cpp)
target_link_libraries(slalom_sim_args PRIVATE CLI11::CLI11)
# CLI11 is all templates in headers: optimised as the rest, this one file
# took most of a clean build. It reads a command line once, so it is
# compiled for speed of building, in every optimised configuration.
set_source_files_properties(${SLALOM_SIM_DIR}/SimArgs.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-Og>")
# The trace row, shared with the tests that compare runs.
add_library(slalom_trace STATIC ${SLALOM_SIM_DIR}/TraceRow.cpp)
target_link_libraries(slalom_trace PUBLIC slalom_state)

add_executable(slalom-sim
  ${SLALOM_SIM_DIR}/main.cpp
  ${SLALOM_SIM_DIR}/Simulation.cpp
  ${SLALOM_SIM_DIR}/PngFiles.cpp
  ${SLALOM_SIM_DIR}/Interrupts.cpp)
target_link_libraries(slalom-sim PRIVATE slalom_sim_args slalom_trace slalom_png slalom_scripted)
# A developer's tool: installed by `cmake --install`, left out of the package.
install(TARGETS slalom-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
