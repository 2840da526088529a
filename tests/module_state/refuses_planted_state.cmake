# Runs the state check on planted_tree/ and compares its report with the state
# planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(expected
  "fmcore/state/planted.cpp:10: file-scope mutable variable: int32_t g_hidden"
  "fmcore/state/planted.cpp:11: file-scope mutable variable: const char* g_pointerToConst"
  "fmcore/state/planted.cpp:17: file-scope mutable variable: Counter g_counter"
  "fmcore/state/planted.cpp:22: function-local static: static int32_t calls"
  "fmcore/state/planted.cpp:26: function-local static: static int32_t inLambda"
  "fmcore/state/planted.cpp:33: static data member: static int32_t shared"
  "fmcore/state/planted.cpp:37: function-local static: static int32_t seen"
  "fmcore/state/planted.h:6: file-scope mutable variable: inline int32_t g_inlineCounter"
  "8 piece(s) of state outside the module state")
expect_report_lines("${report}" ${expected})

# Constants, declarations, types and the gauge tables are not reported.
foreach(name kLimit kName Twice g_header g_mouse kStep kText kSize Size kInlineLimit g_declaredElsewhere Holder)
  string(REGEX MATCH "[^A-Za-z0-9_]${name}[^A-Za-z0-9_]" found "${report}")
  if(found)
    message(FATAL_ERROR "the report names ${name}, which is allowed:\n${report}")
  endif()
endforeach()
