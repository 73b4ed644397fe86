# The fuzz test in unit_tests drives the game with the soak tool's driver;
# the tool itself gets a short run and a refusal of bad arguments.
target_link_libraries(unit_tests PRIVATE slalom_fuzz)

add_test(NAME soak_short COMMAND slalom-soak --seed 3 --iterations 60)
# Runs left to go on for up to 40 000 ticks: some glide off the course and
# beyond the 16-bit world, where every float must stay finite.
add_test(NAME soak_long_runs COMMAND slalom-soak --seed 1 --iterations 60 --max-race-ticks 40000)
add_test(NAME soak_bad_arguments COMMAND slalom-soak --iterations 0)
set_tests_properties(soak_bad_arguments PROPERTIES WILL_FAIL TRUE)
