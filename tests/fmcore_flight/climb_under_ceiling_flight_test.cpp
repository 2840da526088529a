// A short route whose cruise level cannot be flown before the descent: a low
// constraint of the climb (C1), an AT OR BELOW further on that caps the climb
// (C2) and the descent's AT (C3) behind it, typed on LEGS as a crew types
// them. The climb is planned under C2's cap; C1 lies past where a climb
// straight to the cap would end, yet it is the climb's as it was in the plan
// at the cruise level: the climb levels at it and climbs on after it. Before,
// the plan under the cap took C1 as the descent's target: a T/D published
// before C1 and before the T/C, the descent begun at C1's altitude, and the
// aircraft held there past C2 and C3 (the London hop EGKK-EGLL at FL220 with
// DET 7000, LAM 13000B and BNN 8000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_leg.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/function_key_codes.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
namespace climb_under_ceiling {

constexpr double kCourse = 90.0;
// The fixes, each this far beyond the one before (nm): C1 30, C2 55, C3 82 and
// the end 112 nm from the start.
constexpr double kToC1 = 30.0, kC1ToC2 = 25.0, kC2ToC3 = 27.0, kC3ToEnd = 30.0;
constexpr int32_t kCapFt = 13000;
constexpr int32_t kDescentFt = 8000;
// The crew's limits (tests/flight_generator/crew_tolerances.h): an AT crossed
// within 150 ft, an AT OR BELOW not more than 100 ft over; the descent begun
// within 2 nm of the T/D published 20 nm before it.
constexpr double kAtToleranceFt = 150.0;
constexpr double kWrongSideFt = 100.0;
constexpr double kTdWithinNm = 2.0;
constexpr double kPublishedAheadNm = 20.0;
// A fix is passed once the aircraft is a mile farther from it than at its
// nearest; the altitude is read at the nearest.
constexpr double kPassedByNm = 1.0;
// Descending: more than the 500 ft/min a level-off's wander stays within.
constexpr double kDescendingFpm = -500.0;
constexpr double kLongestFlightSeconds = 3600.0;

struct Case {
  const char* name;
  const char* c1Entry;  // as typed on LEGS
  int32_t c1Ft;         // its top (an AT's altitude, an AT OR BELOW's or window's ceiling)
  bool c1At;            // crossed at it (AT) or at or under it
  int32_t cruiseFt;
  float zeroFuelKlb;
};

// The climb to the cap alone would end 15-25 nm out, short of C1 at 30 nm;
// each cruise level lies far over what the 27 nm from C2 to C3 lets the
// descent leave: the cap holds the climb. Light (250,000 lb with no fuel) and
// heavy (330,000 lb).
const Case kCases[] = {
    {"At_Light_Fl220", "9000", 9000, true, 22000, 250.0f},
    {"AtOrBelow_Light_Fl200", "9000B", 9000, false, 20000, 250.0f},
    {"At_Heavy_Fl180", "9000", 9000, true, 18000, 330.0f},
};

class ClimbUnderCeilingFlightTest : public ::testing::TestWithParam<Case>, protected CrewKeyPresses {
 protected:
  ClimbUnderCeilingFlightTest() : CrewKeyPresses(h) {}

  double Altitude() const { return h.Aircraft().State().altitudeFt; }
  double Along() const {
    const FlightFrame& f = h.Record().Frames().back();
    return OracleDistanceNm(start_.lat, start_.lon, f.lat, f.lon);
  }
  void TypeConstraint(const std::string& text, int row) {
    Function(FK_LEGS);
    h.FlySeconds(1.0);
    Type(text);
    LineSelect(row, true);
    Function(FK_EXEC);
    ASSERT_EQ(h.Scratchpad(), "") << text;
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
  AirStart start_;
};

TEST_P(ClimbUnderCeilingFlightTest, TheClimbsOwnConstraintStaysTheClimbs) {
  const Case& c = GetParam();
  start_.altitudeFt = 5000.0;
  start_.trueHeadingDeg = kCourse;
  h.StartInAir(start_);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  ASSERT_NE(routes.AppendWaypointAlong("C1", start_.lat, start_.lon, kCourse, kToC1), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("C2", start_.lat, start_.lon, kCourse, kC1ToC2), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("C3", start_.lat, start_.lon, kCourse, kC2ToC3), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("END", start_.lat, start_.lon, kCourse, kC3ToEnd), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  PerfRecord& p = LightLoad(h, c.cruiseFt);
  p.zfw = c.zeroFuelKlb;
  p.grossWeight = p.zfw + p.fuel;
  h.Run("mcp altitude " + std::to_string(c.cruiseFt));
  h.ArmLnav();
  h.Run("mcp vnav");
  TypeConstraint(c.c1Entry, 1);
  TypeConstraint(std::to_string(kCapFt) + "B", 2);
  TypeConstraint(std::to_string(kDescentFt), 3);

  // The plan published once the entries are made (a predictions run every
  // 10 s): the climb levels at C1 and goes on after it, so its T/C lies past
  // C1, and the T/D after the T/C, where the descent to C3 begins.
  h.FlySeconds(12.0);
  ASSERT_EQ(h.State().vnavPhase, VNAV_CLIMB);
  const double c1 = kToC1 - Along();
  EXPECT_GT(p.tocDistance, c1) << "T/C " << p.tocDistance << " nm, C1 " << c1 << " nm";
  EXPECT_GT(p.todDistance, p.tocDistance) << "T/D " << p.todDistance << " nm";
  EXPECT_STREQ(p.descentConstraintFix, "C3");

  // Flown: C1 met as typed and passed before any descent, C2's cap kept, the
  // descent begun where the T/D published 20 nm before it says, C3 met. Each
  // fix is read where the aircraft passes nearest it.
  struct Fix {
    double lat = 0.0, lon = 0.0, nearestNm = 1e9, altitude = 0.0;
    bool passed = false;
  };
  Fix fixes[3];
  const char* names[3] = {"C1", "C2", "C3"};
  for (const RoutePoint& point : CaptureRoute(*h.FlownRoute()))
    for (int i = 0; i < 3; ++i)
      if (point.label == names[i]) fixes[i].lat = point.lat, fixes[i].lon = point.lon;
  std::optional<double> publishedTd, flownTd;
  double highestBeforeC2 = 0.0;
  bool descentBeforeC1 = false;
  for (int ticks = 0; !fixes[2].passed; ++ticks) {
    ASSERT_LT(ticks, 2 * kLongestFlightSeconds) << "C3 not passed; leg 1 " << h.Leg1();
    h.FlySeconds(0.5);
    AnswerDragRequired();
    // RESET MCP ALT answered as crews do: the MCP set down to the approach's
    // level; any other message read and cleared.
    const std::string message = h.Scratchpad();
    if (message == "RESET MCP ALT") h.Run("mcp altitude 2000");
    if (!message.empty() && message != "DRAG REQUIRED") Function(FK_CLR);
    const FlightFrame& f = h.Record().Frames().back();
    for (Fix& fix : fixes) {
      const double nm = OracleDistanceNm(f.lat, f.lon, fix.lat, fix.lon);
      if (nm < fix.nearestNm) fix.nearestNm = nm, fix.altitude = Altitude();
      else if (nm > fix.nearestNm + kPassedByNm) fix.passed = true;
    }
    const int32_t phase = h.State().vnavPhase;
    if (!publishedTd && phase != VNAV_DESCENT && p.tdLat != 0.0 && p.todDistance > 0.0f &&
        p.todDistance <= kPublishedAheadNm)
      publishedTd = Along() + p.todDistance;
    if (phase == VNAV_DESCENT && !fixes[0].passed) descentBeforeC1 = true;
    if (phase == VNAV_DESCENT && !flownTd && h.Aircraft().State().verticalSpeedFpm < kDescendingFpm)
      flownTd = Along();
    if (!fixes[1].passed) highestBeforeC2 = std::max(highestBeforeC2, Altitude());
  }
  // The crew is told the cruise level cannot be flown.
  EXPECT_GE(h.Record().CountShown("UNABLE CRZ ALT"), 1);
  EXPECT_FALSE(descentBeforeC1);
  if (c.c1At) EXPECT_NEAR(fixes[0].altitude, c.c1Ft, kAtToleranceFt);
  else EXPECT_LE(fixes[0].altitude, c.c1Ft + kWrongSideFt);
  EXPECT_LE(highestBeforeC2, kCapFt + kWrongSideFt);
  ASSERT_TRUE(publishedTd && flownTd);
  EXPECT_NEAR(*flownTd, *publishedTd, kTdWithinNm);
  EXPECT_NEAR(fixes[2].altitude, kDescentFt, kAtToleranceFt);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimbUnderCeilingFlightTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace climb_under_ceiling
}  // namespace flight
