# The GoogleTest programs (BUILD_TESTING), all built alike into build*/tests/.
#
#   add_test_program(pellan_ui_tests a_test.cpp b_test.cpp)
#
# A test program's own files are built without optimisation, and in the fuzzing tree without
# the coverage counters: they are compiled for one run and most of their time goes into
# GoogleTest's templates; the libraries they test keep the build's flags. GoogleTest's headers
# are precompiled once per program.
find_package(GTest REQUIRED)
include(GoogleTest)

function(add_test_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE -O0 $<$<BOOL:${BUILD_FUZZERS}>:-fno-sanitize=fuzzer-no-link>)
  target_compile_definitions(${name} PRIVATE
    TEST_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    PROJECT_SOURCE_DIR_PATH="${PROJECT_SOURCE_DIR}")
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()
