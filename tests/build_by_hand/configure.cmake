# cmake -DSOURCE=DIR -DWORK=DIR -P configure.cmake
# Configures a fresh build as the README's "To build by hand" does, with
# GoogleTest and Google Benchmark hidden as on a machine that has only the
# packages to play: it must succeed, leave the tests out and not even look
# for Qt Test.
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE status
  OUTPUT_FILE ${WORK}.log
  ERROR_FILE ${WORK}.log)
if(NOT status EQUAL 0)
  file(READ ${WORK}.log log)
  message(FATAL_ERROR "the build by hand does not configure:\n${log}")
endif()
file(STRINGS ${WORK}/CMakeCache.txt testing REGEX "^BUILD_TESTING:")
if(NOT testing STREQUAL "BUILD_TESTING:BOOL=OFF")
  message(FATAL_ERROR "the build by hand builds the tests: ${testing}")
endif()
file(STRINGS ${WORK}/CMakeCache.txt looked REGEX "^(Qt6Test_DIR|GTest_DIR|benchmark_DIR):")
if(looked)
  message(FATAL_ERROR "the build by hand looks for test packages: ${looked}")
endif()
message(STATUS "PASS: configured without the test packages")
