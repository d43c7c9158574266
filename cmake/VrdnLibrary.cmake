# vrdn_add_library(NAME SOURCES... [FOLDERS subfolders...] [PUBLIC libs...]
#                  [PRIVATE libs...]):
# one static library of one folder. Its headers are included from src/
# ("core/logging.h"), and only by targets that link it: each library
# has an include root of its own in the build tree (include/NAME) holding
# links to the headers of its folder, so the compiler refuses a header of a
# library that a target does not link. The headers of the folder's detail/
# subfolder are internal: only the library itself and its test program see
# them (include-detail/NAME). A large library may group its files in the
# FOLDERS named, each with headers and a detail/ of its own
# ("emissions/turn/history.h"); a subfolder not named there is another
# library's.
function(vrdn_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_root ${CMAKE_BINARY_DIR}/include/${name})
  set(detail_root ${CMAKE_BINARY_DIR}/include-detail/${name})
  vrdn_link_headers(${CMAKE_CURRENT_SOURCE_DIR} ${public_root}/${folder})
  vrdn_link_headers(${CMAKE_CURRENT_SOURCE_DIR}/detail ${detail_root}/${folder}/detail)
  foreach(sub ${ARG_FOLDERS})
    vrdn_link_headers(${CMAKE_CURRENT_SOURCE_DIR}/${sub} ${public_root}/${folder}/${sub})
    vrdn_link_headers(${CMAKE_CURRENT_SOURCE_DIR}/${sub}/detail ${detail_root}/${folder}/${sub}/detail)
  endforeach()
  target_include_directories(${name} PUBLIC ${public_root} PRIVATE ${detail_root})
  set_target_properties(${name} PROPERTIES VRDN_DETAIL_INCLUDE ${detail_root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# vrdn_link_headers(FROM TO): TO holds a link to each header of the folder
# FROM (not its subfolders); a header added later makes CMake run again.
function(vrdn_link_headers from to)
  file(GLOB headers CONFIGURE_DEPENDS ${from}/*.h ${from}/*.def)
  file(REMOVE_RECURSE ${to})
  file(MAKE_DIRECTORY ${to})
  foreach(header ${headers})
    get_filename_component(base ${header} NAME)
    file(CREATE_LINK ${header} ${to}/${base} SYMBOLIC)
  endforeach()
endfunction()
