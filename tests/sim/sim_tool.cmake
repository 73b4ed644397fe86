# The headless simulator: its output for scripted runs checked against the
# worked numbers in tests/sim/*.expect and, for regressions, the whole output
# against tests/sim/*.csv; its window images; its refusal of bad arguments.
set(SIM_DATA ${CMAKE_CURRENT_LIST_DIR})
set(SIM_WORK ${CMAKE_CURRENT_BINARY_DIR}/sim)

# The command-line parser's unit tests live in unit_tests.
target_link_libraries(unit_tests PRIVATE slalom_sim_args slalom_trace)

function(sim_run name)
  add_test(NAME sim_run_${name}
    COMMAND sh ${SIM_DATA}/check_run.sh $<TARGET_FILE:slalom-sim> ${name} ${SIM_DATA}
      ${SIM_WORK}/run ${ARGN})
endfunction()

sim_run(course1_straight --course 1)
sim_run(course1_right3 --course 1 --keys rrr)
sim_run(course1_left_shift3 --course 1 --keys LLL)
sim_run(course1_right_shift3 --course 1 --keys RRR)
sim_run(course2_straight --course 2)
sim_run(course3_straight --course 3)
sim_run(course4_straight --course 4)
sim_run(course5_straight --course 5)
sim_run(course6_straight --course 6)
sim_run(keys_transitions --course 1 --keys lrRLs.r)
sim_run(max_ticks --course 1 --max-ticks 10)
sim_run(glide_left --course 1 --keys LLLLLL --max-ticks 40000)

add_test(NAME sim_png COMMAND sh ${SIM_DATA}/check_png.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/png)
add_test(NAME sim_help COMMAND sh ${SIM_DATA}/check_help.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/help)
add_test(NAME sim_output_full COMMAND sh ${SIM_DATA}/check_full.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/full)
add_test(NAME sim_csv_lost COMMAND sh ${SIM_DATA}/check_csv_lost.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/csv_lost)
foreach(signal INT TERM KILL)
  add_test(NAME sim_interrupted_${signal}
    COMMAND sh ${SIM_DATA}/check_interrupt.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/sig${signal} ${signal})
  set_tests_properties(sim_interrupted_${signal} PROPERTIES TIMEOUT 120)
endforeach()
# A target replaced while the run goes on is refused before any image moves.
foreach(kind fifo directory link_to_directory link_to_file)
  add_test(NAME sim_target_replaced_${kind}
    COMMAND sh ${SIM_DATA}/check_replaced.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/replaced_${kind} ${kind})
  set_tests_properties(sim_target_replaced_${kind} PROPERTIES TIMEOUT 120)
endforeach()
# The moves onto the targets, interrupted: strace sends the signal.
find_program(SLALOM_STRACE strace)
if(SLALOM_STRACE)
  foreach(signal INT TERM)
    foreach(when begin moving)
      add_test(NAME sim_moves_interrupted_${signal}_${when}
        COMMAND sh ${SIM_DATA}/check_moves_interrupted.sh $<TARGET_FILE:slalom-sim>
          ${SIM_WORK}/moves_${signal}_${when} ${signal} ${when})
      set_tests_properties(sim_moves_interrupted_${signal}_${when} PROPERTIES LABELS no-sanitize)
    endforeach()
  endforeach()
endif()

# sim_bad(name setup args...): setup is "-" or TYPE:NAME (check_bad_args.sh).
function(sim_bad name setup)
  add_test(NAME sim_bad_${name}
    COMMAND sh ${SIM_DATA}/check_bad_args.sh $<TARGET_FILE:slalom-sim> ${SIM_WORK}/bad/${name}
      ${setup} ${ARGN})
endfunction()

sim_bad(no_arguments -)
sim_bad(unknown_option - --course 1 --speed 3)
sim_bad(course_missing_value - --course)
sim_bad(course_zero - --course 0)
sim_bad(course_seven - --course 7)
sim_bad(course_not_numeric - --course one)
sim_bad(course_trailing_junk - --course 1x)
sim_bad(course_negative - --course -1)
sim_bad(no_course - --keys rrr)
sim_bad(key_character - --course 1 --keys rrx)
sim_bad(max_ticks_not_numeric - --course 1 --max-ticks 3e3)
sim_bad(png_at_missing_file - --course 1 --png-at 5)
sim_bad(png_at_bad_tick - --course 1 --png-at five f.png)
sim_bad(png_at_beyond_max_ticks - --course 1 --max-ticks 10 --png-at 11 f.png)
sim_bad(png_at_after_goal - --course 1 --png-at 64 f.png)
sim_bad(png_all_or_none - --course 1 --png-at 20 a.png --png-goal g.png --png-at 64 b.png)
sim_bad(png_goal_unfinished - --course 1 --max-ticks 10 --png-goal g.png)
sim_bad(png_hscore_unfinished - --course 1 --max-ticks 10 --png-hscore h.png)
sim_bad(png_same_file_twice - --course 1 --png-at 1 f.png --png-goal f.png)
# The same file under two spellings, or two names of one file.
sim_bad(png_same_file_dot - --course 1 --png-at 1 b.png --png-goal ./b.png)
sim_bad(png_same_file_absolute - --course 1 --png-at 1 b.png
  --png-goal ${SIM_WORK}/bad/png_same_file_absolute/b.png)
sim_bad(png_same_file_through_parent dir:sub --course 1 --png-at 1 sub/../b.png --png-goal b.png)
sim_bad(png_same_file_hard_link twin:f.png --course 1 --png-at 1 f.png --png-goal f.png.twin)
sim_bad(png_same_file_symbolic_link alias:f.png --course 1 --png-at 1 f.png.alias --png-goal f.png)
sim_bad(png_missing_directory - --course 1 --png-goal nowhere/g.png)
sim_bad(png_target_is_directory dir:g.png --course 1 --png-goal g.png)
sim_bad(png_old_file_kept file:f.png --course 1 --png-at 20 f.png --png-at 64 other.png)
sim_bad(png_target_is_fifo fifo:f.png --course 1 --png-at 5 f.png)
sim_bad(png_target_is_a_device null:null.png --course 1 --png-goal null.png)
string(REPEAT n 252 SIM_LONG_NAME)
sim_bad(png_name_too_long - --course 1 --png-goal ${SIM_LONG_NAME}.png)
# Echoed values are escaped, so the message stays on one line.
sim_bad(course_with_newline - --course "1\n2")
sim_bad(unknown_option_with_tab - --course 1 "--x\ty")
