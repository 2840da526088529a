// EXIT HOLD pressed anywhere in a hold, flown: in each entry's path, in the
// first turn after a direct entry or a hold at present position made while
// the aircraft slows down, in the racetrack's turns and legs, in strong winds.
// However the hold got there, the aircraft comes back to the fix on the inbound
// course and the hold is left at the fix, within one lap and without circling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_enums.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "hold_flight.h"

namespace flight {
namespace {

using Made = HoldMade;

struct ExitCase {
  const char* name;
  Made made;
  const char* turn;  // "R" or "L"
  double casKt, altitudeFt;
  double slowToKt;  // the MCP speed set once the hold is leg 1; 0 keeps the start speed
  double windFromTrueDeg, windKt;
  int32_t armState, armPhase;  // EXIT HOLD pressed in this state and phase ...
  int armLap;                  // ... the armLap-th time it comes (0 the first) ...
  double armAfterS;            // ... this long into it
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// The fix is reached "at" it within the terminal area's 1 nm navigation
// accuracy (RNP 1): the hold is left abeam the fix, not beside it.
constexpr double kAtTheFixNm = 1.0;
// On the inbound course: the track within the hold's own capture of a course.
constexpr double kOnCourseDeg = 13.5;
// One lap of a one-minute hold at these speeds takes four to five minutes; the
// way back to the fix never takes longer than a lap and a turn.
constexpr double kBackWithinS = 7 * 60.0;
// The turns flown from EXIT HOLD to the fix add up to at most a turn outbound,
// a turn back and the captures; circling the fix adds a full turn each time.
constexpr double kMostTurnedDeg = 360.0 + 90.0;

class FlownHoldExitTest : public ::testing::TestWithParam<ExitCase> {
 protected:
  void Reach(const ExitCase& c) {
    AirStart s;
    s.trueHeadingDeg = 70.0;
    s.casKt = c.casKt;
    s.altitudeFt = c.altitudeFt;
    s.windFromTrueDeg = c.windFromTrueDeg;
    s.windKt = c.windKt;
    h.StartInAir(s);
    ASSERT_TRUE(FlyUntilHoldIsLeg1(h, routes, s, c.made, c.turn));
    if (c.slowToKt > 0.0) h.Run("mcp speed " + std::to_string(static_cast<int>(c.slowToKt)));
  }

  bool Leg1IsHold() { return flight::Leg1IsHold(h); }
  const HoldPathRecord& Path() { return h.Fmc().holdPath; }
  bool At(int32_t state, int32_t phase) { return Path().state == state && Path().phase == phase; }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(FlownHoldExitTest, BackToTheFixOnTheInboundCourseAndLeftThere) {
  const ExitCase& c = GetParam();
  Reach(c);
  if (HasFatalFailure()) return;
  const RouteLeg hold = *FindLeg(h.FlownRoute()->legs, 1);
  for (int lap = 0; lap <= c.armLap; ++lap) {
    if (lap > 0) {
      ASSERT_TRUE(h.FlyUntil([&] { return !At(c.armState, c.armPhase); }, 15 * 60.0));
    }
    ASSERT_TRUE(h.FlyUntil([&] { return At(c.armState, c.armPhase); }, 15 * 60.0)) << "lap " << lap;
  }
  h.FlySeconds(c.armAfterS);
  ASSERT_TRUE(At(c.armState, c.armPhase)) << "armed in state " << Path().state << " phase " << Path().phase;
  ASSERT_TRUE(ArmHoldExitAndExecute(h, routes)) << h.Scratchpad();

  const auto& aircraft = h.Aircraft().State();
  double heading = aircraft.trueHeadingDeg, turned = 0.0, leftAtNm = 99.0, trackAtFix = 0.0;
  const bool left = h.FlyUntil([&] {
    turned += std::fabs(std::remainder(aircraft.trueHeadingDeg - heading, 360.0));
    heading = aircraft.trueHeadingDeg;
    if (Leg1IsHold()) {
      leftAtNm = OracleDistanceNm(aircraft.position.latitudeDeg, aircraft.position.longitudeDeg, hold.lat, hold.lon);
      trackAtFix = aircraft.trackDeg;
      return false;
    }
    return true;
  }, kBackWithinS);
  ASSERT_TRUE(left) << "still in the hold " << leftAtNm << " nm from the fix, turned " << turned << " deg";
  EXPECT_LE(leftAtNm, kAtTheFixNm);
  const double inboundTrue = hold.holdInboundCourse + h.State().magneticVariation;
  EXPECT_LE(std::fabs(std::remainder(trackAtFix - inboundTrue, 360.0)), kOnCourseDeg) << trackAtFix;
  EXPECT_LE(turned, kMostTurnedDeg);
  EXPECT_EQ(h.Leg1(), "HNEXT");
}

// clang-format off
const ExitCase kCases[] = {
  // name                                        made                     turn  cas   alt    slow  wind from/kt  state               phase lap  after
  {"PresentPositionSlowingFirstTurnRight",       Made::kPresentPosition,  "R", 315.0, 15000, 242.0,  18.0,  12.0, HOLD_STATE_PATTERN, 2,    0,   100.0},
  {"PresentPositionSlowingFirstTurnLeftWindy",   Made::kPresentPosition,  "L", 315.0, 15000, 242.0,  45.0,  80.0, HOLD_STATE_PATTERN, 2,    0,    40.0},
  {"PresentPositionInboundLeg",                  Made::kPresentPosition,  "R", 250.0,  8000,   0.0, 270.0,  40.0, HOLD_STATE_PATTERN, 1,    0,    10.0},
  {"DirectSecondLapOutboundTurn",                Made::kDirect,           "R", 250.0,  5000,   0.0, 270.0,  40.0, HOLD_STATE_PATTERN, 2,    1,    10.0},
  {"DirectOutboundLegJustBegun",                 Made::kDirect,           "L", 250.0,  5000,   0.0, 200.0,  30.0, HOLD_STATE_PATTERN, 3,    0,     3.0},
  {"DirectOutboundLegLateStrongWind",            Made::kDirect,           "R", 250.0,  5000,   0.0,   0.0,  70.0, HOLD_STATE_PATTERN, 3,    0,    40.0},
  {"DirectFastCrosswindFirstTurn",               Made::kDirect,           "R", 300.0, 20000,   0.0, 340.0, 100.0, HOLD_STATE_PATTERN, 2,    0,    30.0},
  {"TeardropEntryOutbound",                      Made::kTeardrop,         "R", 250.0,  5000,   0.0, 270.0,  40.0, HOLD_STATE_ENTRY,   2,    0,    10.0},
  {"ParallelEntryTurnLeftHold",                  Made::kParallel,         "L", 250.0,  5000,   0.0, 120.0,  60.0, HOLD_STATE_ENTRY,   3,    0,     5.0},
  {"TeardropInboundTurn",                        Made::kTeardrop,         "R", 250.0,  5000,   0.0, 270.0,  40.0, HOLD_STATE_PATTERN, 4,    0,    20.0},
  {"ParallelInboundLeg",                         Made::kParallel,         "R", 280.0, 12000, 230.0, 160.0,  50.0, HOLD_STATE_PATTERN, 1,    0,    10.0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Points, FlownHoldExitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flight
