# Runs the guidance outputs check on planted_tree/ and compares its report with
# the writes planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(file "fmcore/guidance/writes_systems.cpp")
set(expected
  "${file}:9: writes the systems record's lnavValid"
  "${file}:11: writes the systems record's vnavPhaseCode"
  "${file}:12: writes the systems record's commandedSpeed"
  "${file}:13: writes the systems record's verticalDeviation"
  "${file}:14: writes the systems record's nearestAirports"
  "${file}:15: writes the systems record's nearestAirports"
  "${file}:16: writes the systems record's vnavRecalcRequest"
  "fmcore/cdu/pages/vnav_page.cpp:7: writes the systems record's todDistance"
  "8 write(s) of guidance outputs outside fmcore/module/")
expect_report_lines("${report}" ${expected})

# Writes of the outputs, reads, comments, the module's publication, the VNAV
# page's recalculation request and fields the guidance does not publish are not
# reported.
foreach(place "${file}:18:" "${file}:19:" "${file}:20:" "${file}:22:" "${file}:25:" "vnav_page.cpp:6:"
        "publishes.cpp" "other_fields.cpp")
  string(FIND "${report}" "${place}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${place}, which is allowed:\n${report}")
  endif()
endforeach()
