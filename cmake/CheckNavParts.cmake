# Checks that the navigation layer takes the parts it works on, never the whole
# module: cmake -DAV_SOURCE_DIR=<tree> -P cmake/CheckNavParts.cmake
# Fails (and names each file and line) when a source or header of fmcore/nav/
# names FmcModule or includes fmcore/state/fmc_module_state.h. Its callers hand
# it the records, the database and the lists it uses. Comments are not read.
cmake_minimum_required(VERSION 3.25)

if(NOT AV_SOURCE_DIR)
  message(FATAL_ERROR "CheckNavParts: set AV_SOURCE_DIR to the source tree")
endif()
get_filename_component(AV_SOURCE_DIR "${AV_SOURCE_DIR}" ABSOLUTE)

set(problems "")
set(problemCount 0)
file(GLOB_RECURSE sources LIST_DIRECTORIES false
  "${AV_SOURCE_DIR}/fmcore/nav/*.h" "${AV_SOURCE_DIR}/fmcore/nav/*.hpp" "${AV_SOURCE_DIR}/fmcore/nav/*.cpp"
  "${AV_SOURCE_DIR}/fmcore/nav/*.cc")
list(SORT sources)
foreach(file IN LISTS sources)
  file(RELATIVE_PATH rel "${AV_SOURCE_DIR}" "${file}")
  file(READ "${file}" content)
  # One list element a line: the list separator and brackets escaped first.
  string(REPLACE ";" "@SC@" content "${content}")
  string(REPLACE "[" "@LB@" content "${content}")
  string(REPLACE "]" "@RB@" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(lineNumber 0)
  set(inBlockComment FALSE)
  foreach(line IN LISTS lines)
    math(EXPR lineNumber "${lineNumber} + 1")
    # Block comments, then line comments, are dropped before the line is read.
    if(inBlockComment)
      string(FIND "${line}" "*/" close)
      if(close LESS 0)
        continue()
      endif()
      math(EXPR after "${close} + 2")
      string(SUBSTRING "${line}" ${after} -1 line)
      set(inBlockComment FALSE)
    endif()
    string(REGEX REPLACE "/\\*.*\\*/" "" line "${line}")
    string(FIND "${line}" "/*" open)
    if(open GREATER_EQUAL 0)
      string(SUBSTRING "${line}" 0 ${open} line)
      set(inBlockComment TRUE)
    endif()
    string(REGEX REPLACE "//.*$" "" line "${line}")
    if(line MATCHES "#[ \t]*include[ \t]*[\"<]fmcore/state/fmc_module_state\\.h[\">]")
      string(APPEND problems "${rel}:${lineNumber}: includes the module state\n")
      math(EXPR problemCount "${problemCount} + 1")
    elseif(line MATCHES "(^|[^A-Za-z0-9_])FmcModule([^A-Za-z0-9_]|$)")
      string(APPEND problems "${rel}:${lineNumber}: takes the whole module\n")
      math(EXPR problemCount "${problemCount} + 1")
    endif()
  endforeach()
endforeach()

if(problemCount GREATER 0)
  message(FATAL_ERROR "${problems}${problemCount} use(s) of the whole module in fmcore/nav")
endif()
message(STATUS "fmcore/nav takes only its parts")
