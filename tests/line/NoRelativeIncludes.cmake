# Fails when a file under src/ includes by a relative path ("../", "./"): the compiler
# looks such a path up beside the including file, past the include roots that keep the
# line, so "../../building/Elevator_Controller.hpp" would reach the game from the engine.
include(${CMAKE_CURRENT_LIST_DIR}/Includes.cmake)
includes_matching(found "^src/" "" "\\.\\.?/")
if(found)
  message(FATAL_ERROR "includes by a relative path (name the file from its include root):${found}")
endif()
