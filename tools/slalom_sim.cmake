# slalom-sim: the headless simulator, the game's own code on the scripted
# toolkit. Its command-line parser is a library of its own for the unit tests.
add_library(slalom_sim_args STATIC ${CMAKE_CURRENT_LIST_DIR}/sim/SimArgs.cpp)
target_include_directories(slalom_sim_args PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(slalom-sim
  ${CMAKE_CURRENT_LIST_DIR}/slalom_sim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim/Simulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim/PngFiles.cpp)
target_link_libraries(slalom-sim PRIVATE slalom_sim_args slalom_png)
install(TARGETS slalom-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
