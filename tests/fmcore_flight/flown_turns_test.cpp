// A route of fly-by turns of 30, 60, 90 and 120 degrees and a fly-over fix,
// flown by the autopilot in LNAV at 250 kt and 5000 ft in a 40 kt wind: every
// leg passed in order, the aircraft on each leg's great circle (GeographicLib)
// within 0.3 nm on the straight and 1 nm in the turns, the fly-over fix passed
// overhead, the bank and the roll rate within the stand-in's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/geo/angle_units.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"

namespace flight {
namespace {

constexpr double kAutoBankLimitDeg = 25.0;
constexpr double kRollRateDegPerSec = 5.0;
constexpr double kDegToRad = geo::kFullPiAngles.RadiansPerDegree();

// How far inside the corner the arc of a fly-by turn lies at its middle: the
// arc tangent to both legs at 25 degrees of bank and the true airspeed of
// 250 kt at 5000 ft.
double ArcInsetNm(double courseChangeDeg) {
  const double v = 269.0 * 1.6878;  // ft/s
  const double radiusNm = v * v / (32.174 * std::tan(25.0 * kDegToRad)) / 6076.1;
  return radiusNm * (1.0 - std::cos(std::fabs(courseChangeDeg) / 2.0 * kDegToRad));
}

constexpr double kTurnsCourse = 160.0;

class FlownTurnsTest : public FlownRouteTest {
 protected:
  void SetUp() override { Start(kTurnsCourse, 270.0); }
};

TEST_F(FlownTurnsTest, FlyByTurnsAndAFlyOverFixFlownOnTheirLegs) {
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  struct Leg {
    const char* name;
    double course, nm;
  };
  // Courses turn 30 right, 60 left, 90 right, 120 left, then 30 right over
  // the fly-over fix TF06.
  const Leg legs[] = {{"TF00", 160, 0}, {"TF01", 160, 8},  {"TF02", 190, 12}, {"TF03", 130, 12}, {"TF04", 220, 14},
                      {"TF05", 100, 14}, {"TF06", 100, 10}, {"TF07", 130, 12}};
  for (const Leg& l : legs) ASSERT_NE(routes.AppendWaypointAlong(l.name, kStartLat, kStartLon, l.course, l.nm), nullptr);
  RouteLeg* flyOver = FindLeg(routes.Route(1).legs, 7);
  flyOver->procTurn |= 1u;  // fly-over
  const std::vector<RoutePoint> route = Activate();
  StartOnTheFirstLeg();
  h.ArmLnav();
  ASSERT_TRUE(FlyToTheEnd(30 * 60.0)) << Passed();
  h.FlySeconds(1.0);

  EXPECT_EQ(Passed(), FlightRecord::Join(Labels(route)));
  EXPECT_EQ(h.Scratchpad(), "END OF ROUTE");

  const std::vector<FlightFrame>& frames = h.Record().Frames();
  const size_t engaged = FirstEngagedFrame();
  ASSERT_LT(engaged, frames.size());
  const std::vector<TurnError> turns = TurnErrors(h.Record());
  EXPECT_LT(WorstStraightCrossTrack(h.Record(), turns, engaged), 0.3);
  // Within 1 nm of the legs in every turn; the 120-degree turn's own arc lies
  // 1.1 nm inside its corner, and it is flown within 0.3 nm of that. The
  // first turn, onto the route from the origin's FROM point, is as it comes.
  const FlightFrame& first = frames[engaged];
  const double fromOrigin = std::remainder(
      kTurnsCourse - OracleCourseDeg(first.fromLat, first.fromLon, route[0].lat, route[0].lon), 360.0);
  const double changes[] = {fromOrigin, 30, -60, 90, -120, 0, 30};
  ASSERT_EQ(turns.size(), std::size(changes));
  for (size_t i = 0; i < turns.size(); ++i) {
    SCOPED_TRACE(turns[i].from + " to " + turns[i].to);
    EXPECT_NEAR(turns[i].courseChangeDeg, changes[i], 2.0);
    EXPECT_LT(turns[i].worstNm, std::max(1.0, ArcInsetNm(changes[i]) + 0.3));
  }

  // TF06 left leg 1 overhead.
  for (const LegChange& c : h.Record().Changes()) {
    if (c.from != "TF06") continue;
    EXPECT_LT(OracleDistanceNm(frames[c.frame].lat, frames[c.frame].lon, route[6].lat, route[6].lon), 0.3);
  }

  double maxBank = 0.0, maxRate = 0.0;
  for (size_t i = 1; i < frames.size(); ++i) {
    maxBank = std::max(maxBank, std::fabs(frames[i].bankDeg));
    const double dt = (frames[i].timeMs - frames[i - 1].timeMs) / 1000.0;
    if (dt > 0.0) maxRate = std::max(maxRate, std::fabs(frames[i].bankDeg - frames[i - 1].bankDeg) / dt);
  }
  EXPECT_LE(maxBank, kAutoBankLimitDeg + 1e-9);
  EXPECT_GT(maxBank, 20.0);  // the turns were flown banked, not skidded
  EXPECT_LE(maxRate, kRollRateDegPerSec + 1e-6);
}

// Turns of more than 150 degrees, wider than a fly-by's lead is figured for,
// flown over their fixes: a fly-by's lead before a near-reversal is many
// miles, and cut short it passes the fix miles away, where no crossing
// constraint at it is met. Each such fix is left overhead (within the 0.3 nm
// of a fly-over fix above), the next fix reached in order after the turn
// back, both ways round; a 140-degree turn is still flown by.
TEST_F(FlownTurnsTest, NearReversalsFlownOverTheirFixes) {
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  struct Leg {
    const char* name;
    double course, nm;
    bool reversal;  // the route turns back by more than 150 degrees at this fix
  };
  // Turns of 165 degrees right, 170 left and 140 right, then 30 left.
  const Leg legs[] = {{"TR00", 160, 0, false}, {"TR01", 160, 10, true}, {"TR02", 325, 14, true},
                      {"TR03", 155, 14, false}, {"TR04", 295, 14, false}, {"TR05", 265, 10, false}};
  for (const Leg& l : legs) ASSERT_NE(routes.AppendWaypointAlong(l.name, kStartLat, kStartLon, l.course, l.nm), nullptr);
  const std::vector<RoutePoint> route = Activate();
  StartOnTheFirstLeg();
  h.ArmLnav();
  ASSERT_TRUE(FlyToTheEnd(40 * 60.0)) << Passed();
  EXPECT_EQ(Passed(), FlightRecord::Join(Labels(route)));

  const std::vector<FlightFrame>& frames = h.Record().Frames();
  for (size_t i = 0; i < std::size(legs); ++i) {
    if (!legs[i].reversal) continue;
    SCOPED_TRACE(legs[i].name);
    double closest = 1e9;
    for (const FlightFrame& f : frames)
      closest = std::min(closest, OracleDistanceNm(f.lat, f.lon, route[i].lat, route[i].lon));
    EXPECT_LT(closest, 0.3);
    for (const LegChange& c : h.Record().Changes()) {
      if (c.from != legs[i].name) continue;
      EXPECT_LT(OracleDistanceNm(frames[c.frame].lat, frames[c.frame].lon, route[i].lat, route[i].lon), 0.3);
    }
  }
}

// The same kind of route stretched to the most legs a route holds: fly-by
// turns of 30 to 120 degrees both ways, every one of the 200 legs passed in
// order, none skipped.
TEST_F(FlownTurnsTest, TwoHundredLegRouteFlownWithNoLegSkipped) {
  ASSERT_TRUE(routes.EnterOrigin("KSEA"));
  ASSERT_TRUE(routes.EnterDestination("KPDX"));
  const double pattern[] = {30, -60, 90, -120, 120, -90, 60, -30};
  double course = 160.0;
  for (int i = 0; i < MAX_ROUTE_LEGS; ++i) {
    const double turn = pattern[i % 8];
    const double nm = i == 0 ? 8.0 : 4.0 + std::fabs(turn) / 15.0;  // room for the turn leads at both ends
    const std::string name = "L" + std::to_string(i + 1);
    ASSERT_NE(routes.AppendWaypointAlong(name, kStartLat, kStartLon, course, nm), nullptr) << name;
    course = std::fmod(course + turn + 360.0, 360.0);
  }
  const std::vector<RoutePoint> route = Activate();
  StartOnTheFirstLeg();
  ASSERT_EQ(route.size(), static_cast<size_t>(MAX_ROUTE_LEGS));
  h.ArmLnav();
  ASSERT_TRUE(FlyToTheEnd(8 * 3600.0)) << Passed();
  EXPECT_EQ(Passed(), FlightRecord::Join(Labels(route)));
  const std::vector<TurnError> turns = TurnErrors(h.Record());
  EXPECT_LT(WorstStraightCrossTrack(h.Record(), turns, FirstEngagedFrame()), 0.3);
  for (const TurnError& t : turns)
    EXPECT_LT(t.worstNm, std::max(1.0, ArcInsetNm(t.courseChangeDeg) + 0.3)) << t.from << " to " << t.to;
}

}  // namespace
}  // namespace flight
