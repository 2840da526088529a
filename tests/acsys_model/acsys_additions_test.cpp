// The go-around and cruise limits and the coefficient lookups that acsys adds to the
// performance library.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "acsys/perf/aero_coefficients.h"
#include "acsys/perf/go_around_cruise_limits.h"
#include "common/acsys/performance_model.h"
#include "common/geo/angle_units.h"

namespace {

// Lift curve peaking at 0.26 rad, a Mach factor falling above Mach 0.8, a moment
// term linear in alpha and a pressure table doubling from q 100 to q 300.
PerformanceModel AeroModel() {
  // Zeroing the whole struct leaves the tables not filled below empty and the other coefficients
  // 0, so the expected values rest only on the numbers given here.
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  // The count is also the write index and isn't checked against the array size, so a list must fit
  // in points.
  auto set = [](PerformancePointList& l, std::initializer_list<PerformancePoint> pts) {
    l.count = 0;
    for (const auto& p : pts) l.points[l.count++] = p;
  };
  set(m.liftCurveTable, {{-0.2, -0.85}, {-0.1, -0.3}, {0.0, 0.25}, {0.1, 0.8}, {0.26, 1.52}, {0.3, 1.45}, {0.4, 1.1}});
  set(m.liftMachTable, {{0.5, 1.0}, {0.8, 1.0}, {1.0, 0.8}});
  set(m.momentAlphaTable, {{-0.3, 0.3}, {0.3, -0.3}});
  set(m.pressureTable, {{100, 1.0}, {300, 2.0}});
  // Products of coefficient and limit are round numbers: full flaps (handle 16384) add 2.0 * 0.5 =
  // 1.0 to lift and full spoilers take off 0.8. At zero alpha that gives 0.25 + 1.0 - 0.8 = 0.45.
  m.clFlaps = 2.0;
  m.flapLimit = 0.5;
  m.clSpoilers = -1.0;
  m.spoilerLimit = 0.8;
  m.aspectRatio = 8.0;
  m.oswaldEfficiency = 0.85;
  m.cdZeroLift = 0.02;
  // Entries lie 0.2 Mach apart, so Mach 0.3 is halfway between entries 1 and 2 and gives 200 /
  // 2048 on top of cdZeroLift. Mach 3.5 is past the last entry and leaves cdZeroLift alone.
  m.machMomentTable[1] = 100;
  m.machMomentTable[2] = 300;
  // Half flaps give 0.0512, which cancels full spoilers. The combined moment case is then 0.02 +
  // 0.2048 - 0.1 = 0.1248.
  m.cmSpoilers = -0.0512;
  m.cmFlaps = 0.1024;
  m.cmGear = 0.2048;
  return m;
}

// Built on the first call and kept until the program ends, so the cases can pass its address to
// the library.
const PerformanceModel& Aero() {
  static const PerformanceModel m = AeroModel();
  return m;
}

// The value is a callable so that the library runs inside the test, not while the static table is
// being built.
struct Case {
  std::string name;
  std::function<double()> value;
  double expected;
  double tolerance;
};

// Inputs outside a table take its nearest edge, and those between entries are interpolated. Cruise
// at 36000 ft and -15 averages to 101.9 and 101.95 along one axis, then halfway along the other to
// 101.925. The inverse lift lookup stays between -0.1 and 0.26 rad, where the curve rises and each
// lift has one angle. The pressure table divides: at q 200 the factor is 1.5, so 6.0 becomes 4.0.
const Case kCases[] = {
    {"GoAroundBelowLowestRow", [] { return GoAroundN1Limit(500, 15, 0, 0, 1, 1); }, 107.1, 1e-9},
    {"GoAroundBleedsOff", [] { return GoAroundN1Limit(500, 15, 0, 0, 0, 0); }, 107.4, 1e-9},
    {"GoAroundAboveTopRowAndColdest", [] { return GoAroundN1Limit(12000, -60, 0, 0, 1, 1); }, 101.8, 1e-9},
    {"GoAroundWingAntiIce", [] { return GoAroundN1Limit(1000, 50, 1, 0, 1, 1); }, 106.7, 1e-9},
    {"CruiseAboveTopRow", [] { return CruiseN1Limit(45000, -10, 0, 0, 1, 1); }, 101.2, 1e-9},
    {"CruiseBelowLowestRow", [] { return CruiseN1Limit(5000, 20, 0, 0, 1, 1); }, 99.0, 1e-9},
    {"CruiseEngineAntiIce", [] { return CruiseN1Limit(43000, -40, 0, 1, 1, 1); }, 96.0, 1e-9},
    {"CruiseBetweenRowsAndColumns", [] { return CruiseN1Limit(36000, -15, 0, 0, 1, 1); },
     (102.4 + 101.4) / 2 + ((102.4 + 101.5) / 2 - (102.4 + 101.4) / 2) * 0.5, 1e-9},
    {"TasFromMachSeaLevel", [] { return TasFromMach(1.0, 1.0); }, 661.4786, 1e-9},
    {"TasFromMachCold", [] { return TasFromMach(0.5, 0.81); }, 0.9 * 0.5 * 661.4786, 1e-9},
    {"LiftBeyondLastPoint", [] { return LiftCoefficient(nullptr, 0.6, 0, 0, 0, &Aero()); }, 1.1, 1e-12},
    {"LiftBetweenPoints", [] { return LiftCoefficient(nullptr, 0.05, 0.3, 0, 0, &Aero()); }, 0.525, 1e-12},
    {"LiftWithFullFlapsAndSpoilers",
     [] { return LiftCoefficient(nullptr, 0.0, 0, 16384, 16384, &Aero()); }, 0.25 + 1.0 - 0.8, 1e-12},
    {"LiftMachFactorAboveLastMach", [] { return LiftCoefficient(nullptr, 0.1, 1.2, 0, 0, &Aero()); }, 0.8 * 0.8, 1e-12},
    {"LiftMachFactorBetween", [] { return LiftCoefficient(nullptr, 0.1, 0.9, 0, 0, &Aero()); }, 0.8 * 0.9, 1e-12},
    {"InducedDragOfFlapLift",
     [] {
       // Starting from -1 shows that the output is really written. Half flaps raise the lift used
       // to 0.75, while the full spoilers don't count, giving about 0.0263.
       double cdi = -1;
       LiftCoefficient(&cdi, 0.0, 0, 16384, 8192, &Aero());
       return cdi;
     },
     (0.25 + 0.5) * (0.25 + 0.5) / (8.0 * geo::kPiTo9Places * 0.85), 1e-12},
    {"AngleForLiftAbovePeak", [] { return AngleOfAttackForLift(nullptr, 1.6, 0, 0, 0, &Aero()); }, 0.26, 1e-12},
    {"AngleForLiftBelowLowPoint", [] { return AngleOfAttackForLift(nullptr, -0.5, 0, 0, 0, &Aero()); }, -0.1, 1e-12},
    {"AngleForLiftOnCurve", [] { return AngleOfAttackForLift(nullptr, 0.525, 0, 0, 0, &Aero()); }, 0.05, 1e-12},
    {"AngleForLiftUndoesMachAndFlaps",
     [] { return AngleOfAttackForLift(nullptr, LiftCoefficient(nullptr, 0.18, 0.9, 0, 8192, &Aero()), 0.9, 0, 8192, &Aero()); },
     0.18, 1e-12},
    {"SecondMachHalfway", [] { return SecondMachCoefficient(0.3, &Aero()); }, 200.0 / 2048 + 0.02, 1e-12},
    {"SecondMachAboveTable", [] { return SecondMachCoefficient(3.5, &Aero()); }, 0.02, 1e-12},
    {"MomentAddsHandlesAndAlphaTerm",
     [] { return MomentCoefficient(0.1, 3.5, 16384, 8192, 16384, &Aero()); },
     0.02 + (-0.0512 + 0.0512 + 0.2048) + (-0.1), 1e-12},
    {"PressureScaleBetweenKeys", [] { return ScaleByPressureTable(6.0, 200, &Aero()); }, 4.0, 1e-12},
    {"PressureScaleBelowFirstKey", [] { return ScaleByPressureTable(6.0, 0, &Aero()); }, 6.0, 1e-12},
};

class AcsysAdditions : public ::testing::TestWithParam<Case> {};

TEST_P(AcsysAdditions, MatchValue) {
  EXPECT_NEAR(GetParam().value(), GetParam().expected, GetParam().tolerance);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Values, AcsysAdditions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
