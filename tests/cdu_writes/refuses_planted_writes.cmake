# Runs the page and scratchpad check on planted_tree/ and compares its report
# with the writes planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(page "assigns the page id")
set(pad "writes the scratchpad")
set(read "reads the page id")
set(expected
  "fmcore/route/sets_page.cpp:5: ${page}"
  "fmcore/route/sets_page.cpp:6: ${page}"
  "fmcore/route/sets_page.cpp:7: ${page}"
  "fmcore/route/sets_page.cpp:8: takes the page id's address"
  "fmcore/route/sets_page.cpp:9: ${read}"
  "fmcore/guidance/reads_page.cpp:5: ${read}"
  "fmcore/guidance/reads_page.cpp:6: ${read}"
  "fmcore/guidance/writes_scratchpad.cpp:9: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:10: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:11: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:12: ${pad}"
  "fmcore/guidance/writes_scratchpad.cpp:13: ${pad}"
  "12 use(s) of the page id or write(s) of the scratchpad outside the CDU")
expect_report_lines("${report}" ${expected})

# Scratchpad reads, comments, declarations, longer names, the CDU, the module's
# reads of the page, the message service and the state file's restore are not
# reported; a write of the page is reported once, not as a read as well.
foreach(place "sets_page.cpp:10:" "reads_page.cpp:10:" "fmcore/module/main_tick.cpp" "writes_scratchpad.cpp:14:"
        "writes_scratchpad.cpp:15:"
        "fmcore/cdu/pages/" "scratchpad_messages.cpp" "module_fields.h" "state_file_content.cpp")
  string(FIND "${report}" "${place}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${place}, which is allowed:\n${report}")
  endif()
endforeach()
