# Frames that do not allocate: a test binary of its own, since it replaces
# the global operator new to count its calls.
add_executable(frame_alloc_test ${CMAKE_CURRENT_LIST_DIR}/frame_alloc_test.cpp)
target_link_libraries(frame_alloc_test PRIVATE slalom_scripted GTest::gtest GTest::gtest_main)
gtest_discover_tests(frame_alloc_test DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
