// Holds flown by the guidance tick: the entry chosen as the leg before the hold
// is passed, the racetrack's phases lap after lap with the commands the
// autopilot flies, the redraw for a new ground speed, EXIT HOLD back to the
// fix, and the end of the route after a last hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/systems/fmc_pointer_table.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace hold_guidance_test {

constexpr double kBaseLat = 47.0, kBaseLon = -122.0;

double Wrap(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

// Turn radius at 25 degrees of bank for 250 kt true airspeed.
double Radius25(double tas = 250.0) {
  const double v = tas * 1.6878;
  return v * v / (std::tan(geo::kNavDegreeAngles.ToRadians(25.0)) * 32.2) / 6080.0;
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  float d = 0.0f, c = 0.0f;
  DistanceAndCourse(lat1, lon1, lat2, lon2, d, c);
  return Wrap(geo::kNavDegreeAngles.ToDegrees(c));
}

class HoldGuidance : public GuidanceTest {
 protected:
  HoldGuidance() {
    m_.fmcPointers = &pointers_;
    m_.fmcState.holdPath = &m_.holdPath;
    airData_.trueAirspeed = 250.0;
    airData_.calibratedAirspeed = 230.0;
    autoflight_.rollMode = 3;  // LNAV engaged
    autoflight_.radioAltitude = 5000.0;
    m_.fmcState.activeRouteState = RTE1_ACTIVE;
    m_.fmcState.fmcLat = m_.fmcState.fmcLon = 200.0;
    m_.fmcState.utcHours = 10.0;
    m_.perfAct.grossWeight = 320.0f;
    ClearRoute(Route());
  }
  ~HoldGuidance() override { ClearRoute(Route()); }

  RouteRecord& Route() { return m_.Route(ROUTE_RTE1); }
  HoldPathRecord& Path() { return m_.holdPath; }
  RouteLeg* Leg1() { return FindLeg(Route().legs, 1); }

  // START 10 nm north of the base point, FIX 10 nm further, the hold at FIX
  // and, unless the hold is last, NEXT 20 nm beyond on a true course from FIX.
  void RouteWithHold(int32_t inbound, int32_t left, bool holdLast = false, double nextCourse = 0.0) {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    b.Leg("START", 10);
    const RouteLeg& fix = b.Leg("FIX", 10);
    fixLat_ = fix.lat;
    fixLon_ = fix.lon;
    RouteLeg* hold = NewLeg(Route(), fix.lat, fix.lon, LEG_WAYPOINT, "FIX", Route().legCount + 1);
    hold->isHold = 1;
    hold->holdInboundCourse = inbound;
    hold->holdTurnLeft = left;
    hold->holdLegTime = 1.0f;
    if (!holdLast) {
      double nextLat = 0.0, nextLon = 0.0;
      ProjectGreatCircle(fixLat_, fixLon_, 20.0, nextCourse, nextLat, nextLon);
      NewLeg(Route(), nextLat, nextLon, LEG_WAYPOINT, "NEXT", Route().legCount + 1);
    }
    b.Finish();
    Route().fromLat = kBaseLat;
    Route().fromLon = kBaseLon;
    Route().legsChanged = 0;
    Leg1()->activeFlag = 1;
  }

  // The hold as leg 1 from the start, as HOLD AT present position makes it.
  void HoldIsLegOne(int32_t inbound, int32_t left) {
    RouteWithHold(inbound, left);
    DeleteLeg(Route(), 1);
    DeleteLeg(Route(), 1);
    Leg1()->activeFlag = 1;
  }

  void TickAtPoint(double lat, double lon, double heading) {
    GuidanceTickInputs in;
    in.latDeg = lat;
    in.lonDeg = lon;
    in.altitudeFt = 5000.0;
    in.wind.trueHeadingDeg = heading;
    in.wind.magneticHeadingDeg = heading;
    RunGuidanceCycle(m_, in);
  }
  // A tick `nm` from the fix along a true course.
  void TickFromFix(double nm, double course, double heading) {
    double lat = fixLat_, lon = fixLon_;
    if (nm > 0.0) ProjectGreatCircle(fixLat_, fixLon_, nm, course, lat, lon);
    TickAtPoint(lat, lon, heading);
  }
  // A tick `nm` from pattern point i along a true course.
  void TickFromPoint(int i, double nm, double course, double heading) {
    double lat = Path().pointLat[i], lon = Path().pointLon[i];
    if (nm > 0.0) ProjectGreatCircle(lat, lon, nm, course, lat, lon);
    TickAtPoint(lat, lon, heading);
  }
  // Flies START and then FIX on a track due north: the hold becomes leg 1.
  void ArriveAtHold() {
    TickFromFix(10.5, 180.0, 0.0);
    ASSERT_STREQ(Leg1()->name, "FIX");
    TickFromFix(0.2, 180.0, 0.0);
    ASSERT_EQ(Leg1()->isHold, 1);
  }
  // Q, a quarter of the way down the outbound leg.
  void QuarterPoint(double& lat, double& lon) {
    const double c = CourseDeg(Path().pointLat[1], Path().pointLon[1], Path().pointLat[2], Path().pointLon[2]);
    const double d = GreatCircleDistance(Path().pointLat[1], Path().pointLon[1], Path().pointLat[2], Path().pointLon[2]);
    ProjectGreatCircle(Path().pointLat[1], Path().pointLon[1], d / 4.0, c, lat, lon);
  }
  // The first turn after a direct entry ends heading for Q, 0.5 nm short of it.
  void FlyFirstTurnToQ() {
    double qLat = 0.0, qLon = 0.0, lat = 0.0, lon = 0.0;
    QuarterPoint(qLat, qLon);
    const double toQ = CourseDeg(fixLat_, fixLon_, qLat, qLon);
    ProjectGreatCircle(qLat, qLon, 0.5, Wrap(toQ + 180.0), lat, lon);
    TickAtPoint(lat, lon, toQ);
  }
  int32_t HoldWord() { return static_cast<int16_t>(Leg1()->procTurn & 0xFFFF); }
  double DistanceFromFix(int i) {
    return GreatCircleDistance(fixLat_, fixLon_, Path().pointLat[i], Path().pointLon[i]);
  }
  std::string Scratchpad() const { return std::string(m_.Scratchpad, strnlen(m_.Scratchpad, SCRATCHPAD_SIZE)); }

  FmcPointerTable pointers_{};
  double fixLat_ = 0.0, fixLon_ = 0.0;
};

TEST_F(HoldGuidance, EntryChosenBySectorAsTheFixBeforeTheHoldIsPassed) {
  struct Case {
    int32_t inbound, left;  // the outbound course is inbound + 180; the track is 000
    int32_t entry, state, phase, word;
  };
  const Case cases[] = {
      {210, 0, HOLD_ENTRY_TEARDROP, HOLD_STATE_ENTRY, 2, 2},    // outbound 30 right of the track
      {280, 0, HOLD_ENTRY_DIRECT, HOLD_STATE_PATTERN, 2, 1},    // 100: turns at the fix
      {260, 0, HOLD_ENTRY_DIRECT, HOLD_STATE_PATTERN, 3, 1},    // 80: straight out
      {120, 0, HOLD_ENTRY_PARALLEL, HOLD_STATE_ENTRY, 2, 2},    // 300
      {210, 1, HOLD_ENTRY_PARALLEL, HOLD_STATE_ENTRY, 2, 2},    // left turns, 30
      {60, 1, HOLD_ENTRY_DIRECT, HOLD_STATE_PATTERN, 2, 1},     // left turns, 240
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inbound << (c.left ? " left" : " right"));
    ClearRoute(Route());
    m_.guidance.holdBank = 0.0f;
    Path() = HoldPathRecord{};
    RouteWithHold(c.inbound, c.left);
    ArriveAtHold();
    const RouteLeg& hold = *Leg1();
    EXPECT_EQ(hold.activeFlag, 1);
    EXPECT_STREQ(m_.guidance.passedLeg.name, "FIX");
    EXPECT_EQ(hold.holdGuidanceState, c.entry);
    EXPECT_EQ(Path().state, c.state);
    EXPECT_EQ(Path().phase, c.phase);
    EXPECT_EQ(HoldWord(), c.word);
    EXPECT_EQ(Path().turnDirection, c.left);
    EXPECT_EQ(hold.holdGroundSpeed, 250);
    if (c.entry == HOLD_ENTRY_DIRECT) {
      EXPECT_EQ(hold.holdBestSpeed, 225);  // 5000 ft, 320,000 lb
      EXPECT_GT(m_.guidance.holdBank, 0.0f);
      EXPECT_LE(m_.guidance.holdBank, 25.0f);
      // The racetrack: P1 a turn's width across, on the side the hold turns to.
      const double across = Wrap(c.inbound + (c.left ? -90.0 : 90.0));
      EXPECT_NEAR(DistanceFromFix(1), 2.1 * Radius25(), 0.01);
      EXPECT_NEAR(std::remainder(CourseDeg(fixLat_, fixLon_, Path().pointLat[1], Path().pointLon[1]) - across, 360.0),
                  0.0, 0.5);
    } else {
      EXPECT_EQ(hold.holdBestSpeed, 0);
      EXPECT_EQ(m_.guidance.holdBank, 25.0f);
      EXPECT_NEAR(DistanceFromFix(3), 0.0, 1e-9);  // the entry path ends at the fix
    }
  }
}

TEST_F(HoldGuidance, TeardropEntryPathAndItsTurnFlownToTheFix) {
  RouteWithHold(210, 0);  // right turns, outbound 030
  ArriveAtHold();
  const double r = Radius25();
  // P1 2.75 R along the outbound course less 40, P2 1.57 R on toward the hold side.
  EXPECT_NEAR(DistanceFromFix(1), 2.75 * r, 0.01);
  EXPECT_NEAR(CourseDeg(fixLat_, fixLon_, Path().pointLat[1], Path().pointLon[1]), 350.0, 0.2);
  EXPECT_NEAR(GreatCircleDistance(Path().pointLat[1], Path().pointLon[1], Path().pointLat[2], Path().pointLon[2]),
              1.57 * r, 0.01);
  // Phase 2 steers out along P0-P1 (the heading to P1 on the line, no wind).
  TickFromPoint(1, 2.0, 170.0, 350.0);
  EXPECT_EQ(Path().phase, 2);
  EXPECT_EQ(systems_.lnavStatus, 0);
  EXPECT_EQ(systems_.lnavValid, 1);
  EXPECT_NEAR(systems_.lnavCourse, 350.0, 0.5);
  // Within 0.4 nm of P1 the turn begins: 25 degrees of right bank.
  TickFromPoint(1, 0.3, 170.0, 350.0);
  EXPECT_EQ(Path().phase, 3);
  EXPECT_EQ(systems_.lnavStatus, 3);
  EXPECT_EQ(systems_.lnavCourse, 25.0f);
  // Still turning 20 degrees off the inbound course; within 13.5 it ends.
  TickFromPoint(2, 0.5, 0.0, 230.0);
  EXPECT_EQ(Path().phase, 3);
  TickFromPoint(2, 0.5, 0.0, 220.0);
  EXPECT_EQ(Path().phase, 4);
  EXPECT_EQ(systems_.lnavStatus, 0);
  // Within 0.4 nm of the fix the racetrack starts with the turn at the fix.
  TickFromFix(0.3, 30.0, 210.0);
  EXPECT_EQ(Path().state, HOLD_STATE_PATTERN);
  EXPECT_EQ(Path().phase, 2);
  EXPECT_EQ(Leg1()->holdBestSpeed, 225);
  EXPECT_NEAR(DistanceFromFix(1), 2.1 * r, 0.01);
}

// The entry path's last leg ends at the fix, or abeam it when passed wide;
// with EXIT HOLD armed during the entry the hold is left there, the aircraft
// back at the fix on the inbound course, without a lap.
struct EntryEndCase {
  const char* what;
  bool exitArmed;
  double besideNm, pastNm;  // the entry's last tick: beside the fix, past its abeam
  bool left, pattern;
};
void PrintTo(const EntryEndCase& c, std::ostream* os) { *os << c.what; }

class HoldEntryEnd : public HoldGuidance, public ::testing::WithParamInterface<EntryEndCase> {};

TEST_P(HoldEntryEnd, AtTheFixOrAbeamItAndWithExitArmedTheHoldIsLeftThere) {
  const EntryEndCase& c = GetParam();
  RouteWithHold(210, 0);  // right turns, outbound 030: a teardrop from the south
  ArriveAtHold();
  ASSERT_EQ(Path().state, HOLD_STATE_ENTRY);
  TickFromPoint(1, 0.3, 170.0, 350.0);
  TickFromPoint(2, 0.5, 0.0, 220.0);
  ASSERT_EQ(Path().phase, 4);
  Leg1()->holdExitArmed = c.exitArmed ? 1 : 0;
  const double lastLeg = CourseDeg(Path().pointLat[2], Path().pointLon[2], fixLat_, fixLon_);
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(fixLat_, fixLon_, c.besideNm, Wrap(lastLeg + 90.0), lat, lon);
  ProjectGreatCircle(lat, lon, std::fabs(c.pastNm), c.pastNm > 0.0 ? lastLeg : Wrap(lastLeg + 180.0), lat, lon);
  TickAtPoint(lat, lon, lastLeg);
  ASSERT_NE(Leg1(), nullptr);
  EXPECT_EQ(std::string(Leg1()->name) == "NEXT", c.left) << Leg1()->name;
  if (!c.left) {
    EXPECT_EQ(Path().state, c.pattern ? HOLD_STATE_PATTERN : HOLD_STATE_ENTRY);
    EXPECT_EQ(Path().phase, c.pattern ? 2 : 4);
  }
}

const EntryEndCase kEntryEnds[] = {
    {"ExitArmedAtTheFix", true, 0.3, -0.1, true, false},
    {"ExitArmedPassedWide", true, 1.2, 0.05, true, false},
    {"ExitArmedStillShortOfTheFix", true, 1.2, -0.3, false, false},
    {"NoExitPassedWideTheRacetrackBegins", false, 1.2, 0.05, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, HoldEntryEnd, ::testing::ValuesIn(kEntryEnds),
                         [](const ::testing::TestParamInfo<EntryEndCase>& info) { return std::string(info.param.what); });

TEST_F(HoldGuidance, DirectEntryFirstTurnSteersToTheQuarterPointThenLapsFollow) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);  // no entry set up: a direct entry at the fix
  ASSERT_EQ(Path().state, HOLD_STATE_PATTERN);
  ASSERT_EQ(Path().phase, 2);
  ASSERT_EQ(HoldWord(), 1);
  // Q, a quarter of the way down the outbound leg.
  const double r = Radius25();
  const double leg = Path().legLength;
  EXPECT_NEAR(leg, 250.0 / 60.0, 1e-3);
  double qLat = 0.0, qLon = 0.0;
  ProjectGreatCircle(Path().pointLat[1], Path().pointLon[1], leg / 4.0, 180.0, qLat, qLon);
  TickFromFix(0.0, 0.0, 0.0);
  EXPECT_EQ(systems_.lnavStatus, 0);
  EXPECT_NEAR(systems_.lnavCourse, CourseDeg(fixLat_, fixLon_, qLat, qLon), 0.2);
  // The track alone does not end this turn.
  TickFromPoint(1, 0.2, 0.0, 180.0);
  EXPECT_EQ(Path().phase, 2);
  // Heading for Q and 0.5 nm short of it: the turn anticipation passes.
  FlyFirstTurnToQ();
  EXPECT_EQ(Path().phase, 3);
  // Outbound on the line: the outbound course itself.
  TickFromPoint(2, 2.0, 0.0, 180.0);
  EXPECT_EQ(systems_.lnavStatus, 0);
  EXPECT_NEAR(systems_.lnavCourse, 180.0, 0.01);
  // At P2 the far turn: the bank held to the right.
  TickFromPoint(2, 0.2, 0.0, 180.0);
  EXPECT_EQ(Path().phase, 4);
  EXPECT_EQ(systems_.lnavStatus, 3);
  EXPECT_GT(systems_.lnavCourse, 0.0f);
  EXPECT_LE(systems_.lnavCourse, 25.0f);
  TickFromPoint(3, 0.2, 90.0, 10.0);
  EXPECT_EQ(Path().phase, 1);
  // Each inbound tick counts in the hold's word.
  TickFromFix(2.0, 180.0, 0.0);
  TickFromFix(1.0, 180.0, 0.0);
  EXPECT_EQ(HoldWord(), 3);
  EXPECT_NEAR(systems_.lnavCourse, 0.0, 0.01);  // on the inbound line
  // A new lap at the fix; its first turn is a bank, not a turn to Q.
  TickFromFix(0.2, 180.0, 0.0);
  EXPECT_EQ(Path().phase, 2);
  TickFromFix(0.3, 90.0, 90.0);
  EXPECT_EQ(systems_.lnavStatus, 3);
  EXPECT_EQ(systems_.lnavCourse, m_.guidance.holdBank);
  TickFromPoint(1, 0.0, 0.0, 170.0);
  EXPECT_EQ(Path().phase, 3);
  EXPECT_NEAR(DistanceFromFix(1), 2.1 * r, 0.01);
}

TEST_F(HoldGuidance, WithoutLnavThePatternStartsInboundAndTurnsCompleteAtOnce) {
  RouteWithHold(360, 1);
  autoflight_.rollMode = 1;  // heading hold
  ArriveAtHold();
  EXPECT_EQ(Path().state, HOLD_STATE_PATTERN);
  EXPECT_EQ(Path().phase, 1);
  EXPECT_EQ(Path().turnDirection, 1);
  EXPECT_EQ(m_.guidance.holdBank, 25.0f);
  EXPECT_EQ(systems_.lnavValid, 0);
  TickFromFix(0.2, 180.0, 0.0);  // at the fix: the lap begins with its turn
  EXPECT_EQ(Path().phase, 2);
  TickFromFix(0.5, 270.0, 270.0);
  EXPECT_EQ(Path().phase, 3);  // the turn is over at once
  TickFromPoint(2, 0.1, 0.0, 180.0);
  EXPECT_EQ(Path().phase, 4);
  TickFromPoint(2, 0.5, 90.0, 90.0);
  EXPECT_EQ(Path().phase, 1);
  EXPECT_EQ(systems_.lnavValid, 0);  // nothing commanded without LNAV
}

TEST_F(HoldGuidance, GroundSpeedChangeAboveTenKnotsRedrawsTheRacetrack) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);
  FlyFirstTurnToQ();  // outbound: phase 3
  ASSERT_EQ(Path().phase, 3);
  const HoldPathRecord before = Path();
  airData_.trueAirspeed = 258.0;  // ground speed 258: 8 kt more
  TickFromPoint(1, 0.5, 180.0, 180.0);
  EXPECT_EQ(Path().pointLat[2], before.pointLat[2]);
  EXPECT_EQ(Leg1()->holdGroundSpeed, 250);
  airData_.trueAirspeed = 262.0;  // 12 kt more: drawn for 262 kt
  TickFromPoint(1, 0.6, 180.0, 180.0);
  EXPECT_EQ(Leg1()->holdGroundSpeed, 262);
  EXPECT_NEAR(Path().legLength, 262.0 / 60.0, 1e-3);
  EXPECT_NEAR(DistanceFromFix(1), 2.1 * Radius25(262.0), 0.01);
  EXPECT_EQ(Path().phase, 3);
}

TEST_F(HoldGuidance, PredictedTimeAtTheFixGrowsAsTheLapLeadsAway) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);
  FlyFirstTurnToQ();
  TickFromPoint(2, 0.2, 0.0, 180.0);
  TickFromPoint(3, 0.1, 90.0, 5.0);
  ASSERT_EQ(Path().phase, 1);
  TickFromFix(1.0, 180.0, 0.0);
  EXPECT_NEAR(Path().distanceToFix, 1.0, 1e-3);
  EXPECT_NEAR(Leg1()->predictedTime, 10.0 + 1.0 / 250.0, 1e-5);
  TickFromFix(0.2, 180.0, 0.0);  // the new lap starts
  ASSERT_EQ(Path().phase, 2);
  TickFromFix(0.1, 90.0, 90.0);
  // A whole lap ahead: to P1, both legs and the far turn.
  const double lap = GreatCircleDistance(Path().pointLat[1], Path().pointLon[1], m_.guidance.lat, m_.guidance.lon) +
                     2.0 * Path().legLength + Path().turnLength;
  EXPECT_NEAR(Path().distanceToFix, lap, 1e-3);
  EXPECT_NEAR(Leg1()->predictedTime, 10.0 + lap / 250.0, 1e-5);
  EXPECT_GT(Leg1()->predictedTime, 10.0 + 10.0 / 250.0);
}

TEST_F(HoldGuidance, ExitHoldInTheOutboundTurnCollapsesThePatternAndLeavesAtTheFix) {
  RouteWithHold(360, 0);
  ArriveAtHold();  // direct entry, turning at the fix
  TickFromFix(0.2, 0.0, 10.0);
  ASSERT_EQ(Path().phase, 2);
  Leg1()->holdExitArmed = 1;
  TickFromFix(0.5, 45.0, 90.0);
  EXPECT_EQ(Path().state, HOLD_STATE_EXIT);
  EXPECT_EQ(Path().legLength, 0.0f);
  EXPECT_EQ(Path().pointLat[2], Path().pointLat[1]);
  EXPECT_EQ(Path().pointLon[2], Path().pointLon[1]);
  EXPECT_EQ(Path().pointLat[3], Path().pointLat[0]);
  EXPECT_EQ(Path().pointLon[3], Path().pointLon[0]);
  // Exiting, the turn ends on the track; the collapsed pattern has no
  // outbound leg and goes straight into the turn back.
  TickFromPoint(1, 0.2, 0.0, 150.0);
  EXPECT_EQ(Path().phase, 2);
  TickFromPoint(1, 0.1, 0.0, 178.0);
  EXPECT_EQ(Path().phase, 3);
  TickFromPoint(1, 0.1, 180.0, 180.0);
  EXPECT_EQ(Path().phase, 4);
  EXPECT_EQ(systems_.lnavStatus, 3);
  TickFromFix(1.0, 180.0, 5.0);
  EXPECT_EQ(Path().phase, 1);
  TickFromFix(0.5, 180.0, 0.0);
  EXPECT_EQ(Leg1()->isHold, 1);
  TickFromFix(0.35, 180.0, 0.0);
  // Left within 0.4 nm: NEXT is active, flown from FIX (the leg passed before the hold).
  ASSERT_NE(Leg1(), nullptr);
  EXPECT_STREQ(Leg1()->name, "NEXT");
  EXPECT_EQ(Leg1()->activeFlag, 1);
  EXPECT_EQ(Leg1()->legNumber, 1);
  EXPECT_EQ(Route().fromLat, fixLat_);
  EXPECT_EQ(Route().fromLon, fixLon_);
  EXPECT_STREQ(Route().fromLeg.name, "FIX");
  EXPECT_EQ(Route().fromLeg.next, nullptr);
  EXPECT_EQ(systems_.lnavValid, 1);
  EXPECT_EQ(systems_.lnavStatus, 0);
  EXPECT_NEAR(systems_.lnavCourse, 0.0, 0.5);  // steered on toward NEXT at once
  // The pattern is still published, and the next tick sets no hold up.
  EXPECT_EQ(Path().state, HOLD_STATE_EXIT);
  TickFromFix(0.5, 0.0, 0.0);
  EXPECT_EQ(m_.guidance.holdBank, 0.0f);
}

TEST_F(HoldGuidance, ExitHoldOnTheOutboundLegTurnsBackAtOnce) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);
  FlyFirstTurnToQ();
  ASSERT_EQ(Path().phase, 3);
  Leg1()->holdExitArmed = 1;
  TickFromPoint(1, 1.5, 180.0, 180.0);
  EXPECT_EQ(Path().state, HOLD_STATE_EXIT);
  EXPECT_EQ(Path().phase, 4);
  EXPECT_NEAR(Path().legLength, 1.5, 0.01);
  EXPECT_NEAR(GreatCircleDistance(Path().pointLat[3], Path().pointLon[3], fixLat_, fixLon_), 1.5, 0.02);
  EXPECT_EQ(systems_.lnavStatus, 3);
}

// EXIT HOLD with the aircraft on the outbound course but already past the
// fix's abeam point (a first turn flown wide): it flies on outbound until the
// turn back rolls out short of the fix, turns at the bank that carries it
// across to the inbound line, and the fix is passed abeam however wide.
TEST_F(HoldGuidance, ExitPastTheFixRunsOutboundUntilTheTurnBackHasRoomAndLeavesAbeam) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);
  FlyFirstTurnToQ();
  ASSERT_EQ(Path().phase, 3);
  Leg1()->holdExitArmed = 1;
  TickFromPoint(1, 0.3, 0.0, 180.0);  // 0.3 nm past abeam the fix
  EXPECT_EQ(Path().state, HOLD_STATE_EXIT);
  EXPECT_EQ(Path().phase, 3);
  EXPECT_EQ(systems_.lnavStatus, 0);
  EXPECT_NEAR(systems_.lnavCourse, 180.0, 2.0);  // on outbound, not back to a P2 behind
  TickFromPoint(1, 0.05, 0.0, 180.0);
  EXPECT_EQ(Path().phase, 3);
  TickFromPoint(1, 0.2, 180.0, 180.0);  // the fix 0.2 nm behind abeam: room in calm air
  EXPECT_EQ(Path().phase, 4);
  EXPECT_NEAR(Path().legLength, 0.2, 0.01);
  EXPECT_NEAR(GreatCircleDistance(Path().pointLat[3], Path().pointLon[3], fixLat_, fixLon_), 0.2, 0.01);
  // Half a turn across the pattern's width of 2.1 R25: a radius of 1.05 R25.
  const double bank =
      geo::kNavDegreeAngles.ToDegrees(std::atan(std::tan(geo::kNavDegreeAngles.ToRadians(25.0)) / 1.05));
  EXPECT_EQ(systems_.lnavStatus, 3);
  EXPECT_NEAR(systems_.lnavCourse, bank, 0.2);
  TickFromFix(1.0, 180.0, 5.0);
  ASSERT_EQ(Path().phase, 1);
  // Rolled out 1.7 nm beside the fix and passing it: left at once, never
  // turned back to.
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(fixLat_, fixLon_, 1.7, 90.0, lat, lon);
  ProjectGreatCircle(lat, lon, 0.05, 0.0, lat, lon);
  TickAtPoint(lat, lon, 0.0);
  ASSERT_NE(Leg1(), nullptr);
  EXPECT_STREQ(Leg1()->name, "NEXT");
}

TEST_F(HoldGuidance, HoldAtTheEndOfTheRouteEndsInEndOfRouteWithTheRouteCleared) {
  RouteWithHold(360, 0, true);
  ArriveAtHold();
  Leg1()->holdExitArmed = 1;
  TickFromFix(0.5, 45.0, 90.0);  // in the turn at the fix: collapsed
  ASSERT_EQ(Path().state, HOLD_STATE_EXIT);
  TickFromPoint(1, 0.05, 0.0, 180.0);
  TickFromPoint(1, 0.05, 180.0, 180.0);
  ASSERT_EQ(Path().phase, 4);
  TickFromFix(1.0, 180.0, 5.0);
  ASSERT_EQ(Path().phase, 1);
  autoflight_.lnavCommand = -1.0;
  TickFromFix(0.3, 180.0, 10.0);
  EXPECT_EQ(Scratchpad(), "END OF ROUTE");
  EXPECT_EQ(m_.fmcState.activeRouteState, 0);
  EXPECT_EQ(Route().legs, nullptr);
  EXPECT_EQ(Route().legCount, 0);
  EXPECT_EQ(Route().fromLat, 200.0);
  EXPECT_EQ(Route().fromLon, 200.0);
  EXPECT_EQ(m_.guidance.passedLeg.legNumber, 0);
  EXPECT_NEAR(autoflight_.lnavCommand, 10.0, 0.01);  // the present track, no wind
  TickFromFix(0.5, 0.0, 10.0);
  EXPECT_EQ(systems_.lnavStatus, 4);  // no route any more
  EXPECT_EQ(m_.guidance.holdBank, 0.0f);
}

TEST_F(HoldGuidance, NoPatternRecordLeavesTheHoldAlone) {
  RouteWithHold(360, 0);
  m_.fmcState.holdPath = nullptr;
  TickFromFix(10.5, 180.0, 0.0);
  TickFromFix(0.2, 180.0, 0.0);
  // The sequencing into the hold ends the tick: FIX stays leg 1.
  EXPECT_STREQ(Leg1()->name, "FIX");
  EXPECT_EQ(Leg1()->isHold, 0);
}

// Fault pinned: the parallel entry's offset R tan(|O - T| / 2) took the plain
// difference, which past 180 degrees (a track and outbound course either side
// of north) gave a negative tangent and put P0 on the holding side.
TEST_F(HoldGuidance, ParallelEntryPathLiesOnTheNonHoldingSideAcrossNorth) {
  struct Case {
    double track;
    int32_t inbound, left;
    double apart;  // outbound course from the track, folded to 0..180
  };
  const Case cases[] = {
      {10.0, 120, 0, 70.0},   // outbound 300, track 010: across north
      {100.0, 220, 0, 60.0},  // outbound 040, track 100: no wrap
      {300.0, 200, 1, 80.0},  // left turns: outbound 020, track 300
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    ClearRoute(Route());
    m_.guidance.holdBank = 0.0f;
    RouteWithHold(c.inbound, c.left);
    TickFromFix(10.5, 180.0, 0.0);
    TickFromFix(0.2, Wrap(c.track + 180.0), c.track);
    ASSERT_EQ(Leg1()->isHold, 1);
    ASSERT_EQ(Leg1()->holdGuidanceState, HOLD_ENTRY_PARALLEL);
    const double outbound = c.inbound + 180.0;
    const double r = Radius25();
    // P0 abeam the fix away from the hold, P1 on down the outbound course,
    // P2 back across toward the hold.
    EXPECT_NEAR(DistanceFromFix(0), r * std::tan(geo::kNavDegreeAngles.ToRadians(c.apart / 2.0)), 0.01);
    const double away = Wrap(outbound + (c.left ? -90.0 : 90.0));
    EXPECT_NEAR(std::remainder(CourseDeg(fixLat_, fixLon_, Path().pointLat[0], Path().pointLon[0]) - away, 360.0),
                0.0, 0.5);
    const auto apart = [&](int a, int b) {
      return GreatCircleDistance(Path().pointLat[a], Path().pointLon[a], Path().pointLat[b], Path().pointLon[b]);
    };
    EXPECT_NEAR(apart(0, 1), 2.41 * r, 0.01);
    EXPECT_NEAR(apart(1, 2), 2.1 * r, 0.01);
    EXPECT_NEAR(DistanceFromFix(3), 0.0, 1e-9);
    // The turn of the entry goes toward the hold: left for right-turn holds.
    TickFromPoint(1, 0.2, Wrap(outbound + 180.0), Wrap(outbound));
    EXPECT_EQ(Path().phase, 3);
    EXPECT_EQ(systems_.lnavStatus, c.left ? 3 : 2);
  }
}

// Fault pinned: the inbound leg counted its ticks in the hold's 16-bit word,
// which wrapped to negative after 32767 ticks and after 65535 came back to 1,
// the mark of the first turn after a direct entry.
TEST_F(HoldGuidance, InboundTickCountStopsAtItsLargestValue) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);
  FlyFirstTurnToQ();
  TickFromPoint(2, 0.2, 0.0, 180.0);
  TickFromPoint(3, 0.1, 90.0, 5.0);
  ASSERT_EQ(Path().phase, 1);
  Leg1()->procTurn = (Leg1()->procTurn & 0xFFFF0000u) | 32760u;
  for (int i = 0; i < 10; ++i) TickFromFix(2.0, 180.0, 0.0);
  EXPECT_EQ(HoldWord(), 32767);
  EXPECT_EQ(Leg1()->procTurn >> 16, 0u);  // the leg's turn direction is left alone
  TickFromFix(0.2, 180.0, 0.0);
  TickFromFix(0.3, 90.0, 90.0);
  EXPECT_EQ(Path().phase, 2);
  EXPECT_EQ(systems_.lnavStatus, 3);  // a banked turn, not the first turn's steering to Q
}

// Fault pinned: leaving a hold took its FROM point from the leg passed before
// it, which a hold that became leg 1 without a sequencing does not have (FROM
// went to 0N 0E).
TEST_F(HoldGuidance, HoldLeftWithoutALegPassedBeforeItIsFlownFromItsFix) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.0, 0.0, 0.0);
  ASSERT_EQ(m_.guidance.passedLeg.legNumber, 0);
  Leg1()->holdExitArmed = 1;
  TickFromFix(0.3, 90.0, 90.0);
  ASSERT_EQ(Path().state, HOLD_STATE_EXIT);
  TickFromPoint(1, 0.1, 0.0, 178.0);
  TickFromPoint(1, 0.1, 180.0, 180.0);
  TickFromFix(1.0, 180.0, 5.0);
  ASSERT_EQ(Path().phase, 1);
  TickFromFix(0.3, 180.0, 0.0);
  ASSERT_STREQ(Leg1()->name, "NEXT");
  EXPECT_EQ(Route().fromLat, fixLat_);
  EXPECT_EQ(Route().fromLon, fixLon_);
  EXPECT_NEAR(systems_.lnavCourse, 0.0, 0.5);  // on along the line from the fix to NEXT
}

// Fault pinned: the fix's predicted time divided the distance by the ground
// speed, infinite or negative once the ground speed was 0.
TEST_F(HoldGuidance, PredictedTimeAtTheFixKeptWithoutGroundSpeed) {
  HoldIsLegOne(360, 0);
  TickFromFix(0.5, 90.0, 90.0);
  const float before = Leg1()->predictedTime;
  ASSERT_GT(before, 10.0f);
  airData_.trueAirspeed = 0.0;
  m_.fmcState.utcHours = 10.5;
  TickFromFix(0.6, 90.0, 90.0);
  EXPECT_EQ(Leg1()->predictedTime, before);
  airData_.trueAirspeed = 250.0;
  TickFromFix(0.6, 90.0, 90.0);
  EXPECT_GT(Leg1()->predictedTime, 10.5f);
}

// Fault: leaving a hold, the leg passed last stays the one before the hold; a
// hold made on that leg (at the present position) left leg 1 looking as if it
// came from a turn still flown at the passed leg, and VNAV's distance to go
// took that turn, measured flat about the aircraft, for the straight line to
// leg 1 until the track came within a degree of the course, when it dropped
// out at once: 80 nm on a course across the meridians, the path stepped 46 ft
// under an aircraft that had just captured it. Out of a hold the turn is the
// one at the hold's fix, onto the line to leg 1, measured against the
// straight line in its own frame: a track closing on the course adds next to
// nothing, and nothing steps as the turn ends.
TEST_F(HoldGuidance, OutOfAHoldVnavMeasuresStraightToLegOne) {
  constexpr double kCourse = 240.0;  // true and magnetic: no variation here
  auto along = [](double degrees) { return Wrap(kCourse + degrees); };
  // START 10 nm from the base point, the hold 10 nm on, NEXT 80 nm beyond.
  RouteBuilder b(Route(), kBaseLat, kBaseLon, kCourse);
  b.Leg("START", 10);
  RouteLeg& hold = b.Leg("PPOS", 10);
  hold.isHold = 1;
  hold.holdInboundCourse = static_cast<int32_t>(kCourse);
  hold.holdLegTime = 1.0f;
  fixLat_ = hold.lat;
  fixLon_ = hold.lon;
  b.Leg("NEXT", 80);
  b.Finish();
  Route().fromLat = kBaseLat;
  Route().fromLon = kBaseLon;
  Leg1()->activeFlag = 1;
  // START passed on the way: the hold is leg 1 with START the leg passed.
  TickFromFix(10.5, along(180.0), kCourse);
  TickFromFix(10.2, along(180.0), kCourse);
  ASSERT_EQ(Leg1()->isHold, 1);
  ASSERT_STREQ(m_.guidance.passedLeg.name, "START");
  // Over the fix into the pattern, EXIT HOLD in the first turn, back to the
  // fix and out of the hold onto NEXT.
  TickFromFix(0.2, along(180.0), kCourse);
  TickFromFix(0.2, kCourse, along(10.0));
  Leg1()->holdExitArmed = 1;
  TickFromFix(0.5, along(45.0), along(90.0));
  TickFromPoint(1, 0.1, kCourse, along(178.0));
  TickFromPoint(1, 0.1, along(180.0), along(180.0));
  TickFromFix(1.0, along(180.0), along(5.0));
  TickFromFix(0.3, along(180.0), kCourse);
  ASSERT_STREQ(Leg1()->name, "NEXT");
  // A little right of the line to NEXT, the track closing on its course.
  // 0.005 nm: 30 ft of distance, under 2 ft of a 3-degree path (the fault
  // stepped it 46 ft).
  double before = 0.005;
  for (const double track : {-5.0, -3.0, -1.5, -0.5}) {
    SCOPED_TRACE(track);
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(fixLat_, fixLon_, 2.0, along(5.0), lat, lon);
    TickAtPoint(lat, lon, along(track));
    GuidanceOutputs out{};
    RouteLeg& leg1 = *Leg1();
    VnavTick t{VnavPartsOf(m_), Route(), leg1, GreatCircleDistance(lat, lon, leg1.lat, leg1.lon), out};
    const double correction = TurnPathCorrection(t, &leg1);
    EXPECT_GE(correction, 0.0);
    EXPECT_LE(correction, before);
    before = correction;
  }
  EXPECT_EQ(before, 0.0);  // within a degree of the course: no turn left
}

}  // namespace hold_guidance_test

namespace hold_guidance_test {

// Fault: leaving a hold at its fix on the inbound course, LNAV turns there
// onto the line to the next leg, wide of the corner the route's fly-by turn
// cut; VNAV and the predictions measured the straight line to leg 1, so the
// T/D shown as the hold was left slid ahead with the aircraft through the
// turn and the descent began 1.5 nm on from it. Out of the hold the distance
// to leg 1 is the way LNAV flies: the arc from the inbound course onto the
// leg's, then the line to the fix.
TEST_F(HoldGuidance, OutOfAHoldTheWayToLegOneIsTheTurnAtTheFix) {
  struct Case {
    double nextCourse;  // true, from the hold's fix; the hold is left on 360
    double side;        // +1 the turn out of the hold goes right, -1 left
  };
  const Case cases[] = {{30.0, 1.0}, {69.0, 1.0}, {95.0, 1.0}, {140.0, 1.0}, {320.0, -1.0}, {250.0, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nextCourse);
    ClearRoute(Route());
    m_.guidance.holdBank = 0.0f;
    RouteWithHold(360, 0, false, c.nextCourse);
    ArriveAtHold();
    // EXIT HOLD in the first turn, back round to the fix and out of the hold.
    TickFromFix(0.3, 90.0, 90.0);
    Leg1()->holdExitArmed = 1;
    TickFromFix(0.5, 45.0, 90.0);
    TickFromPoint(1, 0.1, 0.0, 178.0);
    TickFromPoint(1, 0.1, 180.0, 180.0);
    TickFromFix(1.0, 180.0, 5.0);
    TickFromFix(0.3, 180.0, 0.0);
    ASSERT_STREQ(Leg1()->name, "NEXT");
    // The way worked out on the sphere: the arc at LNAV's radius from the
    // position 0.3 nm short of the fix, heading north, onto the course of
    // the line from the fix to NEXT, then straight on to NEXT.
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(fixLat_, fixLon_, 0.3, 180.0, lat, lon);
    const RouteLeg& leg1 = *Leg1();
    const double course = CourseDeg(fixLat_, fixLon_, leg1.lat, leg1.lon);
    const double turn = std::fabs(std::remainder(course, 360.0));
    const double radius = BankLimitTurnRadiusNm(&autoflight_, 250.0, geo::kFullPiAngles);
    double centreLat = 0.0, centreLon = 0.0, endLat = 0.0, endLon = 0.0;
    ProjectGreatCircle(lat, lon, radius, Wrap(90.0 * c.side), centreLat, centreLon);
    ProjectGreatCircle(centreLat, centreLon, radius, Wrap(course - 90.0 * c.side), endLat, endLon);
    const double way =
        radius * geo::kNavDegreeAngles.ToRadians(turn) + GreatCircleDistance(endLat, endLon, leg1.lat, leg1.lon);
    const double straight = GreatCircleDistance(lat, lon, leg1.lat, leg1.lon);
    // 0.02 nm: the flat frame the guidance lays the turn in, over a few nm.
    EXPECT_NEAR(straight + TurnOntoLeg1Correction(m_.guidance, Route(), leg1, &autoflight_), way, 0.02);
    GuidanceOutputs out{};
    RouteLeg& vnavLeg1 = *Leg1();
    const VnavTick t{VnavPartsOf(m_), Route(), vnavLeg1, straight, out};
    // VNAV the same, to where the turn at NEXT passes its fix.
    EXPECT_NEAR(straight + TurnPathCorrection(t, &vnavLeg1) + m_.guidance.turnCuts.HalfAt(&vnavLeg1), way, 0.02);
    // A point of the way (a T/D placed on it) lies on the arc, or on the line beyond it.
    const double arc = radius * geo::kNavDegreeAngles.ToRadians(turn);
    double onLat = 0.0, onLon = 0.0;
    ASSERT_TRUE(PointAlongTurnOntoLeg1(m_.guidance, Route(), leg1, &autoflight_, arc / 2.0, onLat, onLon));
    EXPECT_NEAR(GreatCircleDistance(onLat, onLon, centreLat, centreLon), radius, 0.02);
    ASSERT_TRUE(PointAlongTurnOntoLeg1(m_.guidance, Route(), leg1, &autoflight_, arc + 1.0, onLat, onLon));
    EXPECT_NEAR(GreatCircleDistance(onLat, onLon, endLat, endLon), 1.0, 0.02);
    EXPECT_NEAR(GreatCircleDistance(onLat, onLon, leg1.lat, leg1.lon),
                GreatCircleDistance(endLat, endLon, leg1.lat, leg1.lon) - 1.0, 0.02);
  }
}

}  // namespace hold_guidance_test
