# vrdn_add_library(NAME SOURCES... [PUBLIC libs...] [PRIVATE libs...]):
# one static library of one folder. Its headers are included from src/
# ("frontend/core/logging.h"); what it needs of other libraries it declares.
function(vrdn_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()
