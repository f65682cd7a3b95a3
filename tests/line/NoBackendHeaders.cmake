# Fails when a file of the game or the executables includes a GL, GLFW, OpenAL or
# emscripten header itself; only the backends under src/platform/ may.
include(${CMAKE_CURRENT_LIST_DIR}/Includes.cmake)
includes_matching(found "^src/" "^src/platform/(gl|openal|web)/" "(GL|GLES[0-9]*|GLFW|AL|emscripten)[/.]")
if(found)
  message(FATAL_ERROR "backend headers outside the backends:${found}")
endif()
