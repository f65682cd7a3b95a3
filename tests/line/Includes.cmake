# Shared by the line's checks: the #include lines of the files of src/ whose path from the
# source root matches `only` and not `skip` (empty: none skipped), naming a file that
# matches `name` (a pattern for what follows the opening quote or bracket).
function(includes_matching out only skip name)
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/src/*.cpp)
  set(found "")
  foreach(f ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    if(NOT rel MATCHES "${only}" OR (NOT skip STREQUAL "" AND rel MATCHES "${skip}"))
      continue()
    endif()
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${name}")
    foreach(l ${lines})
      string(APPEND found "\n  ${rel}: ${l}")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
