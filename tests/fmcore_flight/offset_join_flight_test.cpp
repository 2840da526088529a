// A lateral offset entered by the crew (RTE, L or R and the distance at 6R,
// EXEC) a few miles before a fix, where the offset's path cannot be joined
// before the fix comes abeam: the aircraft turns onto an intercept of the
// offset path, passes the fix abeam and joins the path of the leg after it,
// without a loop round the fix's offset point and without a turn back toward
// it. Far before the fix the offset is joined on the leg it was entered on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/systems/autoflight_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace offset_join {

struct JoinCase {
  const char* name;
  const char* offset;      // typed at 6R on RTE (the keypad's letter keys)
  double enteredBeforeNm;  // the offset entered this far (straight line) from EXA
  double turnDeg;          // the route's turn at EXA, right positive
  double windFromTrueDeg, windKt;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

constexpr double kCourseInTrue = 170.0;
// The largest intercept a crew flies onto a course (the offset's join).
constexpr double kInterceptDeg = 45.0;
// A few degrees of roll-out and wind correction at each turn of a join (onto
// the intercept, the route's turn, onto the offset's course).
constexpr double kRollOutPerTurnDeg = 5.0;
constexpr int kTurnsOfAJoin = 3;
// On the offset's path within RNAV 1's 1-nm cross-track.
constexpr double kOnPathNm = 1.0;
// A join of a few miles at some 380 kt true takes a few minutes.
constexpr double kJoinedWithinS = 8 * 60.0;

class OffsetJoinFlightTest : public ::testing::TestWithParam<JoinCase>, protected CrewKeyPresses {
 protected:
  OffsetJoinFlightTest() : CrewKeyPresses(h) {}

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(OffsetJoinFlightTest, JoinsByAnInterceptWithoutALoop) {
  const JoinCase& c = GetParam();
  AirStart s;
  // FL150 at 300 kt: some 380 kt true, a turn of 4 to 5 nm at the bank limit.
  s.altitudeFt = 15000.0;
  s.casKt = 300.0;
  s.trueHeadingDeg = kCourseInTrue;
  s.windFromTrueDeg = c.windFromTrueDeg;
  s.windKt = c.windKt;
  h.StartInAir(s);
  const double courseOut = std::fmod(kCourseInTrue + c.turnDeg + 360.0, 360.0);
  const RouteLeg* exaLeg = routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourseInTrue, c.enteredBeforeNm + 2.0);
  ASSERT_NE(exaLeg, nullptr);
  const double exaLat = exaLeg->lat, exaLon = exaLeg->lon;
  ASSERT_NE(routes.AppendWaypointAlong("EXB", exaLat, exaLon, courseOut, 50.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXC", exaLat, exaLon, courseOut, 80.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().rollMode == ROLL_MODE_LNAV; }, 10.0));
  const RouteLeg exa = *FindLeg(h.FlownRoute()->legs, 1);
  const RouteLeg exb = *exa.next;
  const auto& aircraft = h.Aircraft().State();
  const auto fromExa = [&] {
    return OracleDistanceNm(aircraft.position.latitudeDeg, aircraft.position.longitudeDeg, exa.lat, exa.lon);
  };
  ASSERT_TRUE(h.FlyUntil([&] { return fromExa() <= c.enteredBeforeNm; }, 10 * 60.0));
  EnterAtRte6RAndExec(c.offset);
  ASSERT_NE(h.FlownRoute()->offset, 0) << h.Scratchpad();
  // Right of the route positive, as the oracle measures.
  const double wanted = std::atof(c.offset + 1) * (c.offset[0] == 'r' ? 1.0 : -1.0);

  double heading = aircraft.trueHeadingDeg, turned = 0.0, offPath = 0.0, oneWay = 0.0, mostOneWay = 0.0;
  const bool joined = h.FlyUntil([&] {
    const double change = std::remainder(aircraft.trueHeadingDeg - heading, 360.0);
    turned += std::fabs(change);
    heading = aircraft.trueHeadingDeg;
    // One turn: the heading changing one way, however the bank varies in it.
    if (change * oneWay < 0.0) oneWay = 0.0;
    oneWay += change;
    mostOneWay = std::max(mostOneWay, std::fabs(oneWay));
    // Judged from the fixes' own line, EXA to EXB, moved by the offset.
    offPath = std::fabs(OracleCrossTrackNm(exa.lat, exa.lon, exb.lat, exb.lon, aircraft.position.latitudeDeg,
                                           aircraft.position.longitudeDeg) -
                        wanted);
    const double offCourse = std::fabs(std::remainder(aircraft.trackDeg - courseOut, 360.0));
    return h.Leg1() == "EXB" && offPath <= kOnPathNm && offCourse <= kInterceptDeg / 3.0;
  }, kJoinedWithinS);
  EXPECT_TRUE(joined) << offPath << " nm off the offset path of EXA-EXB after " << kJoinedWithinS << " s, leg 1 "
                      << h.Leg1();
  EXPECT_NE(h.FlownRoute()->offset, 0) << "the offset was dropped";
  // Onto the intercept and back, and the route's turn.
  const double mostTurned = 2.0 * kInterceptDeg + std::fabs(c.turnDeg) + kTurnsOfAJoin * kRollOutPerTurnDeg;
  EXPECT_LE(turned, mostTurned) << "turned " << turned << " deg from the offset's entry to its path";
  // The largest single turn: onto the intercept and on through the route's
  // turn, one way. A loop round the fix's offset point, or a turn back
  // toward it, is more.
  const double mostOneTurn = kInterceptDeg + std::fabs(c.turnDeg) + 2.0 * kRollOutPerTurnDeg;
  EXPECT_LE(mostOneWay, mostOneTurn) << "a single turn of " << mostOneWay << " deg";
}

// clang-format off
const JoinCase kCases[] = {
  // name                               offset  entered  turn   wind from/kt
  {"NearAFixOnAStraightRoute",          "r03",   1.5,    -2.0,  160.0, 30.0},
  {"NearAFixTurningSlightly",           "l05",   2.0,     3.0,  170.0, 20.0},
  {"NearAFixInsideItsTurn",             "l05",   3.0,   -50.0,  270.0, 40.0},
  {"NearAFixOutsideItsTurn",            "r05",   3.0,   -50.0,   90.0, 40.0},
  {"FarBeforeAFix",                     "r04",  15.0,   -30.0,  200.0, 50.0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, OffsetJoinFlightTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace offset_join
}  // namespace flight
