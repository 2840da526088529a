# Checks that the navigation layer takes the parts it works on, never the whole
# module: cmake -DAV_SOURCE_DIR=<tree> -P cmake/CheckNavParts.cmake
# Fails (and names each file and the code) when a source or header of fmcore/nav/
# names FmcModule or includes fmcore/state/fmc_module_state.h. Its callers hand
# it the records, the database and the lists it uses. Line comments and
# one-line block comments are not read.
cmake_minimum_required(VERSION 3.25)

if(NOT AV_SOURCE_DIR)
  message(FATAL_ERROR "CheckNavParts: set AV_SOURCE_DIR to the source tree")
endif()
get_filename_component(AV_SOURCE_DIR "${AV_SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(MODULE_STATE_INCLUDE "#[ \t]*include[ \t]*[\"<]fmcore/state/fmc_module_state\\.h[\">]")
set(MODULE_NAME "(^|[^A-Za-z0-9_])FmcModule([^A-Za-z0-9_]|$)")

# Nothing is skipped: no path is empty.
av_check_sources(fmcore/nav "^$" sources)
foreach(rel IN LISTS sources)
  set(file "${AV_SOURCE_DIR}/${rel}")
  # Only the lines that could offend; a statement's ';' splits it into parts.
  file(STRINGS "${file}" hits REGEX "FmcModule|fmc_module_state")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE "/\\*.*\\*/" "" code "${hit}")
    string(REGEX REPLACE "//.*$" "" code "${code}")
    string(STRIP "${code}" code)
    if(code MATCHES "${MODULE_STATE_INCLUDE}")
      string(APPEND problems "${rel}: includes the module state: ${code}\n")
      math(EXPR problemCount "${problemCount} + 1")
    elseif(code MATCHES "${MODULE_NAME}")
      string(APPEND problems "${rel}: takes the whole module: ${code}\n")
      math(EXPR problemCount "${problemCount} + 1")
    endif()
  endforeach()
endforeach()

if(problemCount GREATER 0)
  message("${problems}")
  message(FATAL_ERROR "${problemCount} use(s) of the whole module in fmcore/nav")
endif()
message(STATUS "fmcore/nav takes only its parts")
