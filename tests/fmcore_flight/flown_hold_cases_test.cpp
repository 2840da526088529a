// Holds flown at 250 kt and 5000 ft beyond the entries and laps: a parallel
// entry whose track and outbound course lie either side of north, a hold met
// without LNAV, the racetrack redrawn for a new ground speed, the hold fix's
// time while the entry leads away from it, EXIT HOLD in the outbound turn, and
// a hold at the end of the route.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_enums.h"
#include "common/systems/systems_record.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"
#include "hold_flight.h"

namespace flight {
namespace {

class FlownHoldCaseTest : public ::testing::Test {
 protected:
  // HFIX 12 nm ahead on `trackTrue` held with its outbound course
  // `outboundFromTrack` degrees clockwise of the magnetic track, then HNEXT 3 nm
  // further when `withNext`; activated and executed.
  void SetUpHold(double trackTrue, double outboundFromTrack, const char* turn, double windKt, bool withNext) {
    AirStart s;
    s.trueHeadingDeg = trackTrue;
    s.windFromTrueDeg = 270.0;
    s.windKt = windKt;
    h.StartInAir(s);
    ASSERT_NE(routes.AppendWaypointAlong("HFIX", s.lat, s.lon, trackTrue, 12.0), nullptr);
    if (withNext) {
      ASSERT_NE(routes.AppendWaypointAlong("HNEXT", s.lat, s.lon, trackTrue, 15.0), nullptr);
    }
    ASSERT_TRUE(EnterHoldFromTrack(h, routes, trackTrue, outboundFromTrack, turn)) << h.Scratchpad();
    ASSERT_TRUE(routes.ActivateAndExecute());
  }
  RouteLeg& Hold() { return *FindLeg(h.FlownRoute()->legs, 1); }
  const HoldPathRecord& Path() { return h.Fmc().holdPath; }
  double FromAircraftNm(double lat, double lon) {
    const auto& a = h.Aircraft().State().position;
    return OracleDistanceNm(a.latitudeDeg, a.longitudeDeg, lat, lon);
  }
  bool FlyToPhase(int32_t state, int32_t phase, double maxSeconds) {
    return h.FlyUntil([&] { return Path().state == state && Path().phase == phase; }, maxSeconds);
  }
  void ArmExitAndExecute() { ASSERT_TRUE(ArmHoldExitAndExecute(h, routes)) << h.Scratchpad(); }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

// The parallel entry with the track just east of north and the outbound
// course 60 degrees west of it: the plain difference of the two is 300, the
// entry's offset from the fix is laid out with the folded 60.
TEST_F(FlownHoldCaseTest, ParallelEntryAcrossNorthFlownIntoThePattern) {
  SetUpHold(25.0, 300.0, "R", 40.0, true);
  const double trackMagnetic = 25.0 - h.State().magneticVariation;
  ASSERT_LT(trackMagnetic, 60.0);  // outbound course west of north, track east of it
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
  RouteLeg& hold = Hold();
  EXPECT_EQ(hold.holdGuidanceState, HOLD_ENTRY_PARALLEL);
  EXPECT_EQ(Path().state, HOLD_STATE_ENTRY);
  // P0 on the side away from the holding side, offset R25 tan(30): the right
  // hold's outbound course plus 90, true.
  const double outboundTrue = std::fmod(hold.holdInboundCourse + 180.0 + h.State().magneticVariation, 360.0);
  const double p0Course = OracleCourseDeg(hold.lat, hold.lon, Path().pointLat[0], Path().pointLon[0]);
  EXPECT_LT(std::fabs(std::remainder(p0Course - (outboundTrue + 90.0), 360.0)), 3.0) << p0Course;
  const double p0Nm = OracleDistanceNm(hold.lat, hold.lon, Path().pointLat[0], Path().pointLon[0]);
  EXPECT_GT(p0Nm, 0.5);
  EXPECT_LT(p0Nm, 2.0);
  // While the entry leads away from the fix its predicted time grows faster
  // than the clock.
  std::vector<float> times;
  std::vector<double> hours;
  float last = hold.predictedTime;
  // From 10 s into the entry: it was passed with the fix still ahead.
  const uint64_t settled = h.Sim().FrameCount() + 10000 / 55;
  h.FlyUntil([&] {
    if (h.Sim().FrameCount() > settled && hold.predictedTime != last) {
      times.push_back(hold.predictedTime);
      hours.push_back(h.State().utcHours);
      last = hold.predictedTime;
    }
    return Path().phase != 2;
  }, 3 * 60.0);
  ASSERT_GT(times.size(), 20u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]) << i;
  EXPECT_GT(times.back() - times.front(), 1.5 * (hours.back() - hours.front()));
  // The entry ends over the fix in the racetrack, flown on round the pattern.
  ASSERT_TRUE(h.FlyUntil([&] { return Path().state == HOLD_STATE_PATTERN; }, 8 * 60.0));
  EXPECT_LT(FromAircraftNm(hold.lat, hold.lon), 0.5);
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 1, 8 * 60.0));
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 2, 4 * 60.0));
  EXPECT_LT(FromAircraftNm(hold.lat, hold.lon), 0.5);
  EXPECT_EQ(h.Leg1(), "HFIX HOLD");
}

// Without LNAV the hold is the racetrack from the start, in phase 1 at 25
// degrees of bank, and its turns end as soon as they begin.
TEST_F(FlownHoldCaseTest, WithoutLnavThePatternStartsInPhaseOneAndTurnsEndAtOnce) {
  SetUpHold(160.0, 100.0, "R", 0.0, true);
  std::vector<int32_t> phases;
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
  EXPECT_EQ(Path().state, HOLD_STATE_PATTERN);
  EXPECT_EQ(Path().phase, 1);
  EXPECT_EQ(h.Fmc().guidance.holdBank, 25.0f);
  EXPECT_EQ(h.Systems().lnavValid, 0);
  // Over the fix the lap starts with the outbound turn, ended on the next tick.
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 2, 60.0));
  const uint64_t turnStart = h.Sim().FrameCount();
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 3, 5.0));
  EXPECT_LE((h.Sim().FrameCount() - turnStart) * 55u, 600u);
  // Put at the end of the outbound leg: the inbound turn too ends at once.
  const RouteLeg& hold = Hold();
  const auto text = [](double v) { return std::to_string(v); };
  const double p2Lat = Path().pointLat[2], p2Lon = Path().pointLon[2];
  const double outboundTrue = std::fmod(hold.holdInboundCourse + 180.0 + h.State().magneticVariation, 360.0);
  h.Run("aircraft air " + text(p2Lat) + " " + text(p2Lon) + " 5000 250 " + text(outboundTrue));
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 4, 5.0));
  const uint64_t inboundTurnStart = h.Sim().FrameCount();
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 1, 5.0));
  EXPECT_LE((h.Sim().FrameCount() - inboundTurnStart) * 55u, 600u);
  EXPECT_EQ(h.Systems().lnavValid, 0);
}

// A ground speed more than 10 kt from the one the racetrack was drawn for
// draws it again; a smaller change leaves it.
TEST_F(FlownHoldCaseTest, GroundSpeedChangeAboveTenKnotsRedrawsTheRacetrack) {
  SetUpHold(160.0, 100.0, "R", 0.0, true);
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
  ASSERT_EQ(Hold().holdGuidanceState, HOLD_ENTRY_DIRECT);
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 3, 3 * 60.0));
  h.FlySeconds(10.0);  // settled on the outbound leg
  RouteLeg& hold = Hold();
  const double outboundTrue = std::fmod(hold.holdInboundCourse + 180.0 + h.State().magneticVariation, 360.0);
  const HoldPathRecord drawn = Path();
  const int32_t drawnFor = hold.holdGroundSpeed;
  // 6 kt of tailwind on the outbound leg.
  h.Run("wind 5000 " + std::to_string(std::fmod(outboundTrue + 180.0, 360.0)) + " 6");
  h.FlySeconds(3.0);
  ASSERT_EQ(Path().phase, 3);
  EXPECT_EQ(hold.holdGroundSpeed, drawnFor);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Path().pointLat[p], drawn.pointLat[p]) << p;
    EXPECT_EQ(Path().pointLon[p], drawn.pointLon[p]) << p;
  }
  EXPECT_EQ(Path().legLength, drawn.legLength);
  // 30 kt of tailwind: drawn again for the new ground speed, the outbound
  // leg longer for it (one minute inbound into the wind).
  h.Run("wind clear");
  h.Run("wind 5000 " + std::to_string(std::fmod(outboundTrue + 180.0, 360.0)) + " 30");
  h.FlySeconds(3.0);
  ASSERT_EQ(Path().phase, 3);
  EXPECT_GT(hold.holdGroundSpeed, drawnFor + 10);
  EXPECT_NE(Path().legLength, drawn.legLength);
  EXPECT_NE(Path().pointLat[2], drawn.pointLat[2]);
}

// EXIT HOLD in the outbound turn: the racetrack collapses onto the fix and
// its abeam point, the aircraft turns back to the fix and there the hold leg
// goes, the next leg active.
TEST_F(FlownHoldCaseTest, ExitHoldInTheOutboundTurnLeavesAtTheFix) {
  SetUpHold(160.0, 100.0, "R", 40.0, true);
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
  const RouteLeg hold = Hold();
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 2, 3 * 60.0));
  // Past the first lap so the turn is the racetrack's own.
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 1, 8 * 60.0));
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 2, 3 * 60.0));
  ArmExitAndExecute();
  ASSERT_TRUE(h.FlyUntil([&] { return Path().state == HOLD_STATE_EXIT; }, 2.0));
  EXPECT_EQ(Path().legLength, 0.0f);
  EXPECT_EQ(Path().pointLat[2], Path().pointLat[1]);
  EXPECT_EQ(Path().pointLon[2], Path().pointLon[1]);
  EXPECT_EQ(Path().pointLat[3], Path().pointLat[0]);
  EXPECT_EQ(Path().pointLon[3], Path().pointLon[0]);
  h.Record().Clear();
  double leftAtNm = 99.0;
  ASSERT_TRUE(h.FlyUntil([&] {
    if (h.Leg1() != "HFIX HOLD") return true;
    leftAtNm = FromAircraftNm(hold.lat, hold.lon);
    return false;
  }, 6 * 60.0));
  EXPECT_LT(leftAtNm, 0.4 + 0.1);  // the last tick's position in the hold
  EXPECT_EQ(h.Leg1(), "HNEXT");
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(*h.FlownRoute())), "HNEXT");
  EXPECT_EQ(FindLeg(h.FlownRoute()->legs, 1)->activeFlag, 1);
  EXPECT_EQ(h.FlownRoute()->fromLat, hold.lat);
  h.FlySeconds(2.0);
  EXPECT_EQ(h.Systems().lnavValid, 1);
  EXPECT_EQ(h.Scratchpad(), "");
}

// EXIT HOLD armed early in the first lap after a direct entry, while the
// outbound turn is still being flown: the turn back can carry the aircraft past
// the fix a little wide of the point where the hold is left, and it must not
// then circle the fix for ever.
TEST_F(FlownHoldCaseTest, ExitArmedWhileTheFirstTurnIsFlownStillLeavesTheHold) {
  SetUpHold(160.0, 100.0, "R", 40.0, true);
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
  const RouteLeg hold = Hold();
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 3, 3 * 60.0));
  ArmExitAndExecute();
  ASSERT_TRUE(h.FlyUntil([&] { return Path().state == HOLD_STATE_EXIT; }, 2.0));
  double leftAtNm = 99.0;
  ASSERT_TRUE(h.FlyUntil([&] {
    if (h.Leg1() != "HFIX HOLD") return true;
    leftAtNm = FromAircraftNm(hold.lat, hold.lon);
    return false;
  }, 8 * 60.0));
  EXPECT_LT(leftAtNm, 1.5);
  EXPECT_EQ(h.Leg1(), "HNEXT");
}

// A hold that is the route's last leg, left by EXIT HOLD: END OF ROUTE, the
// route cleared, the autopilot given the present track as a heading.
TEST_F(FlownHoldCaseTest, HoldAtTheEndOfTheRouteEndsTheRoute) {
  SetUpHold(160.0, 100.0, "R", 40.0, false);
  ASSERT_EQ(FlightRecord::Join(RouteLegLabels(*h.FlownRoute())), "HFIX HFIX HOLD");
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
  const RouteLeg hold = Hold();
  // Armed on the second lap's outbound leg, the aircraft settled on it.
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 1, 8 * 60.0));
  ASSERT_TRUE(FlyToPhase(HOLD_STATE_PATTERN, 3, 3 * 60.0));
  h.FlySeconds(15.0);
  ArmExitAndExecute();
  ASSERT_TRUE(h.FlyUntil([&] { return Path().state == HOLD_STATE_EXIT; }, 2.0));
  // The lap's outbound turn, in the 40 kt blowing along the inbound course,
  // ended past the fix's abeam: the outbound leg runs on until the turn back
  // rolls out with the fix ahead, then the turn back begins: within the
  // outbound leg's own length, a minute and a half against this wind.
  ASSERT_EQ(Path().phase, 3);
  ASSERT_TRUE(h.FlyUntil([&] { return Path().phase == 4; }, 90.0));
  const auto& a = h.Aircraft().State().position;
  const double outboundTrue = std::fmod(hold.holdInboundCourse + 180.0 + h.State().magneticVariation, 360.0);
  const double fixBearing = OracleCourseDeg(a.latitudeDeg, a.longitudeDeg, hold.lat, hold.lon);
  EXPECT_GT(std::fabs(std::remainder(fixBearing - outboundTrue, 360.0)), 90.0);  // the fix no longer ahead
  ASSERT_TRUE(h.FlyUntil([&] { return h.FlownRoute() == nullptr; }, 8 * 60.0));
  EXPECT_LT(FromAircraftNm(hold.lat, hold.lon), 0.5);
  EXPECT_EQ(h.State().activeRouteState, 0);
  EXPECT_EQ(h.Scratchpad(), "END OF ROUTE");
  EXPECT_EQ(h.Leg1(), "");
  // The fix may be reached still turning onto the inbound course: once rolled
  // out of the pattern's 25 degrees (the roll-out and its overshoot take the
  // autopilot some 15 s), it holds the heading of the track it had at the end.
  h.FlySeconds(15.0);
  const double heading = h.Aircraft().State().trueHeadingDeg;
  h.FlySeconds(20.0);
  EXPECT_LT(std::fabs(std::remainder(h.Aircraft().State().trueHeadingDeg - heading, 360.0)), 2.0);
}

}  // namespace
}  // namespace flight
