// A descent brought under its idle path by a cap (an AT OR BELOW, an AT) at a
// fix where the route turns, toward a lower AT further on. Once the fix is
// sequenced a route change (here a constraint typed further on) builds the
// path ahead again, and a descent path never climbs: it starts no higher than
// the cap just passed. Before, it was built from the
// cruise level again, stood some 2,500 ft over the aircraft the moment the
// fix was sequenced, and VNAV levelled under it for minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "fmcore/cdu/function_key_codes.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
namespace ceiling_passed {

constexpr double kCourse = 180.0;
constexpr int32_t kCruiseFt = 13000;
constexpr int32_t kExbAltitudeFt = 6000;
constexpr int32_t kExcAltitudeFt = 5000;
// The crew's limits: a VNAV path flown within 300 ft, an altitude held within
// 100 ft (the airline transport pilot certification standards; the generated
// flights' crew tolerances, tests/flight_generator/crew_tolerances.h).
constexpr double kPathToleranceFt = 300.0;
constexpr double kHoldAltitudeFt = 100.0;
// The autopilot holds a captured altitude within 50 ft: a path read from tick
// to tick moves up by no more than that (a descent path never climbs).
constexpr double kCaptureBandFt = 50.0;

struct CeilingCase {
  const char* name;
  const char* entry;     // typed on EXA's line
  int32_t capFt;         // the altitude EXA holds the aircraft at or under
  double turnDeg;        // the turn at EXA, right positive
  double exbBeyondNm;    // EXA to EXB
};

// The idle path from EXB's 6000 ft back up (some 300 ft a nm) stands above
// each cap at EXA: the path is brought down to the cap there.
const CeilingCase kCases[] = {
    {"below_turning_right", "10000B", 10000, 60.0, 24.0},
    {"at_turning_left", "10000", 10000, -90.0, 22.0},
    {"below_wide_turn", "10000B", 10000, 100.0, 26.0},
};

class CeilingPassedDescentFlightTest : public ::testing::TestWithParam<CeilingCase>, protected CrewKeyPresses {
 protected:
  CeilingPassedDescentFlightTest() : CrewKeyPresses(h) {}

  double Altitude() const { return h.Aircraft().State().altitudeFt; }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(CeilingPassedDescentFlightTest, PathAfterTheCapStartsNoHigherThanIt) {
  const CeilingCase& c = GetParam();
  AirStart s;
  s.altitudeFt = kCruiseFt;
  s.trueHeadingDeg = kCourse;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourse, 32.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, kCourse + c.turnDeg, c.exbBeyondNm), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, kCourse + c.turnDeg, 30.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  LightLoad(h, kCruiseFt);
  h.Run("mcp altitude 2000");
  h.ArmLnav();
  h.Run("mcp vnav");
  Function(FK_LEGS);
  Type(c.entry);
  LineSelect(1, true);
  ASSERT_EQ(h.Scratchpad(), "");
  Type(std::to_string(kExbAltitudeFt));
  LineSelect(2, true);
  ASSERT_EQ(h.Scratchpad(), "");
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");

  // The crew answers DRAG REQUIRED with the speedbrake, as the generated
  // flights' crew does, and clears any other message before typing.
  ASSERT_TRUE(h.FlyUntil([&] {
    AnswerDragRequired();
    return h.Leg1() == "EXB";
  }, 600.0)) << "EXA not sequenced";
  for (int i = 0; i < 5 && !h.Scratchpad().empty(); ++i) Function(FK_CLR);
  // In EXA's turn the crew types an altitude at EXC: the modification made
  // active, the path ahead is built again from the route as it now stands.
  Function(FK_LEGS);
  Type(std::to_string(kExcAltitudeFt));
  LineSelect(2, true);
  ASSERT_EQ(h.Scratchpad(), "");
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");

  // From EXA's sequencing (where its turn begins) to EXB the aircraft is on
  // the path, and the path where it is never moves up.
  double worstDeviation = 0.0;
  double worstRise = 0.0;
  double highestPastCap = -1e9;
  double previousPath = Altitude() - h.Systems().verticalDeviation;
  const double sequencedAt = previousPath;
  for (int ticks = 0; h.Leg1() == "EXB"; ++ticks) {
    ASSERT_LT(ticks, 2 * 900) << "EXB not passed in 15 minutes";
    h.FlySeconds(0.5);
    AnswerDragRequired();
    if (h.Leg1() != "EXB") break;
    const double deviation = h.Systems().verticalDeviation;
    const double path = Altitude() - deviation;
    worstDeviation = std::max(worstDeviation, std::fabs(deviation));
    worstRise = std::max(worstRise, path - previousPath);
    previousPath = path;
    if (ticks > 120) highestPastCap = std::max(highestPastCap, path);  // a minute on, past EXA
  }
  EXPECT_LE(worstDeviation, kPathToleranceFt) << c.name << ": path at sequencing " << sequencedAt;
  EXPECT_LE(worstRise, kCaptureBandFt) << c.name;
  EXPECT_LE(highestPastCap, c.capFt + kCaptureBandFt) << c.name;
  // Down to EXB's altitude by the fix.
  EXPECT_LT(std::fabs(Altitude() - kExbAltitudeFt), kHoldAltitudeFt + kCaptureBandFt) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Caps, CeilingPassedDescentFlightTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CeilingCase>& info) { return std::string(info.param.name); });

}  // namespace ceiling_passed
}  // namespace flight
