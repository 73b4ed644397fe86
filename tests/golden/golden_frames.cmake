# Golden frames: whole window images of moments of real runs, compared pixel
# for pixel with tests/golden/*.png by unit_tests. After a deliberate change
# of the picture, make_goldens writes them again (tests/golden/README.md).
set(GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(slalom_golden STATIC ${GOLDEN_DIR}/Scenes.cpp)
target_link_libraries(slalom_golden PUBLIC slalom_png slalom_scripted slalom_sim_args)
target_link_libraries(unit_tests PRIVATE slalom_golden)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../unit/golden_frames_test.cpp PROPERTIES
  COMPILE_DEFINITIONS "SLALOM_GOLDEN_DIR=\"${GOLDEN_DIR}\"")

add_executable(make_goldens ${GOLDEN_DIR}/make_goldens.cpp)
target_link_libraries(make_goldens PRIVATE slalom_golden)

# slalom-sim, which drives the keys its own way, must show the same frames.
add_test(NAME golden_frames_from_slalom_sim
  COMMAND sh ${GOLDEN_DIR}/check_sim.sh $<TARGET_FILE:make_goldens> $<TARGET_FILE:slalom-sim>
    ${GOLDEN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/golden_sim)
