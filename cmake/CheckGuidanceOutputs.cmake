# Checks that the guidance outputs reach the systems record in one place:
#   cmake -DAV_SOURCE_DIR=<tree> -P cmake/CheckGuidanceOutputs.cmake
# The guidance cycle fills a GuidanceOutputs (fmcore/guidance/guidance_outputs.h)
# and fmcore/module/ publishes it into the systems record when the cycle ends.
# Fails (and names each file and line) when a source or header of fmcore/
# outside fmcore/module/ writes one of those fields of the systems record:
#   - through the module's pointer (`systems->` or `systems_->`, whatever owns
#     it, or `(*...systems)`), or through a name the file declares as a
#     SystemsRecord reference or pointer that is not const;
#   - by an assignment (=, a compound assignment, ++ or --; of the field, an
#     element or a member of it), by taking its address, or by handing it as
#     the destination (first argument) to memset, memcpy or memmove.
# The guidance writes its outputs instead, and reads back from them what an
# earlier step of the cycle wrote.
# Allowed besides fmcore/module/: the VNAV page (fmcore/cdu/pages/vnav_page.cpp)
# raises the crew's recalculation request (vnavRecalcRequest), which the cycle
# takes. Comments are not read.
cmake_minimum_required(VERSION 3.25)

if(NOT AV_SOURCE_DIR)
  message(FATAL_ERROR "CheckGuidanceOutputs: set AV_SOURCE_DIR to the source tree")
endif()
get_filename_component(AV_SOURCE_DIR "${AV_SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(FIELDS "(lnavStatus|lnavCourse|constraintAltitude|lnavValid|vnavTargetSpeed|commandedSpeed|vnavTargetAltitude|vnavVerticalSpeed|verticalDeviation|vnavRecalcRequest|todDistance|vnavPhaseCode|autothrottleSubmode|pitchSubmode|currentPathAngle|descentPathAngle|requiredPathAngle|verticalBearing|requiredVerticalSpeed|nearestAirports)")
set(RECALC_REQUESTERS fmcore/cdu/pages/vnav_page.cpp)

# What follows a written field before the write (an element, a member of it).
set(AFTER "(@LB@[^@]*@RB@|\\.[A-Za-z_][A-Za-z0-9_]*)*")
set(ASSIGN "[ \t]*(=[^=]|=$|\\+=|-=|\\*=|/=|\\|=|&=|\\^=|<<=|>>=|\\+\\+|--)")
set(OWNER "[A-Za-z0-9_.>-]*@SYS@")
# The writes, on a line where each name of the systems record stands as @SYS@:
# an assignment, ++ or -- before it, its address (not a logical and), and the
# destination of a memory writer.
set(WRITES
  "@SYS@${FIELDS}${AFTER}${ASSIGN}"
  "(\\+\\+|--)[ \t]*${OWNER}${FIELDS}"
  "(^|[^&A-Za-z0-9_)])&[ \t]*${OWNER}${FIELDS}"
  "(memset|memcpy|memmove)[ \t]*\\([ \t]*&?[ \t]*${OWNER}${FIELDS}")

av_check_sources(fmcore "^fmcore/module/" sources)
list(LENGTH sources fileCount)
foreach(rel IN LISTS sources)
  av_source_lines("${AV_SOURCE_DIR}/${rel}" lines)

  # The names this file gives the systems record with write access: each is
  # written @SYS@ in the line before the writes are sought.
  set(aliases "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(REGEX MATCHALL "(const[ \t]+)?SystemsRecord[ \t]*[&*][ \t]*[A-Za-z_][A-Za-z0-9_]*" found "${code}")
    foreach(declaration IN LISTS found)
      if(NOT declaration MATCHES "^const")
        string(REGEX REPLACE ".*[&*][ \t]*" "" name "${declaration}")
        list(APPEND aliases "${name}")
      endif()
    endforeach()
  endforeach()

  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(NOT code MATCHES "${FIELDS}")
      continue()
    endif()
    string(REGEX REPLACE "\\(\\*[A-Za-z0-9_.>-]*systems_?\\)\\." "@SYS@" code "${code}")
    string(REGEX REPLACE "(^|[^A-Za-z0-9_])systems_?->" "\\1@SYS@" code "${code}")
    foreach(name IN LISTS aliases)
      string(REGEX REPLACE "(^|[^A-Za-z0-9_.>])${name}(\\.|->)" "\\1@SYS@" code "${code}")
    endforeach()
    set(field "")
    foreach(write IN LISTS WRITES)
      string(REGEX MATCH "${write}" written "${code}")
      if(NOT written STREQUAL "")
        string(REGEX MATCH "@SYS@${FIELDS}" written "${written}")
        string(REPLACE "@SYS@" "" field "${written}")
        break()
      endif()
    endforeach()
    if(field STREQUAL "")
      continue()
    endif()
    if(field STREQUAL "vnavRecalcRequest" AND rel IN_LIST RECALC_REQUESTERS)
      continue()
    endif()
    av_report("${rel}" ${number} "writes the systems record's ${field}: a guidance output, published only by fmcore/module/")
  endforeach()
endforeach()

if(problemCount GREATER 0)
  message("${problems}")
  message(FATAL_ERROR "${problemCount} write(s) of guidance outputs outside fmcore/module/")
endif()
message(STATUS "Guidance outputs: ${fileCount} files outside fmcore/module/, none writes them in the systems record")
