# Runs the page and scratchpad check on planted_tree/ and compares its report
# with the writes planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(page "assigns the page id")
set(pad "writes the scratchpad")
set(expected
  "fmcore/route/sets_page.cpp:5: ${page}"
  "fmcore/route/sets_page.cpp:6: ${page}"
  "fmcore/route/sets_page.cpp:7: ${page}"
  "fmcore/route/sets_page.cpp:8: takes the page id's address"
  "fmcore/guidance/writes_scratchpad.cpp:9: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:10: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:11: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:12: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:13: ${pad}"
  "9 write(s) of the page id or the scratchpad outside the CDU")
expect_report_lines("${report}" ${expected})

# Reads, comments, declarations, the CDU, the message service and the state
# file's restore are not reported.
foreach(place "sets_page.cpp:9:" "sets_page.cpp:10:" "writes_scratchpad.cpp:14:" "writes_scratchpad.cpp:15:"
        "fmcore/cdu/pages/" "scratchpad_messages.cpp" "module_fields.h" "state_file_content.cpp")
  string(FIND "${report}" "${place}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${place}, which is allowed:\n${report}")
  endif()
endforeach()
