// A lateral offset taken off by the crew (RTE, 0 at 6R, EXEC) near a turn of
// the route, inside or outside it: the aircraft goes back to the route ahead
// by an intercept and on along it, without a turn back toward a fix it has
// come abreast of and without a loop onto the leg after it.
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
namespace offset_return {

struct ReturnCase {
  const char* name;
  const char* offset;     // typed at 6R on RTE (the keypad's letter keys)
  double turnDeg;         // the route's turn at EXA, right positive
  double cancelBeforeNm;  // the offset taken off this far (straight line) from EXA
  double windFromTrueDeg, windKt;
  // Where it is flown: the start's 5000 ft and 250 kt unless given.
  double altitudeFt = 5000.0, casKt = 250.0;
  double enteredBeforeNm = 13.5;  // EXA this far (straight line) from the start (the seed's 13.5 nm)
  // Leg 1 flown from a fix of the route (EXS, 1.5 nm on, passed before the
  // offset is entered), not from where the route was made active.
  bool fromAFix = false;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

constexpr double kCourseInTrue = 220.0;
// The largest intercept a crew flies onto a course.
constexpr double kInterceptDeg = 45.0;
// A few degrees of roll-out and wind correction at each of the turns a return
// is made of (onto the intercept, onto the leg, the route's turn, the capture).
constexpr double kRollOutPerTurnDeg = 5.0;
constexpr int kTurnsOfAReturn = 4;
// Back on the route within RNAV 1's 1-nm cross-track.
constexpr double kOnRouteNm = 1.0;
// A return of a few miles at 250 kt takes a few minutes.
constexpr double kBackWithinS = 8 * 60.0;

class OffsetReturnFlightTest : public ::testing::TestWithParam<ReturnCase>, protected CrewKeyPresses {
 protected:
  OffsetReturnFlightTest() : CrewKeyPresses(h) {}

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(OffsetReturnFlightTest, BackOnTheRouteAheadWithoutTurningBack) {
  const ReturnCase& c = GetParam();
  AirStart s;
  s.trueHeadingDeg = kCourseInTrue;
  s.windFromTrueDeg = c.windFromTrueDeg;
  s.windKt = c.windKt;
  s.altitudeFt = c.altitudeFt;
  s.casKt = c.casKt;
  h.StartInAir(s);
  const double courseOut = std::fmod(kCourseInTrue + c.turnDeg + 360.0, 360.0);
  if (c.fromAFix) {
    ASSERT_NE(routes.AppendWaypointAlong("EXS", s.lat, s.lon, kCourseInTrue, 1.5), nullptr);
  }
  ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourseInTrue, c.enteredBeforeNm + 0.5), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, courseOut, 40.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, courseOut, 20.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  h.ArmLnav();
  ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().rollMode == ROLL_MODE_LNAV; }, 10.0));
  if (c.fromAFix) {
    ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == "EXA"; }, 60.0));
  }
  const RouteLeg exa = *FindLeg(h.FlownRoute()->legs, 1);
  const RouteLeg exb = *exa.next;
  const auto& aircraft = h.Aircraft().State();
  const auto fromExa = [&] {
    return OracleDistanceNm(aircraft.position.latitudeDeg, aircraft.position.longitudeDeg, exa.lat, exa.lon);
  };
  EnterAtRte6RAndExec(c.offset);
  ASSERT_NE(h.FlownRoute()->offset, 0) << h.Scratchpad();
  ASSERT_TRUE(h.FlyUntil([&] { return fromExa() <= c.cancelBeforeNm; }, 10 * 60.0));
  EnterAtRte6RAndExec("0");
  ASSERT_EQ(h.FlownRoute()->offset, 0) << h.Scratchpad();

  // The track may still be swinging onto the offset when it is taken off:
  // turning it back to the route's course comes first.
  const double offTheCourse = std::fabs(std::remainder(aircraft.trackDeg - kCourseInTrue, 360.0));
  double heading = aircraft.trueHeadingDeg, turned = 0.0, offRoute = 0.0, oneWay = 0.0, mostOneWay = 0.0;
  const bool back = h.FlyUntil([&] {
    const double change = std::remainder(aircraft.trueHeadingDeg - heading, 360.0);
    turned += std::fabs(change);
    heading = aircraft.trueHeadingDeg;
    // One turn: the heading changing one way, however the bank varies in it.
    if (change * oneWay < 0.0) oneWay = 0.0;
    oneWay += change;
    mostOneWay = std::max(mostOneWay, std::fabs(oneWay));
    // Judged from the fixes' own line, EXA to EXB, once the aircraft heads on.
    offRoute = std::fabs(OracleCrossTrackNm(exa.lat, exa.lon, exb.lat, exb.lon, aircraft.position.latitudeDeg,
                                            aircraft.position.longitudeDeg));
    const double offCourse = std::fabs(std::remainder(aircraft.trackDeg - courseOut, 360.0));
    return h.Leg1() == "EXB" && offRoute <= kOnRouteNm && offCourse <= kInterceptDeg / 3.0;
  }, kBackWithinS);
  EXPECT_TRUE(back) << offRoute << " nm off EXA-EXB after " << kBackWithinS << " s, leg 1 " << h.Leg1();
  const double mostTurned =
      offTheCourse + 2.0 * kInterceptDeg + std::fabs(c.turnDeg) + kTurnsOfAReturn * kRollOutPerTurnDeg;
  EXPECT_LE(turned, mostTurned) << "turned " << turned << " deg from the offset taken off to the route";
  // The largest single turn: from the track of the moment onto the route's
  // course and on through the intercept of the leg ahead and the route's turn,
  // all one way. A turn back toward a fix come abreast of, then round onto
  // the next leg, is more.
  const double mostOneTurn = offTheCourse + kInterceptDeg + std::fabs(c.turnDeg) + 2.0 * kRollOutPerTurnDeg;
  EXPECT_LE(mostOneWay, mostOneTurn) << "a single turn of " << mostOneWay << " deg";
}

// clang-format off
const ReturnCase kCases[] = {
  // name                                 offset  turn   cancel  wind from/kt
  {"InsideTheTurnAbreastOfTheFix",        "l06",  -50.0,  8.6,   191.0, 60.0},
  {"InsideTheTurnStillAhead",             "l06",  -50.0, 11.0,     0.0,  0.0},
  {"OutsideTheTurnAbreastOfTheFix",       "r06",  -50.0,  7.0,   270.0, 40.0},
  {"InsideARightTurnAbreastOfTheFix",     "r05",   60.0,  7.0,    90.0, 30.0},
  // Taken off while still joining it, miles out, the fix a few miles ahead
  // with hardly a turn, at FL120 and 320 kt (a turn of some 4.5 nm): back to
  // the route at an intercept, not round toward the fix as it comes abeam.
  {"StillJoiningBeforeAStraightFix",      "l09",    3.0,  9.5,   349.0, 25.0, 12000.0, 320.0, 18.0, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, OffsetReturnFlightTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

}  // namespace offset_return
}  // namespace flight
