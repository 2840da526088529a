# Runs the navigation parts check on planted_tree/ and compares its report with
# the uses planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(whole "takes the whole module")
set(expected
  "fmcore/nav/takes_module.cpp: includes the module state: #include \"fmcore/state/fmc_module_state.h\""
  "fmcore/nav/takes_module.cpp: ${whole}: void TakesModule(FmcModule& m) { m.fmcState.onGround = 1"
  "fmcore/nav/takes_module.cpp: ${whole}: int ReadsModule(const FmcModule &m) { return m.fmcState.onGround"
  "fmcore/nav/procedures/forward_declares.h: ${whole}: struct FmcModule"
  "4 use(s) of the whole module in fmcore/nav")
expect_report_lines("${report}" ${expected})

# Comments, other names and the layers above are not reported.
foreach(place "comment" "FmcModuleLike" "TakesParts" "tick_states" "fmcore/route/")
  string(FIND "${report}" "${place}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${place}, which is allowed:\n${report}")
  endif()
endforeach()
