# libFuzzer targets: every *_fuzz.cpp of the calling folder becomes an executable linked with
# the given libraries. FUZZ_SCRATCH_DIR is a folder of the build tree for whatever a target
# must write (files it reads back); libFuzzer's own files go where the run is told.
#
#   fuzz_targets(pellan_shell pellan_runtime_headless)
function(fuzz_targets)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(fuzzer ${fuzzers})
    get_filename_component(name ${fuzzer} NAME_WE)
    add_executable(${name} ${fuzzer})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_compile_definitions(${name} PRIVATE FUZZ_SCRATCH_DIR="${CMAKE_BINARY_DIR}/fuzz-scratch/${name}")
  endforeach()
endfunction()
