# Shared by the source checks that read fmcore line by line: the files to read,
# each file's lines, and the findings (`problems`, counted in `problemCount`).
set(problems "")
set(problemCount 0)

# The C and C++ sources and headers under AV_SOURCE_DIR/<folder>, sorted, as
# paths from AV_SOURCE_DIR; those the regular expression `skip` matches left out.
function(av_check_sources folder skip out)
  file(GLOB_RECURSE found LIST_DIRECTORIES false
    "${AV_SOURCE_DIR}/${folder}/*.h" "${AV_SOURCE_DIR}/${folder}/*.hpp" "${AV_SOURCE_DIR}/${folder}/*.cpp"
    "${AV_SOURCE_DIR}/${folder}/*.cc")
  list(SORT found)
  set(kept "")
  foreach(file IN LISTS found)
    file(RELATIVE_PATH rel "${AV_SOURCE_DIR}" "${file}")
    if(NOT rel MATCHES "${skip}")
      list(APPEND kept "${rel}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# A file as a list, one element a line: the list separator and the brackets
# are escaped first (@SC@, @LB@, @RB@) so that each line stays whole.
function(av_source_lines file out)
  file(READ "${file}" content)
  string(REPLACE ";" "@SC@" content "${content}")
  string(REPLACE "[" "@LB@" content "${content}")
  string(REPLACE "]" "@RB@" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Adds a finding "<rel>:<line>: <why>" to the caller's `problems` and counts it
# in `problemCount`.
macro(av_report rel line why)
  string(APPEND problems "${rel}:${line}: ${why}\n")
  math(EXPR problemCount "${problemCount} + 1")
endmacro()
