# The GoogleTest programs (BUILD_TESTING), all built alike into build*/tests/.
#
#   add_test_program(pellan_ui_tests a_test.cpp b_test.cpp)
#
# A test program's own files are built without optimisation, and in the fuzzing tree without
# the coverage counters: they are compiled for one run and most of their time goes into
# GoogleTest's templates; the libraries they test keep the build's flags. They are compiled as a
# unity build, up to eight test files in one compile (most of a test file's compile time goes
# into instantiating the same GoogleTest and library templates again): so the names a test
# file defines for itself, even in an anonymous namespace, must differ from those of the other
# test files of its program, and a test file inside a namespace of ours that has a `testing`
# of its own writes GoogleTest's as ::testing.
#
# GoogleTest's headers are precompiled once per tree, in test_program_headers, and every test
# program uses that one: at the end of the folder that makes a program (its libraries linked),
# a program whose libraries bring compile definitions or options of their own that the shared
# one lacks (ncurses' feature macros, say) gets a precompiled header of its own instead, since
# the compiler would refuse the shared one.
find_package(GTest REQUIRED)
include(GoogleTest)

function(_test_program_settings target)
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  target_compile_options(${target} PRIVATE -O0 $<$<BOOL:${BUILD_FUZZERS}>:-fno-sanitize=fuzzer-no-link>)
  target_compile_definitions(${target} PRIVATE
    TEST_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    PROJECT_SOURCE_DIR_PATH="${PROJECT_SOURCE_DIR}")
endfunction()

set(_test_headers_source ${CMAKE_BINARY_DIR}/test_program_headers.cpp)
file(CONFIGURE OUTPUT ${_test_headers_source} CONTENT "// GoogleTest's headers, precompiled for every test program\n")
add_library(test_program_headers OBJECT ${_test_headers_source})
_test_program_settings(test_program_headers)
target_precompile_headers(test_program_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

function(add_test_program name)
  add_executable(${name} ${ARGN})
  _test_program_settings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests UNITY_BUILD ON)
  # (a deferred call reads its arguments when it runs: the name goes in as text)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _choose_test_headers [[${name}]])")
endfunction()

# The compile definitions and options that TARGET takes from the libraries it links, at every
# depth, sorted. An imported library that cannot be seen here (found in another folder without
# GLOBAL) counts as bringing some, so that its program keeps a precompiled header of its own.
function(_linked_compile_flags target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen "")
  set(flags "")
  while(queue)
    list(POP_FRONT queue library)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(library IN_LIST seen)
      continue()
    elseif(NOT TARGET ${library})
      if(library MATCHES "::")
        list(APPEND flags ${library})
      endif()
      continue()
    endif()
    list(APPEND seen ${library})
    foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${library} ${property})
      if(NOT value)
        continue()
      elseif(property STREQUAL INTERFACE_LINK_LIBRARIES)
        list(APPEND queue ${value})
      else()
        list(APPEND flags ${value})
      endif()
    endforeach()
  endwhile()
  list(SORT flags)
  list(REMOVE_DUPLICATES flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# Called at the end of the folder that made the program, when all its libraries are linked.
function(_choose_test_headers program)
  _linked_compile_flags(test_program_headers shared_flags)
  _linked_compile_flags(${program} flags)
  if(flags STREQUAL shared_flags)
    target_precompile_headers(${program} REUSE_FROM test_program_headers)
  else()
    target_precompile_headers(${program} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()
