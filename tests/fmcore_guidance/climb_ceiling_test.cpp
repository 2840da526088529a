// A crew's AT OR BELOW (or AT, or window) beyond where the climb to the cruise
// level would end, so near that the descent built back to it comes before the
// top of climb: the cruise level cannot be flown. The climb went on past the
// cap and came back down to it (KSEA-KPDX at FL170 with 13000B at OLM: 16278 ft,
// 3278 ft above the cap, FL170 never flown, nothing said). The FMC says so
// (UNABLE CRZ ALT, once for the level), plans the climb under the cap with its
// T/C before its T/D, and VNAV levels at the cap.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct CeilingCase {
  const char* name;
  int32_t weight;      // thousand lb
  int32_t cruise;      // ft
  double altitude;     // ft, the climb at the base point
  int16_t kind;        // the cap's kind
  int32_t cap;         // ft
  int32_t capAbove;    // ft, a window's floor
  double capAt;        // nm north of the base point
  int32_t capLeg;      // the kind of the cap's leg (the route's or an arrival's)
  bool unflyable;      // the descent to the cap comes before the T/C
};

// North from the base point (lat, lon): CAP (the crew's constraint, on a leg
// of `capLeg`'s kind), NORB, FIN (AT 4000) and runway 36.
void CapThenFinal(RouteRecord& route, double lat, double lon, double capNm, int32_t capLeg, double norbNm,
                  int16_t kind, int32_t cap, int32_t capAbove = 0) {
  RouteBuilder b(route, lat, lon, 0.0);
  ConstrainAltitude(b.Leg("CAP", capNm, capLeg), kind, cap, capAbove);
  b.Leg("NORB", norbNm, capLeg);
  ConstrainAltitude(b.Leg("FIN", 15.0, LEG_APPROACH), ALT_AT, 4000);
  FinishAtRunway(b, route, "RW36", 8.0, "36");
}

// From 12,000 ft the climb to FL170-FL200 ends 7-30 nm ahead; the cap lies
// past that, and the descent from the cruise level down to it would begin
// before the climb gets there. Set 120 nm ahead the cruise level is flown
// first: the cap is the descent's.
const CeilingCase kCeilingCases[] = {
    {"Below_Light_Fl170", 250, 17000, 12000.0, ALT_BELOW, 13000, 0, 12.0, LEG_AIRWAY, true},
    {"Below_Heavy_Fl200", 380, 20000, 12000.0, ALT_BELOW, 14000, 0, 35.0, LEG_AIRWAY, true},
    {"At_Mid_Fl170", 300, 17000, 12000.0, ALT_AT, 13000, 0, 20.0, LEG_AIRWAY, true},
    {"Window_Mid_Fl170", 300, 17000, 12000.0, ALT_WINDOW, 13000, 11000, 20.0, LEG_AIRWAY, true},
    {"Below_FarAhead_Fl170", 300, 17000, 12000.0, ALT_BELOW, 13000, 0, 120.0, LEG_AIRWAY, false},
    {"Below_OnArrival_Light_Fl170", 250, 17000, 12000.0, ALT_BELOW, 13000, 0, 12.0, LEG_STAR, true},
    {"At_OnArrival_Mid_Fl170", 300, 17000, 12000.0, ALT_AT, 13000, 0, 20.0, LEG_STAR, true},
    {"Below_OnArrival_FarAhead_Fl170", 300, 17000, 12000.0, ALT_BELOW, 13000, 0, 120.0, LEG_STAR, false},
};

class ClimbCeiling : public VerticalGuidanceTest, public ::testing::WithParamInterface<CeilingCase> {
 protected:
  ClimbCeiling() {
    const CeilingCase& c = GetParam();
    m_.perfAct.grossWeight = c.weight;
    m_.perfAct.zfw = c.weight - 60;
    // North from the base point: CAP, NORB, FIN (AT 4000) and the runway.
    CapThenFinal(Route(), kBaseLat, kBaseLon, c.capAt, c.capLeg, 60.0, c.kind, c.cap, c.capAbove);
    CruiseLevelSet(c.cruise, VNAV_CLIMB);
  }
};

TEST_P(ClimbCeiling, TheCapHoldsTheClimbAndTheCrewIsTold) {
  const CeilingCase& c = GetParam();
  Step(0.0, c.altitude, 280.0);
  PredictRoute();
  EXPECT_EQ(Scratchpad(), c.unflyable ? "UNABLE CRZ ALT" : "")
      << "T/C " << m_.perfAct.tocDistance << " nm, T/D " << m_.perfAct.todDistance << " nm";
  ClearScratchpad();
  // The plan published is one that can be flown: its T/C before its T/D.
  ASSERT_GT(m_.perfAct.tocDistance, 0.0f);
  EXPECT_GT(m_.perfAct.todDistance, m_.perfAct.tocDistance);
  // Climbing on toward the cap, 500 ft higher and at least 5 nm before it:
  // VNAV climbs to the cap, not to the cruise level.
  const double on = std::min(c.capAt - 5.0, 15.0);
  Step(on, c.altitude + 500.0, 280.0);
  PredictRoute();
  Step(on, c.altitude + 500.0, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.vnavTargetAltitude, c.unflyable ? c.cap : c.cruise);
  // Told once for the level: the runs after say nothing more.
  EXPECT_EQ(Scratchpad(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimbCeiling, ::testing::ValuesIn(kCeilingCases),
                         [](const ::testing::TestParamInfo<CeilingCase>& info) { return info.param.name; });

// On the ground the crew builds the plan entry by entry: a ceiling taken on
// one plan (a weight since corrected, a constraint typed before the winds)
// holds across the periodic runs, which plan the same, and is judged again
// when the crew executes a change: the cruise level flown before the descent
// now, the ceiling goes, and the plan taken off with climbs to the cruise
// level. Held, it kept the aircraft under the cap all the way to its fix.
// FL200 with 13000B 60 nm out: at 380,000 lb the climb ends past the descent
// back to the cap, at 250,000 lb some 15 nm before it.
using ClimbCeilingPlanChanged = VerticalGuidanceTest;

TEST_F(ClimbCeilingPlanChanged, JudgedAgainOnTheGroundWhenTheCrewChangesThePlan) {
  for (const int32_t capLeg : {LEG_AIRWAY, LEG_STAR}) {
    SCOPED_TRACE(capLeg);
    ResetRoute();
    m_.guidance.climbCeiling = 0;
    m_.guidance.unableCruiseAltFor = 0;
    m_.perfAct.grossWeight = 380;
    m_.perfAct.zfw = 320;
    m_.perfAct.fuel = 60;
    CapThenFinal(Route(), kBaseLat, kBaseLon, 60.0, capLeg, 60.0, ALT_BELOW, 13000);
    CruiseLevelSet(20000, VNAV_CLIMB);
    m_.fmcState.onGround = 1;
    Step(0.0, 0.0, 0.0, 0.0);
    PredictRoute();
    ASSERT_EQ(m_.guidance.climbCeiling, 13000) << "the first plan leaves no cruise: T/C " << m_.perfAct.tocDistance
                                               << " nm, T/D " << m_.perfAct.todDistance;
    m_.perfAct.grossWeight = 250;
    m_.perfAct.zfw = 190;
    // The periodic run keeps the plan published.
    PredictRouteAgain();
    EXPECT_EQ(m_.guidance.climbCeiling, 13000);
    // The crew's change executed: the plan made afresh climbs to the cruise
    // level with its T/C before its T/D.
    PredictRoute();
    EXPECT_EQ(m_.guidance.climbCeiling, 0);
    ASSERT_GT(m_.perfAct.tocDistance, 0.0f);
    EXPECT_GT(m_.perfAct.todDistance, m_.perfAct.tocDistance);
    // Lifted off: the same plan, VNAV climbing to the cruise level.
    m_.fmcState.onGround = 0;
    Step(0.0, 50.0, 180.0, 180.0);
    PredictRouteAgain();
    EXPECT_EQ(m_.guidance.climbCeiling, 0);
    EXPECT_GT(m_.perfAct.todDistance, m_.perfAct.tocDistance);
    Step(0.0, 50.0, 180.0, 180.0);
    EXPECT_EQ(systems_.vnavTargetAltitude, 20000);
  }
}

// Once flying under the ceiling, a change the crew executes leaves it: the
// climb is not sent on over the cap on a plan whose cruise the climb may not
// make good (slower than predicted out of a hold, it met the T/D 300 ft short
// of the cruise level, 4700 ft over the cap it then came back down to).
TEST_F(ClimbCeilingPlanChanged, HeldInFlightUntilItsFix) {
  m_.perfAct.grossWeight = 380;
  m_.perfAct.zfw = 320;
  CapThenFinal(Route(), kBaseLat, kBaseLon, 35.0, LEG_AIRWAY, 60.0, ALT_BELOW, 14000);
  CruiseLevelSet(20000, VNAV_CLIMB);
  Step(0.0, 12000.0, 280.0);
  PredictRoute();
  ASSERT_EQ(m_.guidance.climbCeiling, 14000);
  m_.perfAct.grossWeight = 250;
  m_.perfAct.zfw = 190;
  Step(1.0, 12200.0, 280.0);
  PredictRoute();
  EXPECT_EQ(m_.guidance.climbCeiling, 14000);
  Step(1.0, 12200.0, 280.0);
  EXPECT_EQ(systems_.vnavTargetAltitude, 14000);
}

// On the ground the plan published before take-off is the one flown once
// airborne: heavy for FL200 with 13000B 50 nm out (the climb there ends about
// 55 nm out; the descent back to the cap would begin about 25 nm out), on an
// airway fix and where a SID joins a STAR.
using ClimbCeilingOnTheGround = VerticalGuidanceTest;

TEST_F(ClimbCeilingOnTheGround, ThePlanPublishedIsTheOneFlown) {
  for (const int32_t capLeg : {LEG_AIRWAY, LEG_STAR}) {
    SCOPED_TRACE(capLeg);
    ResetRoute();
    m_.perfAct.grossWeight = 380;
    m_.perfAct.zfw = 320;
    m_.perfAct.fuel = 60;
    CapThenFinal(Route(), kBaseLat, kBaseLon, 50.0, capLeg, 60.0, ALT_BELOW, 13000);
    CruiseLevelSet(20000, VNAV_CLIMB);
    m_.guidance.unableCruiseAltFor = 0;
    m_.fmcState.onGround = 1;
    Step(0.0, 0.0, 0.0, 0.0);
    PredictRoute();
    EXPECT_EQ(Scratchpad(), "");
    ASSERT_GT(m_.perfAct.tocDistance, 0.0f);
    // A plan that can be flown: its T/C before its T/D, under the cap.
    EXPECT_GT(m_.perfAct.todDistance, m_.perfAct.tocDistance);
    EXPECT_LT(m_.perfAct.tocDistance, 50.0f);
    const float groundToc = m_.perfAct.tocDistance, groundTd = m_.perfAct.todDistance;
    // Lifted off: the same plan; the crew is told now.
    m_.fmcState.onGround = 0;
    Step(0.0, 50.0, 180.0, 180.0);
    PredictRoute();
    EXPECT_EQ(Scratchpad(), "UNABLE CRZ ALT");
    ClearScratchpad();
    // Within a nautical mile: the climb from 50 ft up rather than from the runway.
    EXPECT_NEAR(m_.perfAct.tocDistance, groundToc, 1.0f);
    EXPECT_NEAR(m_.perfAct.todDistance, groundTd, 1.0f);
  }
}

// The cap's fix passed with the cruise level still out of reach: the aircraft
// is level at the cap and the descent still comes before any climb to the
// cruise level could end. Planned at the cruise level again, the T/D would
// come out just ahead and VNAV would start down at the cap's fix, short of the
// T/D published while the cap was ahead. The climb stays held at the level it
// is flying, and the T/D stays where it was published (within the 2 nm a
// crew reads off the map as the same point), for a cap of each kind.
using ClimbCeilingPassed = VerticalGuidanceTest;

TEST_F(ClimbCeilingPassed, TheLevelFlownStaysTheCeiling) {
  for (const int16_t kind : {ALT_BELOW, ALT_AT, ALT_WINDOW}) {
    SCOPED_TRACE(kind);
    ResetRoute();
    m_.guidance.climbCeiling = 0;
    m_.guidance.unableCruiseAltFor = 0;
    m_.perfAct.grossWeight = 250;
    m_.perfAct.zfw = 190;
    CapThenFinal(Route(), kBaseLat, kBaseLon, 12.0, LEG_AIRWAY, 30.0, kind, 13000, 11000);
    CruiseLevelSet(17000, VNAV_CLIMB);
    Step(0.0, 12000.0, 280.0);
    PredictRoute();
    ClearScratchpad();
    // Level at the cap 2 nm before its fix: the T/D published, nm from the base point.
    Step(10.0, 13000.0, 280.0);
    PredictRoute();
    ASSERT_EQ(m_.guidance.climbCeiling, 13000);
    const double publishedTd = 10.0 + m_.perfAct.todDistance;
    ASSERT_GT(publishedTd, 14.0);
    // The fix passed and sequenced, level at the cap 2 nm beyond it.
    ASSERT_STREQ(FirstLeg(Route().legs)->name, "CAP");
    DeleteLeg(Route(), 1);
    Step(14.0, 13000.0, 280.0);
    PredictRoute();
    Step(14.0, 13000.0, 280.0);
    EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
    EXPECT_EQ(systems_.vnavTargetAltitude, 13000);
    EXPECT_GT(m_.perfAct.todDistance, 0.0f);
    EXPECT_NEAR(14.0 + m_.perfAct.todDistance, publishedTd, 2.0) << "T/C " << m_.perfAct.tocDistance << " ceiling " << m_.guidance.climbCeiling;
    // Nothing more said: the crew was told once for the level.
    EXPECT_EQ(Scratchpad(), "");
  }
}

// The cruise level lowered to one that can be flown: the passed cap holds the
// climb no longer.
TEST_F(ClimbCeilingPassed, ReleasedOnceTheCruiseLevelCanBeFlown) {
  m_.perfAct.grossWeight = 250;
  m_.perfAct.zfw = 190;
  CapThenFinal(Route(), kBaseLat, kBaseLon, 12.0, LEG_AIRWAY, 30.0, ALT_BELOW, 13000);
  CruiseLevelSet(17000, VNAV_CLIMB);
  Step(0.0, 12000.0, 280.0);
  PredictRoute();
  Step(10.0, 13000.0, 280.0);
  PredictRoute();
  ASSERT_EQ(m_.guidance.climbCeiling, 13000);
  DeleteLeg(Route(), 1);
  CruiseLevelSet(14000, VNAV_CLIMB);
  Step(14.0, 13000.0, 280.0);
  PredictRoute();
  EXPECT_EQ(m_.guidance.climbCeiling, 0);
  EXPECT_GT(m_.perfAct.todDistance, m_.perfAct.tocDistance);
}

// A cap deeper in the arrival (past the fix where the route joins it) is the
// descent's: the climb meets the descent path and flies it down there, never
// held under, say, the approach's 2000 ft from lift-off on.
using ClimbCeilingDeepInArrival = VerticalGuidanceTest;

TEST_F(ClimbCeilingDeepInArrival, IsTheDescents) {
  m_.perfAct.grossWeight = 300;
  m_.perfAct.zfw = 240;
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  b.Leg("JOIN", 10.0, LEG_STAR);
  ConstrainAltitude(b.Leg("CAP", 10.0, LEG_STAR), ALT_BELOW, 13000);
  b.Leg("NORB", 60.0, LEG_STAR);
  ConstrainAltitude(b.Leg("FIN", 15.0, LEG_APPROACH), ALT_AT, 4000);
  FinishAtRunway(b, Route(), "RW36", 8.0, "36");
  CruiseLevelSet(17000, VNAV_CLIMB);
  Step(0.0, 12000.0, 280.0);
  PredictRoute();
  // The cruise level cannot be flown before the descent: the crew is told.
  EXPECT_EQ(Scratchpad(), "UNABLE CRZ ALT");
  Step(5.0, 12500.0, 280.0);
  PredictRoute();
  Step(5.0, 12500.0, 280.0);
  EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(systems_.vnavTargetAltitude, 17000);
}

}  // namespace
