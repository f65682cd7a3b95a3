# The line between the engine and the game is kept by include roots, not by discipline.
# Every target gets only the roots it may use: folders of links into src/ made at
# configure time under build/include/<root>/, so an #include of anything else does not
# resolve and the build fails.
#   engine      platform/<facility>/ for each engine facility, and each backend's public
#               headers (its factories; no GL, AL or window-system header behind them)
#   <backend>   platform/<backend>/ whole, for the backend's own sources and tests
#   game        every game folder of src/ (all but platform/ and main/)
#   main        main/, the executables' pieces
set(TORVANE_INCLUDE ${CMAKE_BINARY_DIR}/include)

# torvane_expose(root path): links src/<path> (a folder or a file) into the include root.
function(torvane_expose root path)
  set(link ${TORVANE_INCLUDE}/${root}/${path})
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${link} SYMBOLIC)
  endif()
endfunction()

# torvane_module(name dir deps): an engine facility, a static library of every .cpp under
# src/<dir> (an interface library while it holds only headers). It sees the engine root only.
function(torvane_module name dir deps)
  torvane_expose(engine ${dir})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${TORVANE_INCLUDE}/engine)
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${TORVANE_INCLUDE}/engine)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# torvane_backend(name dir deps PUBLIC_HEADERS h...): a backend, built like a facility, whose
# users see only the listed headers of src/<dir>; the rest stays inside the backend.
function(torvane_backend name dir deps)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "PUBLIC_HEADERS")
  foreach(h ${arg_PUBLIC_HEADERS})
    torvane_expose(engine ${dir}/${h})
  endforeach()
  torvane_expose(${name} ${dir})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} BEFORE PRIVATE ${TORVANE_INCLUDE}/${name})
  target_include_directories(${name} PUBLIC ${TORVANE_INCLUDE}/engine)
  target_link_libraries(${name} PUBLIC ${deps})
endfunction()

# torvane_test_suite(name dir libs): one test executable per tests folder.
function(torvane_test_suite name dir libs)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TORVANE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TORVANE_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# torvane_embed_text(target file symbol): compiles the text of `file` (relative to
# the source root) into `target` as `extern const std::string_view symbol`, so a
# program carries that asset without reading it at run time (web builds too).
# Editing the file re-runs the configure step.
function(torvane_embed_text target file symbol)
  set(src ${CMAKE_SOURCE_DIR}/${file})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(READ ${src} embedded_text)
  set(out ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${out} @ONLY CONTENT
"// Generated from @file@ by the configure step; edit that file instead.
#include <string_view>
extern const std::string_view @symbol@ = R\"torvane_embed(@embedded_text@)torvane_embed\";
")
  target_sources(${target} PRIVATE ${out})
endfunction()
