# slalom-soak: the fuzz driver run for as long as asked. The driver itself
# is a library, shared with the fuzz test in unit_tests.
add_library(slalom_fuzz STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/FuzzDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/Invariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/ShownRules.cpp)
target_link_libraries(slalom_fuzz PUBLIC slalom_scripted)

add_executable(slalom-soak ${CMAKE_CURRENT_LIST_DIR}/fuzz_soak.cpp)
target_link_libraries(slalom-soak PRIVATE slalom_fuzz)
