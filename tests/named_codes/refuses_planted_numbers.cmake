# Runs the named-codes check on planted_tree/ and compares its report with the
# numbers planted there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckReport.cmake)
run_check_on_planted_tree()

set(expected
  "acsys/thrust/planted_modes.cpp:3: bare mode code: if (af.autothrottleMode < 2 || af.autothrottleMode == 9) return;"
  "acsys/thrust/planted_modes.cpp:4: bare mode code: s.pitchSubmode = 1;"
  "acsys/thrust/planted_modes.cpp:5: bare mode code: if (af->rollModeArmed != 3)"
  "acsys/thrust/planted_modes.cpp:6: bare mode code: const bool align = irs.irsMode[i] == 4;"
  "adiview/fma/planted_defaults.h:5: bare mode code: int32_t autothrottle = 0, tcasMode = 1;"
  "fmcore/guidance/planted_phase.cpp:3: bare mode code: s.vnavPhaseCode=2;"
  "hsiview/map/planted_tokens.cpp:4: token by number: double Bank(const EhsiFrameInputs& in) { return in.tokens[79]; }"
  "hsiview/map/planted_tokens.cpp:5: token by number: double Ticks() { return ReadToken(static_cast<GAUGE_TOKEN>(1)); }"
  "hsiview/map/planted_tokens.cpp:6: token by number: double Deviation() { return ReadToken(40); }"
  "hsiview/map/planted_tokens.cpp:7: token by number: int32_t Frequency() { return ReadIntToken(24); }"
  "hsiview/map/planted_tokens.cpp:11: token by number: double Pressure() { return ReadSimVariable(41); }"
  "hsiview/map/planted_tokens.cpp:12: token by number: constexpr GAUGE_TOKEN kBeaconToken = 368;"
  "tests/fmcore_cdu/planted_token_sets.cpp:3: token by number: panel_.SetToken(303, 1000);"
  "tests/fmcore_cdu/planted_token_sets.cpp:4: token by number: cdu.Sim().SetToken( 306, 10);"
  "tests/fmcore_cdu/planted_token_sets.cpp:5: token by number: EXPECT_EQ(sim_.Token(static_cast<GAUGE_TOKEN>(74)), 1000.0);"
  "tests/fmcore_cdu/planted_token_sets.cpp:10: token by number: tokens_[60] = 1.0;"
  "bench/acsys/planted_bench.cpp:3: token by number: g_tokens[1] = tick;"
  "17 bare token number(s) or mode code(s)")
expect_report_lines("${report}" ${expected})

# Named reads and codes, comments and zero defaults are not reported; nor are the
# mode codes of tests and benchmarks, nor a planted tree of another check.
foreach(place "planted_tokens.cpp:8" "planted_tokens.cpp:9" "planted_tokens.cpp:10" "planted_modes.cpp:7"
              "planted_modes.cpp:8" "planted_defaults.h:3" "planted_defaults.h:4" "planted_phase.cpp:4"
              "planted_token_sets.cpp:6" "planted_token_sets.cpp:7" "planted_token_sets.cpp:8"
              "planted_token_sets.cpp:9" "planted_bench.cpp:4" "planted_bench.cpp:5"
              "planted_for_another_check.cpp")
  string(FIND "${report}" "${place}:" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the report names ${place}, which is allowed:\n${report}")
  endif()
endforeach()
