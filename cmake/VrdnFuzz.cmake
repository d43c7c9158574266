# The fuzz targets are listed once, in fuzz/targets.cmake, as
#   vrdn_fuzz_target(NAME LIBRARIES libs... [SEEDS folders...])
# NAME is the target's folder under fuzz/: its function over bytes in
# target.cpp, its seed inputs in seeds/, its dictionary (if any) in NAME.dict;
# SEEDS adds folders of shipped data (paths from the source root) as further
# seeds. The fuzz build (fuzz/) makes each a libFuzzer program, the test
# build (tests/fuzz/) a replay test; each defines vrdn_fuzz_target with the
# helpers below and then includes the list.

# vrdn_fuzz_program(EXE NAME [SOURCES...] LIBRARIES libs...): a program over
# the function of target NAME.
function(vrdn_fuzz_program exe name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${exe} ${CMAKE_SOURCE_DIR}/fuzz/${name}/target.cpp ${ARG_SOURCES})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(${exe} PRIVATE ${ARG_LIBRARIES})
endfunction()

# vrdn_fuzz_inputs(OUT NAME [SEEDS...]): the folders of target NAME's inputs:
# its seeds, the shipped data it also starts from, and the inputs kept from
# its findings (tests/fuzz/NAME, which may not exist yet).
function(vrdn_fuzz_inputs out name)
  set(folders ${CMAKE_SOURCE_DIR}/fuzz/${name}/seeds)
  foreach(extra ${ARGN})
    list(APPEND folders ${CMAKE_SOURCE_DIR}/${extra})
  endforeach()
  list(APPEND folders ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
