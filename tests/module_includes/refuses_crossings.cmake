# Runs the include check on crossing_tree/ and compares its report with the
# crossings planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(expected
  "fmcore/state/host_in_state.h:4: includes \"host/win/windows.h\": fmcore/state takes no host header"
  "fmcore/nav/reaches_up.cpp:4: includes \"fmcore/cdu/page_rebuild.h\": layer nav reaches up to layer cdu"
  "fmcore/nav/reaches_up.cpp:5: includes \"../route/leg_editing/leg_creation.h\": layer nav reaches up to layer route"
  "fmcore/nav/reaches_up.cpp:6: includes \"fmcore/core/route_model.h\": fmcore has no such layer"
  "fmcore/outside_layers.cpp: a file of fmcore outside its layers"
  "acsys/engines/reaches_out.cpp:4: includes \"fmcore/state/fmc_module_state.h\": acsys may include only"
  "acsys/engines/reaches_out.cpp:5: includes \"peers/systems/systems_module.h\": acsys may include only"
  "acsys/engines/reaches_out.cpp:6: includes \"host/sim/simulator.h\": acsys may include only"
  "acsys/engines/reaches_out.cpp:7: includes \"simhost/scenario.h\": acsys may include only"
  "host/sim/reaches_up.cpp:4: includes \"peers/systems/systems_peer.h\": host/ includes only host/"
  "host/sim/reaches_up.cpp:5: includes \"simhost/scenario.h\": host/ includes only host/"
  "host/sim/reaches_up.cpp:6: includes \"common/systems/systems_block.h\": host/ includes only host/"
  "12 include(s) cross a module's or a layer's bounds")
expect_report_lines("${report}" ${expected})

# Allowed includes are not reported.
foreach(file fmcore/route/reaches_down.cpp setupdesk/core/uses_host.cpp)
  string(FIND "${report}" "${file}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${file}, whose includes are allowed:\n${report}")
  endif()
endforeach()
