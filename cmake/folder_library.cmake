# One library per source folder: every .cpp of the folder except tests, fuzz targets
# and main.cpp. With BUILD_TESTING the folder's *_test.cpp files become one GoogleTest program.
#
#   folder_library(NAME pellan_drawing DEPENDS pellan_schematic pellan_runtime)
function(folder_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPENDS;EXCLUDE_REGEX;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|/main)\\.cpp$")
  if(ARG_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE_REGEX}")
  endif()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPENDS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(BUILD_TESTING AND tests)
    add_executable(${ARG_NAME}_tests ${tests})
    target_link_libraries(${ARG_NAME}_tests PRIVATE ${ARG_NAME} ${ARG_TEST_DEPENDS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${ARG_NAME}_tests PRIVATE
      TEST_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
      PROJECT_SOURCE_DIR_PATH="${PROJECT_SOURCE_DIR}")
    set_target_properties(${ARG_NAME}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${ARG_NAME}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
