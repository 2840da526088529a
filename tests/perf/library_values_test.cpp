// The performance library's documented values, one row per value.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/acsys/performance_model.h"
#include "common/perf/mach_table.h"
#include "common/perf/n1_limits.h"
#include "common/perf/speed_conversions.h"
#include "common/perf/takeoff_stab_trim.h"
#include "common/systems/systems_record.h"

namespace {

// Inputs shared by the drag and climb-derate rows. Members not set in the constructor stay zero
// from the memsets, so a row's result depends on the few values written there.
struct Fixtures {
  PerformanceModel model;
  SystemsRecord derate1;
  SystemsRecord derate1WashOut;
  SystemsRecord derate1HighWashOut;
  SystemsRecord derate2;

  Fixtures() {
    std::memset(&model, 0, sizeof model);
    model.cdZeroLift = 0.02;
    // With 20 and 60 in neighbouring entries, the row at Mach 0.3 expects their mean, 40, divided
    // by 2048 and added to cdZeroLift: 0.01953 + 0.02 = 0.03953. At Mach 4.0 just the 0.02 is
    // expected.
    model.machDragTable[1] = 20;
    model.machDragTable[2] = 60;
    // The loop gives all four records derate 1, so the option bits and the second derate must be
    // written after it or the memset would wipe them.
    for (SystemsRecord* s : {&derate1, &derate1WashOut, &derate1HighWashOut, &derate2}) {
      std::memset(s, 0, sizeof *s);
      s->derate = 1;
    }
    // Bit 5 makes the derate fade with height: the rows expect half the cut at 11000 ft (0.982 in
    // place of 0.964) and none at 12000 ft.
    derate1WashOut.optionBits = 1u << 5;
    // With bit 6 added the fade lies higher: half the cut, 0.982, is still expected at 20000 ft.
    derate1HighWashOut.optionBits = (1u << 5) | (1u << 6);
    // Derate 2 doubles the cut of derate 1: 2 x 0.036 = 0.072, hence the factor 0.928.
    derate2.derate = 2;
  }
};

// Built on the first call and kept until the program ends, so the pointers the rows pass stay
// valid.
const Fixtures& F() {
  static const Fixtures f;
  return f;
}

// The call under test is held as a function and runs inside the test, while expected is worked out
// when the table is built. The name becomes part of the test name, so it must be unique and use
// only letters, digits and underscores.
struct Case {
  std::string name;
  std::function<double()> value;
  double expected;
  double tolerance;
};

// Climb limit at 11000 ft, 0 C without derate: rows 15000/10000 at 0.8, column 0 C.
constexpr double kClimb11000 = 102.6 + 0.8 * (101.1 - 102.6);

// The derate rows scale kClimb11000, which is 102.6 - 0.8 x 1.5 = 101.4; derate 1 therefore
// expects 101.4 x 0.964 = 97.7496.
const Case kCases[] = {
    {"PressureRatioSeaLevel", [] { return PressureRatio(0); }, 1.0, 1e-12},
    {"PressureRatioTropopause", [] { return PressureRatio(36089.24); }, 0.22336, 5e-6},
    {"PressureRatioJustAboveTropopause",
     [] { return PressureRatio(36089.25) / PressureRatio(36089.24); }, 1.0, 1e-6},
    {"MachToCasHalf", [] { return MachToCas(0.5, 1); }, 330.74, 0.005},
    {"CasToMachInvertsMachToCasAtAltitude",
     [] { return CasToMach(MachToCas(0.82, PressureRatio(35000)), PressureRatio(35000)); }, 0.82, 1e-6},
    // 1479.111 is a0 x sqrt(5) rounded, so the pair inverts to about 1e-4 kt.
    {"MachToCasInvertsCasToMach", [] { return MachToCas(CasToMach(280, 0.5), 0.5); }, 280, 1e-4},
    {"CasToTasSeaLevel", [] { return CasToTas(250, 1, 1); }, 250, 0.001},
    {"TasToMachSeaLevel", [] { return TasToMach(661.4786, 1); }, 1.0, 1e-12},
    {"StabTrimLightest", [] { return TakeoffStabTrim(7, 200); }, 3.6, 1e-9},
    {"StabTrimBetweenLines", [] { return TakeoffStabTrim(7, 220); }, 4.1, 1e-9},
    {"StabTrimAboveHeaviest", [] { return TakeoffStabTrim(17, 450); }, 6.1, 1e-9},
    {"StabTrimOnListedWeight", [] { return TakeoffStabTrim(12, 320); }, 6.9 - 0.2033 * 5, 1e-9},
    {"DragCoefficientHalfway", [] { return DragCoefficient(0.3, &F().model); }, 40.0 / 2048 + 0.02, 1e-12},
    {"DragCoefficientAboveTable", [] { return DragCoefficient(4.0, &F().model); }, 0.02, 1e-12},
    {"TakeoffLimitBelowLowestRow", [] { return TakeoffN1Limit(500, 15, 0, 0, 1, 1); }, 107.6, 1e-9},
    {"TakeoffLimitBleedsOff", [] { return TakeoffN1Limit(500, 15, 0, 0, 0, 0); }, 107.9, 1e-9},
    {"TakeoffLimitOneBleedOff", [] { return TakeoffN1Limit(500, 15, 0, 0, 1, 0); }, 107.75, 1e-9},
    {"TakeoffLimitEngineAntiIce", [] { return TakeoffN1Limit(1000, 20, 0, 1, 1, 1); }, 108.1, 1e-9},
    {"TakeoffLimitAboveTopRow", [] { return TakeoffN1Limit(12000, 0, 0, 0, 1, 1); }, 110.2, 1e-9},
    {"TakeoffLimitBelowFirstColumn", [] { return TakeoffN1Limit(9000, -60, 0, 0, 1, 1); }, 102.2, 1e-9},
    {"TakeoffLimitBetweenRows", [] { return TakeoffN1Limit(4500, 0, 0, 0, 1, 1); }, (106.9 + 107.7) / 2, 1e-9},
    {"ContinuousLimitAddsOne", [] { return ContinuousN1Limit(43000, -40, 0, 0, 1, 1); }, 103.2, 1e-9},
    {"ContinuousLimitAntiIce", [] { return ContinuousN1Limit(5000, 30, 1, 1, 1, 1); }, 106 - 1.2 + 1, 1e-9},
    {"ClimbLimitNoDerate", [] { return ClimbN1Limit(11000, 0, 0, 0, 1, 1, nullptr); }, kClimb11000, 1e-9},
    {"ClimbLimitWingAntiIce", [] { return ClimbN1Limit(40000, -50, 1, 0, 1, 1, nullptr); }, 99.6, 1e-9},
    {"ClimbDerateOneFullCut",
     [] { return ClimbN1Limit(11000, 0, 0, 0, 1, 1, &F().derate1); }, kClimb11000 * 0.964, 1e-9},
    {"ClimbDerateWashOut",
     [] { return ClimbN1Limit(11000, 0, 0, 0, 1, 1, &F().derate1WashOut); }, kClimb11000 * 0.982, 1e-9},
    {"ClimbDerateWashedOutAtTop",
     [] { return ClimbN1Limit(12000, 0, 0, 0, 1, 1, &F().derate1WashOut); },
     ClimbN1Limit(12000, 0, 0, 0, 1, 1, nullptr), 1e-12},
    {"ClimbDerateHighWashOut",
     [] { return ClimbN1Limit(20000, 0, 0, 0, 1, 1, &F().derate1HighWashOut); }, 105 * 0.982, 1e-9},
    {"ClimbDerateTwoDoubles",
     [] { return ClimbN1Limit(11000, 0, 0, 0, 1, 1, &F().derate2); }, kClimb11000 * 0.928, 1e-9},
};

class LibraryValues : public ::testing::TestWithParam<Case> {};

// An absolute tolerance is set per row, since some expected values are exact table entries and
// others are rounded figures.
TEST_P(LibraryValues, MatchesDocumentedValue) {
  EXPECT_NEAR(GetParam().value(), GetParam().expected, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Documented, LibraryValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
