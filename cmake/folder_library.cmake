# One library per source folder: every .cpp of the folder except tests, fuzz targets
# and main.cpp. With BUILD_TESTING the folder's *_test.cpp files become one GoogleTest program
# (add_test_program). A folder of
# headers alone says HEADER_ONLY; any other folder without sources is an error.
# A library compiles its files in unity batches (a few files per compile: the first build
# takes a fraction of the time), so file-local names must differ between the files of one
# folder; a file whose headers define macros that meet other files' names (ncurses) is
# named in ALONE and compiled by itself, as is a file that alone calls a shared library some
# runs must not load (the objects a program takes from a static library decide what it loads).
#
#   folder_library(NAME pellan_drawing DEPENDS pellan_schematic pellan_runtime)
function(folder_library)
  cmake_parse_arguments(ARG "HEADER_ONLY" "NAME" "DEPENDS;EXCLUDE_REGEX;TEST_DEPENDS;ALONE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|/main)\\.cpp$")
  if(ARG_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE_REGEX}")
  endif()
  if(sources AND ARG_HEADER_ONLY)
    message(FATAL_ERROR "${ARG_NAME}: HEADER_ONLY, but ${CMAKE_CURRENT_SOURCE_DIR} has sources")
  elseif(NOT sources AND NOT ARG_HEADER_ONLY)
    message(FATAL_ERROR "${ARG_NAME}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON)
    foreach(alone IN LISTS ARG_ALONE)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${alone})
        message(FATAL_ERROR "${ARG_NAME}: ALONE names ${alone}, not in ${CMAKE_CURRENT_SOURCE_DIR}")
      endif()
      set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPENDS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(BUILD_TESTING AND tests)
    add_test_program(${ARG_NAME}_tests ${tests})
    target_link_libraries(${ARG_NAME}_tests PRIVATE ${ARG_NAME} ${ARG_TEST_DEPENDS})
    gtest_discover_tests(${ARG_NAME}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# static_where_present(NAME target ARCHIVES libx.a ... SHARED PkgConfig::X [EXTRA libs...]
#                      [CFLAGS flags...]): an INTERFACE target that links the static archives
# where all of them are installed (a library fewer for every run to load), else the shared
# library.
function(static_where_present)
  cmake_parse_arguments(ARG "" "NAME;SHARED" "ARCHIVES;EXTRA;CFLAGS" ${ARGN})
  add_library(${ARG_NAME} INTERFACE)
  set(archives)
  foreach(archive IN LISTS ARG_ARCHIVES)
    find_library(${ARG_NAME}_${archive} ${archive})
    if(NOT ${ARG_NAME}_${archive})
      target_link_libraries(${ARG_NAME} INTERFACE ${ARG_SHARED})
      return()
    endif()
    list(APPEND archives ${${ARG_NAME}_${archive}})
  endforeach()
  target_link_libraries(${ARG_NAME} INTERFACE ${archives} ${ARG_EXTRA})
  target_compile_options(${ARG_NAME} INTERFACE ${ARG_CFLAGS})
endfunction()
