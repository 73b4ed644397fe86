# The game as a whole process under strain: a real-clock run with every core
# busy, whole sessions under valgrind and strace, and the real window's
# race under an X server while its menu is opened. The drivers and scripts
# are in tests/robust/.
set(ROBUST_DIR ${CMAKE_CURRENT_LIST_DIR})

add_executable(robust-real-clock ${ROBUST_DIR}/real_clock_run.cpp)
target_link_libraries(robust-real-clock PRIVATE slalom_scripted)

add_executable(robust-session-headless ${ROBUST_DIR}/session_headless.cpp)
target_link_libraries(robust-session-headless PRIVATE slalom_scripted)

add_executable(robust-session-window ${ROBUST_DIR}/session_window.cpp)
target_link_libraries(robust-session-window PRIVATE slalom_qt slalom_scripted)

add_executable(robust-window-race ${ROBUST_DIR}/window_race.cpp)
target_link_libraries(robust-window-race PRIVATE slalom_qt slalom_scripted)

# A real-clock run with every core busy: no tick lost, none early.
find_program(SLALOM_STRESS_NG stress-ng)
if(SLALOM_STRESS_NG)
  add_test(NAME robust_real_clock_under_load
    COMMAND sh ${ROBUST_DIR}/load.sh $<TARGET_FILE:robust-real-clock>)
  # It loads every core, so it runs alone.
  set_tests_properties(robust_real_clock_under_load PROPERTIES
    LABELS load TIMEOUT 60 RUN_SERIAL TRUE)
endif()

# Whole sessions; in the sanitizer build LeakSanitizer checks them at exit.
add_test(NAME robust_session_headless COMMAND robust-session-headless)
add_test(NAME robust_session_window COMMAND robust-session-window)
set_tests_properties(robust_session_window PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The same sessions under valgrind, which cannot run sanitized programs.
find_program(SLALOM_VALGRIND valgrind)
if(SLALOM_VALGRIND)
  set(ROBUST_MEMCHECK ${SLALOM_VALGRIND} --leak-check=full --errors-for-leak-kinds=definite
    --error-exitcode=1 -q)
  add_test(NAME robust_valgrind_session_headless
    COMMAND ${ROBUST_MEMCHECK} $<TARGET_FILE:robust-session-headless>)
  add_test(NAME robust_valgrind_session_window
    COMMAND ${ROBUST_MEMCHECK} $<TARGET_FILE:robust-session-window>)
  set_tests_properties(robust_valgrind_session_headless robust_valgrind_session_window
    PROPERTIES LABELS no-sanitize TIMEOUT 180)
  set_tests_properties(robust_valgrind_session_window PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The real window under an X server of its own: the race with its menu
# opened, and the files the real game touches under strace.
find_program(SLALOM_XVFB Xvfb)
find_program(SLALOM_XDOTOOL xdotool)
find_program(SLALOM_STRACE strace)
if(SLALOM_XVFB AND SLALOM_XDOTOOL)
  add_test(NAME robust_menu_open_during_race
    COMMAND bash ${ROBUST_DIR}/menu.sh $<TARGET_FILE:robust-window-race>
      ${CMAKE_CURRENT_BINARY_DIR}/robust/menu)
  set_tests_properties(robust_menu_open_during_race PROPERTIES TIMEOUT 60)
  if(SLALOM_STRACE AND EXISTS /usr/bin/convert)
    add_test(NAME robust_files_touched
      COMMAND bash ${ROBUST_DIR}/files.sh $<TARGET_FILE:slalom>
        ${CMAKE_CURRENT_BINARY_DIR}/robust/files)
    set_tests_properties(robust_files_touched PROPERTIES LABELS no-sanitize TIMEOUT 120)
  endif()
endif()
