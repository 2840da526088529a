# Runs the navigation parts check on planted_tree/ and compares its report with
# the uses planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(expected
  "fmcore/nav/takes_module.cpp:2: includes the module state"
  "fmcore/nav/takes_module.cpp:5: takes the whole module"
  "fmcore/nav/takes_module.cpp:6: takes the whole module"
  "fmcore/nav/procedures/forward_declares.h:3: takes the whole module"
  "4 use(s) of the whole module in fmcore/nav")
expect_report_lines("${report}" ${expected})

# Comments, other names and the layers above are not reported.
foreach(place "takes_module.cpp:3:" "takes_module.cpp:7:" "takes_module.cpp:8:" "takes_module.cpp:9:"
        "takes_module.cpp:10:" "takes_module.cpp:11:" "fmcore/route/")
  string(FIND "${report}" "${place}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${place}, which is allowed:\n${report}")
  endif()
endforeach()
