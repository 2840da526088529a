// Holds flown with the autopilot at 250 kt and 5000 ft in a 40 kt wind: the
// hold made by HOLD AT behind a fix of the route, its inbound course and turn
// entered on the HOLD page; the entry the guidance chooses for the track the
// aircraft arrives on (right turns: outbound 30 degrees right of the track a
// teardrop, 100 direct, 300 parallel; left turns, 30: parallel), flown into
// the racetrack and twice round it.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_enums.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/nav/leg_list.h"

namespace flight {
namespace {

constexpr double kHoldTrack = 160.0;  // true, into the fix

TEST(FlownHoldTest, EntriesByTheArrivalTrackFlownIntoLaps) {
  struct Case {
    double outboundFromTrack;  // degrees clockwise of the magnetic track
    const char* turn;
    int32_t entry;
  };
  const Case cases[] = {
      {30, "R", HOLD_ENTRY_TEARDROP}, {100, "R", HOLD_ENTRY_DIRECT},
      {300, "R", HOLD_ENTRY_PARALLEL}, {30, "L", HOLD_ENTRY_PARALLEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outboundFromTrack << " " << c.turn);
    FlightHarness h;
    AirStart s;
    s.trueHeadingDeg = kHoldTrack;
    s.windFromTrueDeg = 270.0;
    s.windKt = 40.0;
    h.StartInAir(s);
    HarnessRoutes routes(h.Fmc());
    ASSERT_NE(routes.AppendWaypointAlong("HFIX", s.lat, s.lon, kHoldTrack, 12.0), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("HNEXT", s.lat, s.lon, kHoldTrack, 15.0), nullptr);
    ASSERT_TRUE(routes.HoldAt(1));
    const double trackMagnetic = kHoldTrack - h.State().magneticVariation;
    const int inbound = static_cast<int>(std::lround(std::fmod(trackMagnetic + c.outboundFromTrack + 180.0 + 720.0, 360.0)));
    char text[8];
    std::snprintf(text, sizeof text, "%03d/%s", inbound, c.turn);
    ASSERT_TRUE(routes.EnterHoldInbound(text)) << h.Scratchpad();
    ASSERT_TRUE(routes.ActivateAndExecute());
    ASSERT_EQ(FlightRecord::Join(RouteLegLabels(*h.FlownRoute())), "HFIX HFIX HOLD HNEXT");
    h.ArmLnav();
    ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "HFIX HOLD"; }, 5 * 60.0));
    const RouteLeg& hold = *FindLeg(h.FlownRoute()->legs, 1);
    EXPECT_EQ(hold.holdGuidanceState, c.entry);
    const HoldPathRecord& path = h.Fmc().holdPath;
    double nearest[4] = {99, 99, 99, 99};
    std::vector<double> passes;  // seconds, the fix passed into the outbound turn
    int lastPhase = path.phase;
    const uint64_t start = h.Sim().FrameCount();
    h.FlyUntil([&] {
      const auto& a = h.Aircraft().State().position;
      if (path.phase != lastPhase && path.phase == 2 &&
          OracleDistanceNm(a.latitudeDeg, a.longitudeDeg, hold.lat, hold.lon) < 0.5)
        passes.push_back((h.Sim().FrameCount() - start) * 0.055);
      lastPhase = path.phase;
      if (path.state == HOLD_STATE_PATTERN && passes.size() >= 1)
        for (int p = 0; p < 4; ++p)
          nearest[p] = std::min(nearest[p], OracleDistanceNm(a.latitudeDeg, a.longitudeDeg, path.pointLat[p], path.pointLon[p]));
      return passes.size() >= 3;
    }, 25 * 60.0);
    // Into the racetrack and twice round it: over the fix three times, each
    // lap two one-minute legs and two half turns at 25 degrees of bank.
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(path.state, HOLD_STATE_PATTERN);
    for (size_t lap = 1; lap < passes.size(); ++lap) {
      EXPECT_GT(passes[lap] - passes[lap - 1], 4.0 * 60.0);
      EXPECT_LT(passes[lap] - passes[lap - 1], 7.0 * 60.0);
    }
    // Round the pattern as built: over the fix (P0) and the end of the
    // outbound leg (P2); the turns end near P1 and P3.
    EXPECT_LT(nearest[0], 0.1);
    EXPECT_LT(nearest[2], 0.1);
    EXPECT_LT(nearest[1], 1.0);
    EXPECT_LT(nearest[3], 1.0);
    EXPECT_EQ(h.Leg1(), "HFIX HOLD");
  }
}

}  // namespace
}  // namespace flight
