# torvane_module(name dir deps): a static library of every .cpp under dir.
# A folder that holds only headers so far becomes an interface library.
function(torvane_module name dir deps)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# torvane_test_suite(name dir libs): one test executable per tests folder.
function(torvane_test_suite name dir libs)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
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
