// A cap ahead that the plan levels at, beyond where VNAV's own measure of the
// climb from here ends: VNAV reads the climb with leg 1's wind, the plan
// without, and the two disagree by miles in a strong wind (KSEA-KPDX at FL160
// with OLM AT 11000 38 nm out, into a 40-50 kt wind: at 10007 ft, the speed
// restriction left behind, VNAV's target went from 11000 to FL160 while the
// plan still levelled at OLM; it came back at 11732 ft and OLM was crossed
// there, with no descent planned). VNAV levels at every cap before the T/C
// the plan publishes.
#include <gtest/gtest.h>

#include <string>

#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct CapCase {
  const char* name;
  int32_t weight;     // thousand lb
  int32_t cruise;     // ft
  int16_t kind;       // the cap's kind
  int32_t cap;        // ft
  int32_t headwind;   // kt, from the north at every level
};

// The plan reads no wind in the climb; VNAV reads leg 1's: into these winds
// VNAV's climb ends miles before the plan's.
const CapCase kCapCases[] = {
    {"At_Heavy_Fl160", 380, 16000, ALT_AT, 11000, 70},
    {"Below_Mid_Fl170", 320, 17000, ALT_BELOW, 11000, 70},
    {"At_Light_Fl200", 260, 20000, ALT_AT, 11000, 50},
};

class ClimbCapThePlanLevelsAt : public VerticalGuidanceTest, public ::testing::WithParamInterface<CapCase> {
 protected:
  // North from the base point: CAP `capAt` nm out, NORB, FIN (AT 4000) and
  // the runway, every leg with the case's wind; CAP capped or not.
  void BuildRoute(double capAt, bool capped) {
    const CapCase& c = GetParam();
    ResetRoute();
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& cap = b.Leg("CAP", capAt, LEG_AIRWAY);
    if (capped) ConstrainAltitude(cap, c.kind, c.cap);
    b.Leg("NORB", 80.0, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("FIN", 15.0, LEG_APPROACH), ALT_AT, 4000);
    FinishAtRunway(b, Route(), "RW36", 8.0, "36");
    for (RouteLeg* leg = FirstLeg(Route().legs); leg != nullptr; leg = leg->next) {
      leg->winds[0] = LegWind{0, c.headwind, 360, -2000, 1};
      leg->winds[1] = LegWind{40000, c.headwind, 360, -2000, 1};
    }
  }
};

TEST_P(ClimbCapThePlanLevelsAt, VnavLevelsThereToo) {
  const CapCase& c = GetParam();
  PerfRecord& p = m_.perfAct;
  p.grossWeight = c.weight;
  p.zfw = c.weight - 60;
  p.climbCas = 320;
  p.climbMach = 0.78f;
  CruiseLevelSet(c.cruise, VNAV_CLIMB);
  const double altitude = 10050.0, cas = 320.0;
  // Where each measure of the climb to the cruise level ends, with no cap.
  BuildRoute(200.0, false);
  Step(0.0, altitude, cas);
  PredictRoute();
  const double planned = p.tocDistance;
  double vnavClimb = 0.0, time = 0.0, fuel = 0.0;
  IntegrateClimb(p, p.grossWeight, altitude, c.cruise, &vnavClimb, &time, &fuel, &systems_, FirstLeg(Route().legs),
                 &Route());
  ASSERT_GT(planned, vnavClimb + 2.0) << "the two measures of the climb disagree";
  // The cap between the two.
  const double capAt = (vnavClimb + planned) / 2.0;
  BuildRoute(capAt, true);
  PredictRoute();
  // The plan levels at the cap: its T/C lies past it.
  ASSERT_GT(p.tocDistance, capAt);
  for (int tick = 0; tick < 3; ++tick) {
    Step(0.0, altitude, cas);
    EXPECT_EQ(systems_.vnavTargetAltitude, c.cap) << "tick " << tick << ", VNAV's climb " << vnavClimb
                                                  << " nm, the plan's " << planned << " nm, the cap at " << capAt;
    EXPECT_EQ(std::string(p.climbConstraintFix), "CAP");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimbCapThePlanLevelsAt, ::testing::ValuesIn(kCapCases),
                         [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

}  // namespace
