// Holds flown in their own direction whatever the aircraft does meanwhile:
// made at the present position or reached at a fix by each entry, right- and
// left-hand, in winds from every side of the inbound course, level, climbing
// and descending, and slowing down for the holding speed. From the end of the
// entry until the hold is left the aircraft turns only the pattern's way (a
// leg's intercept aside), and EXIT HOLD takes it back to the fix within a lap.
#include <gtest/gtest.h>

#include <algorithm>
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
// Named: the flight tests are built as one unit.
namespace hold_direction {

using Made = HoldMade;

struct DirectionCase {
  const char* name;
  Made made;
  const char* turn;  // "R" or "L"
  double casKt, altitudeFt;
  double slowToKt;            // the MCP speed once the hold is leg 1; 0 keeps the start speed
  double verticalSpeedFpm;    // flown once the hold is leg 1, until the next 1000 ft; 0 level
  double windFromInboundDeg;  // the wind's direction clockwise of the inbound course (true) ...
  double windKt;              // ... and its speed
  double armAfterS;           // EXIT HOLD this long after the hold became leg 1
  // What changes as the first outbound leg nears its end ("" nothing): a new
  // MCP speed, a wind shift; the racetrack is drawn again for the new ground
  // speed under the aircraft.
  const char* outboundEvent;
  // EXIT HOLD as soon as the first turn has carried the track this far past
  // the outbound course, or once it has rolled out (0: at armAfterS).
  double armPastOutboundDeg = 0.0;
};

void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

// A leg of the hold is regained with at most a 45-degree intercept, the largest
// correction a crew makes onto a holding course; the autopilot's roll-out adds
// a few degrees. Any turn against the pattern beyond that is flying the hold
// the wrong way.
constexpr double kMostWrongWayDeg = 50.0;
// One lap of a one- or one-and-a-half-minute hold at these speeds takes five to
// six minutes; the way back to the fix never takes longer than a lap and a turn.
constexpr double kBackWithinS = 8 * 60.0;
// The turns from EXIT HOLD to the fix add up to at most a turn outbound, a turn
// back and the captures; circling adds a full turn.
constexpr double kMostTurnedDeg = 360.0 + 90.0;
// Track of the aircraft when the hold is made (true).
constexpr double kTrackTrue = 210.0;

class FlownHoldDirectionTest : public ::testing::TestWithParam<DirectionCase> {
 protected:
  // Leg 1 the hold, the wind set relative to its inbound course.
  void Reach(const DirectionCase& c) {
    AirStart s;
    s.trueHeadingDeg = kTrackTrue;
    s.casKt = c.casKt;
    s.altitudeFt = c.altitudeFt;
    // The inbound course is the track at the present position, and roughly so
    // at a fix (within the entry's outbound offset, set below for those).
    s.windFromTrueDeg = std::fmod(kTrackTrue + c.windFromInboundDeg + 360.0, 360.0);
    s.windKt = c.windKt;
    h.Run("isa 26");
    h.StartInAir(s);
    ASSERT_TRUE(FlyUntilHoldIsLeg1(h, routes, s, c.made, c.turn));
    if (c.slowToKt > 0.0) h.Run("mcp speed " + std::to_string(static_cast<int>(c.slowToKt)));
    if (c.verticalSpeedFpm != 0.0) {
      const double to = c.altitudeFt + (c.verticalSpeedFpm > 0.0 ? 1000.0 : -1000.0);
      h.Run("aircraft vs " + std::to_string(static_cast<int>(c.verticalSpeedFpm)) + " until " +
            std::to_string(static_cast<int>(to)));
    }
  }

  bool Leg1IsHold() { return flight::Leg1IsHold(h); }
  const HoldPathRecord& Path() { return h.Fmc().holdPath; }

  // One frame of the watch: the heading's change against the pattern's turn,
  // summed while it lasts, once the entry has been flown.
  void Watch(bool leftHold) {
    const double heading = h.Aircraft().State().trueHeadingDeg;
    const double change = std::remainder(heading - lastHeading_, 360.0);
    lastHeading_ = heading;
    if (Path().state == HOLD_STATE_ENTRY) return;
    const double patternWay = leftHold ? -change : change;
    if (patternWay < 0.0) {
      wrongWay_ += -patternWay;
      mostWrongWay_ = std::max(mostWrongWay_, wrongWay_);
    } else if (patternWay > 0.01) {
      wrongWay_ = 0.0;
    }
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
  double lastHeading_ = 0.0, wrongWay_ = 0.0, mostWrongWay_ = 0.0;
};

TEST_P(FlownHoldDirectionTest, FlownItsWayAndLeftWithinALap) {
  const DirectionCase& c = GetParam();
  Reach(c);
  if (HasFatalFailure()) return;
  const RouteLeg hold = *FindLeg(h.FlownRoute()->legs, 1);
  const bool leftHold = std::string(c.turn) == "L";
  lastHeading_ = h.Aircraft().State().trueHeadingDeg;
  bool eventDone = c.outboundEvent[0] == 0;
  const double outboundTrue = std::fmod(hold.holdInboundCourse + 180.0 + h.State().magneticVariation, 360.0);
  bool armNow = false;
  ASSERT_FALSE(h.FlyUntil([&] {
    Watch(leftHold);
    if (c.armPastOutboundDeg > 0.0 && Path().state == HOLD_STATE_PATTERN && !h.Record().Frames().empty()) {
      const double track = h.Record().Frames().back().trackDeg;
      const double past = std::remainder(leftHold ? outboundTrue - track : track - outboundTrue, 360.0);
      if ((past >= c.armPastOutboundDeg && past < 90.0) || Path().phase == 3) {
        armNow = true;
        return true;
      }
    }
    if (!eventDone && Path().state == HOLD_STATE_PATTERN && Path().phase == 3 &&
        OracleDistanceNm(h.Aircraft().State().position.latitudeDeg, h.Aircraft().State().position.longitudeDeg,
                         Path().pointLat[2], Path().pointLon[2]) < 1.5) {
      h.Run(c.outboundEvent);
      eventDone = true;
    }
    return !Leg1IsHold();
  }, c.armAfterS) && !armNow) << "the hold was left before EXIT HOLD";
  EXPECT_LE(mostWrongWay_, kMostWrongWayDeg) << "turned against the pattern before EXIT HOLD";
  ASSERT_TRUE(ArmHoldExitAndExecute(h, routes)) << h.Scratchpad();

  const auto& aircraft = h.Aircraft().State();
  double heading = aircraft.trueHeadingDeg, turned = 0.0, leftAtNm = 99.0;
  mostWrongWay_ = 0.0;
  const bool left = h.FlyUntil([&] {
    turned += std::fabs(std::remainder(aircraft.trueHeadingDeg - heading, 360.0));
    heading = aircraft.trueHeadingDeg;
    if (!Leg1IsHold()) return true;
    Watch(leftHold);
    leftAtNm = OracleDistanceNm(aircraft.position.latitudeDeg, aircraft.position.longitudeDeg, hold.lat, hold.lon);
    return false;
  }, kBackWithinS);
  ASSERT_TRUE(left) << "still in the hold " << leftAtNm << " nm from the fix, turned " << turned << " deg";
  EXPECT_LE(turned, kMostTurnedDeg);
  EXPECT_LE(mostWrongWay_, kMostWrongWayDeg) << "turned against the pattern after EXIT HOLD";
  EXPECT_EQ(h.Leg1(), "HNEXT");
}

// clang-format off
const DirectionCase kCases[] = {
  // name                                   made                    turn  cas    alt    slow   vs     wind  kt    arm  outbound speed
  {"PresentPositionClimbingSlowingWindy",   Made::kPresentPosition, "R", 252.0, 13150, 230.0, 750.0, -50.0, 66.0, 245.0, ""},
  {"PresentPositionLevelHeadwind",          Made::kPresentPosition, "R", 250.0, 10000,   0.0,    0.0,   0.0, 70.0, 300.0, ""},
  {"PresentPositionLevelTailwind",          Made::kPresentPosition, "L", 250.0, 10000,   0.0,    0.0, 180.0, 70.0, 300.0, ""},
  {"PresentPositionDescendingCrosswind",    Made::kPresentPosition, "R", 280.0, 15000, 240.0, -1500.0, 90.0, 80.0, 245.0, ""},
  {"PresentPositionClimbingLeftCrosswind",  Made::kPresentPosition, "L", 260.0, 13100, 230.0, 1000.0, 270.0, 66.0, 245.0, ""},
  {"DirectClimbingSlowingWindy",            Made::kDirect,          "R", 260.0, 12000, 230.0, 1000.0, -55.0, 66.0, 300.0, ""},
  {"TeardropDescendingWindy",               Made::kTeardrop,        "R", 280.0, 15000, 240.0, -1500.0, 120.0, 60.0, 400.0, ""},
  {"PresentPositionSpeedChangedOutbound",    Made::kPresentPosition, "R", 230.0, 14000,   0.0,    0.0, -50.0, 66.0, 245.0, "mcp speed 250"},
  {"DirectSlowedOutboundLeftHand",          Made::kDirect,          "L", 260.0, 12000,   0.0,    0.0,  60.0, 60.0, 300.0, "mcp speed 220"},
  {"PresentPositionWindShiftOutbound",      Made::kPresentPosition, "R", 230.0, 14000,   0.0,    0.0, -50.0, 20.0, 245.0, "wind 14000 110 90"},
  {"DirectWindShiftOutboundLeftHand",       Made::kDirect,          "L", 250.0, 10000,   0.0,    0.0,  60.0, 20.0, 300.0, "wind 10000 330 90"},
  {"ParallelClimbingLeftHand",              Made::kParallel,        "L", 260.0, 12000, 230.0, 1000.0,  45.0, 60.0, 400.0, ""},
  // From the fix the outbound course lies 180 degrees round either way: the
  // turn is the pattern's, and the point it steers to is never circled.
  {"OnInboundStrongWindFromTheLeft",        Made::kOnInbound,       "R", 221.0, 12000,   0.0,    0.0, -61.0, 77.0, 185.0, ""},
  {"OnInboundLeftHandWindFromTheRight",     Made::kOnInbound,       "L", 221.0, 12000,   0.0,    0.0,  61.0, 77.0, 185.0, ""},
  // Slowing from the cruise speed to the holding speed: the first turn is
  // tighter than the pattern drawn at the fix.
  // EXIT HOLD in that first turn, its track already past the outbound course.
  {"PresentPositionSlowingFromCruiseSpeed", Made::kPresentPosition, "R", 305.0, 12000, 227.0,    0.0, -140.0, 25.0, 185.0, ""},
  {"PresentPositionSlowingArmedPastOutbound", Made::kPresentPosition, "R", 305.0, 12000, 227.0,  0.0, -140.0, 25.0, 300.0, "", 15.0},
  {"PresentPositionSlowingArmedPastOutboundLeftHand", Made::kPresentPosition, "L", 305.0, 12000, 227.0, 0.0, 140.0, 25.0, 300.0, "", 15.0},
  {"OnInboundArmedPastOutbound",            Made::kOnInbound,       "R", 221.0, 12000,   0.0,    0.0, -61.0, 77.0, 300.0, "", 15.0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Conditions, FlownHoldDirectionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

}  // namespace hold_direction
}  // namespace flight
