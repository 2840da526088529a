// A route change in the descent that lengthens the way to the constraint the
// path is built to moves the T/D ahead of the aircraft: the new route's path
// stands level at the cruise level until its T/D. VNAV shows the deviation
// from that path, waits level for it and then flies it down to the fix.
// Before, the path was read on a slope extended above its top past the
// cruise level: it stood some 13,000 ft over the aircraft, VNAV came down at
// its below-path rate at once and met the constraint's altitude some 40 nm
// early, far below the new path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_leg.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
namespace lengthened_descent {

constexpr double kCourse = 180.0;
constexpr int32_t kCruiseFt = 9000;
constexpr int32_t kExbAltitudeFt = 4000;
// The crew's limits: a VNAV path flown within 300 ft, an altitude held
// within 100 ft (the airline transport pilot certification standards; the
// generated flights' crew tolerances, tests/flight_generator/crew_tolerances.h).
constexpr double kPathToleranceFt = 300.0;
constexpr double kHoldAltitudeFt = 100.0;
// The autopilot holds a captured altitude within 50 ft: the path shown is no
// higher than the cruise level by more than that.
constexpr double kCaptureBandFt = 50.0;

class RouteLengthenedDescentFlightTest : public ::testing::Test, protected CrewKeyPresses {
 protected:
  RouteLengthenedDescentFlightTest() : CrewKeyPresses(h) {}

  double Altitude() const { return h.Aircraft().State().altitudeFt; }
  std::string FlownLabels() { return FlightRecord::Join(RouteLegLabels(*h.FlownRoute())); }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_F(RouteLengthenedDescentFlightTest, NewTopOfDescentAheadIsWaitedForLevelThenFlown) {
  AirStart s;
  s.altitudeFt = kCruiseFt;
  s.trueHeadingDeg = kCourse;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourse, 16.0), nullptr);
  // Each the distance given beyond the one before: EXB 30 nm from the start.
  ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, kCourse, 14.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, kCourse, 30.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  LightLoad(h, kCruiseFt);
  h.Run("mcp altitude 2000");
  h.ArmLnav();
  h.Run("mcp vnav");
  Function(FK_LEGS);
  Type(std::to_string(kExbAltitudeFt));
  LineSelect(2, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");

  // The descent toward EXB under way, short of EXA.
  ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 300.0));
  ASSERT_TRUE(h.FlyUntil([&] { return Altitude() < kCruiseFt - 200.0; }, 60.0));
  ASSERT_EQ(h.Leg1(), "EXA");

  // The crew routes by a place some 20 nm west (the keypad's letter keys)
  // and closes the discontinuity after it with EXB, copied down from its
  // line: the way to EXB grows by some 30 nm.
  Type("n4654.0w12248.0");
  LineSelect(2, false);
  ASSERT_EQ(h.Scratchpad(), "") << FlownLabels();
  LineSelect(4, false);
  ASSERT_EQ(h.Scratchpad(), "EXB") << FlownLabels();
  LineSelect(3, false);
  ASSERT_EQ(h.Scratchpad(), "") << FlownLabels();
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  // The place before EXB (EXA, close ahead, may have been passed meanwhile).
  const std::string labels = FlownLabels();
  ASSERT_TRUE(labels == "EXA N46W122 EXB EXC" || labels == "N46W122 EXB EXC") << labels;
  const double changedAt = Altitude();

  // The path shown is the new route's: no higher than the cruise level.
  h.FlySeconds(5.0);
  double worstAboveCruise = -1e9;
  // Waiting for the new T/D, the aircraft holds its altitude to the place.
  double lowestToPlace = Altitude();
  // At 250 kt the 20-odd nm to the place take some 5 minutes.
  for (int ticks = 0; h.Leg1() != "EXB"; ++ticks) {
    ASSERT_LT(ticks, 2 * 1200) << "the place not passed in 20 minutes";
    h.FlySeconds(0.5);
    const double pathShown = Altitude() - h.Systems().verticalDeviation;
    worstAboveCruise = std::max(worstAboveCruise, pathShown - kCruiseFt);
    lowestToPlace = std::min(lowestToPlace, Altitude());
  }
  EXPECT_LE(worstAboveCruise, kCaptureBandFt);
  EXPECT_GE(lowestToPlace, changedAt - kHoldAltitudeFt) << "came down before the new path";

  // Then the path comes down to the aircraft and is flown to EXB.
  bool captured = false;
  double worstOnPath = 0.0;
  for (int ticks = 0; h.Leg1() == "EXB"; ++ticks) {
    ASSERT_LT(ticks, 2 * 1200) << "EXB not passed in 20 minutes";
    h.FlySeconds(0.5);
    const double deviation = h.Systems().verticalDeviation;
    if (std::fabs(deviation) <= kPathToleranceFt) captured = true;
    if (captured) worstOnPath = std::max(worstOnPath, std::fabs(deviation));
  }
  EXPECT_TRUE(captured);
  EXPECT_LE(worstOnPath, kPathToleranceFt);
  // Down to EXB's altitude by the fix, as the path was built.
  EXPECT_LT(Altitude(), kExbAltitudeFt + kPathToleranceFt);
}

}  // namespace lengthened_descent
}  // namespace flight
