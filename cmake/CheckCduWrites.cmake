# Checks that only the CDU changes the page shown and the scratchpad:
#   cmake -DAV_SOURCE_DIR=<tree> -P cmake/CheckCduWrites.cmake
# Fails (and names each file and line) when a source or header of fmcore/
# outside fmcore/cdu/
#   - assigns PageId (=, a compound assignment, ++ or --) or takes its address;
#   - writes the scratchpad's buffers: assigns scratchpadLength or an element of
#     Scratchpad or savedScratchpad, or hands one of them as the destination
#     (first argument) to memset, memcpy, memmove, strcpy, strncpy, strcat,
#     strncat, sprintf, snprintf or a fixedtext Copy/Format or Zero;
#   - outside fmcore/module/ as well, reads PageId: the layers below the CDU
#     are handed the page shown as an argument.
# Below the CDU, the entry handlers return the page to show (EntryResult) and
# the scratchpad is written through the one message service. Allowed besides
# fmcore/cdu/: the message service (fmcore/state/scratchpad_messages.cpp) for the
# scratchpad, the FMC state file's restore (state_file_content.cpp) for both,
# and the pointer table that hands both to the other modules (fmc_module.cpp,
# which only takes their addresses). Comments are not read.
cmake_minimum_required(VERSION 3.25)

if(NOT AV_SOURCE_DIR)
  message(FATAL_ERROR "CheckCduWrites: set AV_SOURCE_DIR to the source tree")
endif()
get_filename_component(AV_SOURCE_DIR "${AV_SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(POINTER_TABLE fmcore/module/fmc_module.cpp)
set(SCRATCHPAD_WRITERS fmcore/state/scratchpad_messages.cpp fmcore/module/state_file/state_file_content.cpp
    ${POINTER_TABLE})
set(PAGE_WRITERS fmcore/module/state_file/state_file_content.cpp)
# Besides the CDU, the module knows the page shown and hands it down.
set(PAGE_READERS "^fmcore/module/")

# A name that is not part of a longer one, and what may stand before a member.
set(B "(^|[^A-Za-z0-9_])")
set(OWNER "([A-Za-z_][A-Za-z0-9_]*(\\.|->)|\\(\\*?[A-Za-z_][A-Za-z0-9_]*\\)(\\.|->))*")
set(ASSIGN "[ \t]*(=[^=]|=$|\\+=|-=|\\*=|/=|\\|=|&=|\\^=|<<=|>>=|\\+\\+|--)")
set(BUFFERS "(Scratchpad|savedScratchpad)")
set(WRITERS "(memset|memcpy|memmove|strcpy|strncpy|strcat|strncat|sprintf|snprintf|Copy|Format|Zero)")

av_check_sources(fmcore "^fmcore/cdu/" sources)
list(LENGTH sources fileCount)
foreach(rel IN LISTS sources)
  av_source_lines("${AV_SOURCE_DIR}/${rel}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(NOT code MATCHES "PageId|Scratchpad|scratchpadLength")
      continue()
    endif()
    # A declaration with its initializer ("int32_t PageId = ...") writes nothing.
    if(code MATCHES "^[ \t]*[A-Za-z_][A-Za-z0-9_:<>]*[ \t]+(PageId|scratchpadLength)[ \t]*=")
      continue()
    endif()
    set(pageWritten FALSE)
    if(NOT rel IN_LIST PAGE_WRITERS)
      if(code MATCHES "${B}PageId${ASSIGN}" OR code MATCHES "(\\+\\+|--)[ \t]*${OWNER}PageId([^A-Za-z0-9_]|$)")
        av_report("${rel}" ${number} "assigns the page id: only fmcore/cdu/ changes the page (return an EntryResult)")
        set(pageWritten TRUE)
      endif()
    endif()
    if(NOT rel IN_LIST POINTER_TABLE AND code MATCHES "(^|[^&])&[ \t]*${OWNER}PageId([^A-Za-z0-9_]|$)")
      av_report("${rel}" ${number} "takes the page id's address: only fmcore/cdu/ changes the page")
      set(pageWritten TRUE)
    endif()
    if(NOT pageWritten AND NOT rel MATCHES "${PAGE_READERS}" AND code MATCHES "${B}PageId([^A-Za-z0-9_]|$)")
      av_report("${rel}" ${number} "reads the page id: below the CDU and the module, take the page shown as an argument")
    endif()
    if(NOT rel IN_LIST SCRATCHPAD_WRITERS)
      if(code MATCHES "${B}scratchpadLength${ASSIGN}" OR
         code MATCHES "${B}${BUFFERS}[ \t]*@LB@[^@]*@RB@${ASSIGN}" OR
         code MATCHES "${B}${WRITERS}[ \t]*\\([ \t]*&?[ \t]*${OWNER}${BUFFERS}([^A-Za-z0-9_@]|$)")
        av_report("${rel}" ${number}
               "writes the scratchpad: only fmcore/cdu/ and the message service (state/scratchpad_messages) do")
      endif()
    endif()
  endforeach()
endforeach()

if(problemCount GREATER 0)
  message("${problems}")
  message(FATAL_ERROR "${problemCount} use(s) of the page id or write(s) of the scratchpad outside the CDU")
endif()
message(STATUS "Page id and scratchpad: ${fileCount} files below the CDU, none writes them and only the module reads the page id")
