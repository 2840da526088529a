// A hold flown in the running module: HOLD AT a fix of the active company
// route on the CDU, the aircraft moved by the test onto the fix and round the
// racetrack, and EXIT HOLD back to the fix. What the map reads (the published
// HoldPathRecord), what the autopilot flies (lnavCourse, lnavStatus,
// lnavValid) and what the pilot reads on LEGS and HOLD are checked.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <string>

#include "cdu_harness.h"
#include "route_legs_in_test.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"

namespace hold_guidance_module_test {

// The FMC's sphere: radius 3438 nm, so lengths are in nm.
const GeographicLib::Geodesic& Sphere() {
  static const GeographicLib::Geodesic sphere(3438.0, 0.0);
  return sphere;
}

double Wrap(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

struct Fix {
  double lat = 0.0, lon = 0.0;
};

class HoldGuidanceModuleTest : public ::testing::Test {
 protected:
  HoldGuidanceModuleTest() : cdu(CduWorld::kSample) {}

  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  HoldPathRecord& Path() { return *cdu.State().holdPath; }
  SystemsRecord& Systems() { return *cdu.Block().systems(); }
  const RouteLeg* First() { return FirstRouteLeg(Rte1()); }
  std::string Names() {
    std::string names;
    for (const RouteLeg* leg = First(); leg != nullptr; leg = leg->next)
      names += std::string(leg->name) + (leg->isHold != 0 ? "(H) " : " ");
    return names;
  }
  Fix Point(int i) { return {Path().pointLat[i], Path().pointLon[i]}; }

  // The aircraft `nm` from a point along a true course, on a true heading,
  // calm air; then one guidance tick and a bit. Returns where it is.
  Fix FlyAt(const Fix& from, double nm, double course, double heading) {
    Fix at = from;
    if (nm > 0.0) Sphere().Direct(from.lat, from.lon, course, nm, at.lat, at.lon);
    cdu.SetPosition(at.lat, at.lon);
    cdu.SetToken(simtoken::kTrueHeading, Wrap(heading));
    cdu.SetToken(simtoken::kMagneticHeading, Wrap(heading - variation_));
    cdu.AdvanceMs(600);
    return at;
  }
  double Course(const Fix& a, const Fix& b) {
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    Sphere().Inverse(a.lat, a.lon, b.lat, b.lon, s, azi1, azi2);
    return Wrap(azi1);
  }
  double Distance(const Fix& a, const Fix& b) {
    double s = 0.0;
    Sphere().Inverse(a.lat, a.lon, b.lat, b.lon, s);
    return s;
  }

  // SEAPDX1 activated and executed, then a hold at OLM placed on LEGS
  // (HOLD page, OLM typed as the hold fix, put at leg 2): left modified.
  void HoldAtOlmOnSeaPdx1() {
    cdu.Press("RTE");
    cdu.Enter("SEAPDX1", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.Press("HOLD");
    cdu.Enter("OLM", "6L");
    ASSERT_EQ(cdu.Scratchpad(), "HOLD AT OLM") << cdu.Screen();
    cdu.Press("2L");
  }

  CduHarness cdu;
  double variation_ = 0.0;  // east positive: true = magnetic + variation
};

TEST_F(HoldGuidanceModuleTest, HoldAtAFixEnteredFlownAndLeftByExitHold) {
  ASSERT_NO_FATAL_FAILURE(HoldAtOlmOnSeaPdx1());
  cdu.Press("EXEC");
  ASSERT_EQ(Names(), "SEA OLM OLM(H) BTG ");
  const RouteLeg* sea = First();
  const Fix seaFix{sea->lat, sea->lon}, olm{sea->next->lat, sea->next->lon};
  const int32_t inbound = sea->next->next->holdInboundCourse;

  AutoflightRecord& af = *cdu.Block().autoflight();
  af.rollMode = 3;  // LNAV engaged
  af.radioAltitude = 3000.0;
  cdu.AirData().trueAirspeed = 250.0;
  cdu.SetToken(simtoken::kOnGround, 0);  // airborne
  cdu.SetToken(simtoken::kAltitudeFt, 3000);
  // The sky's variation is the one the hold's magnetic inbound course was made with.
  const double track = Course(seaFix, olm);
  variation_ = std::remainder(track - inbound, 360.0);
  ASSERT_NEAR(variation_, 19.8, 1.0);
  cdu.SetToken(simtoken::kMagneticVariation, variation_);
  FlyAt(seaFix, 0.0, 0.0, track);
  ASSERT_EQ(std::string(First()->name), "OLM") << Names();

  // Arriving on the inbound course itself: the outbound course lies behind,
  // a direct entry that turns at the fix.
  FlyAt(olm, 0.2, track + 180.0, track);
  ASSERT_EQ(First()->isHold, 1) << Names();
  EXPECT_EQ(First()->activeFlag, 1);
  EXPECT_EQ(First()->holdGuidanceState, HOLD_ENTRY_DIRECT);
  EXPECT_EQ(First()->holdGroundSpeed, 250);
  EXPECT_EQ(Path().state, HOLD_STATE_PATTERN);
  EXPECT_EQ(Path().phase, 2);
  EXPECT_EQ(Path().turnDirection, 0);
  // The racetrack: P0 the fix, P1 a turn's width to the right of the inbound
  // course, legs of one minute at 250 kt, P3 back on the inbound course.
  const double t = inbound + variation_;  // inbound, true
  const double v = 250.0 * 1.6878;
  const double r25 = v * v / (std::tan(25.0 * M_PI / 180.0) * 32.2) / 6080.0;
  EXPECT_NEAR(Distance(Point(0), olm), 0.0, 1e-6);
  EXPECT_NEAR(Distance(Point(0), Point(1)), 2.1 * r25, 0.01);
  EXPECT_NEAR(std::remainder(Course(Point(0), Point(1)) - (t + 90.0), 360.0), 0.0, 0.1);
  EXPECT_NEAR(Path().legLength, 250.0 / 60.0, 1e-3);
  EXPECT_NEAR(Distance(Point(1), Point(2)), 250.0 / 60.0, 0.01);
  EXPECT_NEAR(Distance(Point(2), Point(3)), 2.1 * r25, 0.01);
  EXPECT_NEAR(std::remainder(Course(Point(3), Point(0)) - t, 360.0), 0.0, 0.1);

  // The first turn steers for Q, a quarter down the outbound leg.
  Fix q;
  Sphere().Direct(Point(1).lat, Point(1).lon, Course(Point(1), Point(2)), Distance(Point(1), Point(2)) / 4.0, q.lat,
                  q.lon);
  const Fix turning = FlyAt(olm, 0.3, t + 45.0, t + 60.0);
  EXPECT_EQ(Systems().lnavValid, 1);
  EXPECT_EQ(Systems().lnavStatus, 0);
  EXPECT_NEAR(Systems().lnavCourse, Wrap(Course(turning, q) - variation_), 0.3);
  // Heading for Q and close to it: outbound, on the outbound course.
  Fix shortOfQ;
  Sphere().Direct(q.lat, q.lon, Course(q, turning), 0.5, shortOfQ.lat, shortOfQ.lon);
  FlyAt(shortOfQ, 0.0, 0.0, Course(shortOfQ, q));
  EXPECT_EQ(Path().phase, 3);
  FlyAt(Point(2), 2.0, Course(Point(2), Point(1)), t + 180.0);
  EXPECT_EQ(Systems().lnavStatus, 0);
  EXPECT_NEAR(Systems().lnavCourse, Wrap(inbound + 180.0), 0.5);
  // The far turn: a bank held to the right.
  FlyAt(Point(2), 0.2, Course(Point(2), Point(1)), t + 180.0);
  EXPECT_EQ(Path().phase, 4);
  EXPECT_EQ(Systems().lnavStatus, 3);
  EXPECT_GT(Systems().lnavCourse, 0.0f);
  EXPECT_LE(Systems().lnavCourse, 25.0f);
  // Inbound again: LEGS shows the hold and the distance left to its fix.
  FlyAt(olm, 3.2, t + 180.0, t + 5.0);
  EXPECT_EQ(Path().phase, 1);
  FlyAt(olm, 2.8, t + 180.0, t);
  EXPECT_NEAR(Path().distanceToFix, 2.8, 0.01);
  cdu.Press("LEGS");
  EXPECT_NE(cdu.Row(1).find("HOLD AT"), std::string::npos) << cdu.Screen();
  EXPECT_NE(cdu.Row(1).find(" 3NM"), std::string::npos) << cdu.Screen();
  EXPECT_NE(cdu.Row(2).find("OLM"), std::string::npos) << cdu.Screen();

  // EXIT HOLD on the HOLD page, executed; the hold is left at the fix.
  cdu.Press("HOLD");
  cdu.Press("6R");
  cdu.Press("EXEC");
  EXPECT_NE(cdu.Row(12).find("EXIT ARMED"), std::string::npos) << cdu.Screen();
  FlyAt(olm, 1.0, t + 180.0, t);
  EXPECT_EQ(Path().state, HOLD_STATE_EXIT);
  EXPECT_EQ(Path().phase, 1);
  EXPECT_NEAR(Systems().lnavCourse, inbound, 0.5);
  const Fix left = FlyAt(olm, 0.35, t + 180.0, t);
  EXPECT_EQ(Names(), "BTG ");
  EXPECT_EQ(First()->activeFlag, 1);
  EXPECT_EQ(Systems().lnavValid, 1);
  EXPECT_EQ(Systems().lnavStatus, 0);
  const Fix btg{First()->lat, First()->lon};
  EXPECT_NEAR(std::remainder(Systems().lnavCourse - (Course(left, btg) - variation_), 360.0), 0.0, 12.0);
  // The pattern stays published for the map, marked as left by EXIT HOLD.
  EXPECT_EQ(Path().state, HOLD_STATE_EXIT);
}

// The first turn after a direct entry steers for Q by heading, and the
// autopilot turns the shorter way to a heading: with Q half a circle round
// the pattern's way (a crab in a strong wind, a fix arrived at off the
// inbound course) the shorter way is against the pattern, and so it is for
// the outbound leg when the turn hands over to it with Q behind. Until the
// heading lies within 150 degrees the pattern's way the turn is a bank the
// pattern's way; then it is steered for. Right- and left-hand holds.
struct FirstTurnCase {
  const char* turn;          // "R" or "L", the hold's turns
  double qFromHeadingDeg;    // where the heading for Q lies, the pattern's way from the heading
  int32_t status;            // what the autopilot is given
};

class HoldFirstTurnTest : public HoldGuidanceModuleTest, public ::testing::WithParamInterface<FirstTurnCase> {};

TEST_P(HoldFirstTurnTest, TurnsThePatternsWayToTheQuarterPoint) {
  const FirstTurnCase& c = GetParam();
  const bool left = std::string(c.turn) == "L";
  ASSERT_NO_FATAL_FAILURE(HoldAtOlmOnSeaPdx1());
  if (left) {
    cdu.Press("HOLD");
    cdu.Enter("L", "3L");
  }
  cdu.Press("EXEC");
  ASSERT_EQ(Names(), "SEA OLM OLM(H) BTG ") << cdu.Screen();
  const RouteLeg* sea = First();
  const Fix seaFix{sea->lat, sea->lon}, olm{sea->next->lat, sea->next->lon};
  ASSERT_EQ(sea->next->next->holdTurnLeft, left ? 1 : 0) << cdu.Screen();
  const int32_t inbound = sea->next->next->holdInboundCourse;
  AutoflightRecord& af = *cdu.Block().autoflight();
  af.rollMode = 3;  // LNAV engaged
  af.radioAltitude = 3000.0;
  cdu.AirData().trueAirspeed = 250.0;
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.SetToken(simtoken::kAltitudeFt, 3000);
  const double track = Course(seaFix, olm);
  variation_ = std::remainder(track - inbound, 360.0);
  cdu.SetToken(simtoken::kMagneticVariation, variation_);
  FlyAt(seaFix, 0.0, 0.0, track);
  FlyAt(olm, 0.2, track + 180.0, track);
  ASSERT_EQ(First()->isHold, 1) << Names();
  ASSERT_EQ(First()->holdGuidanceState, HOLD_ENTRY_DIRECT);
  ASSERT_EQ(Path().phase, 2);

  Fix q;
  Sphere().Direct(Point(1).lat, Point(1).lon, Course(Point(1), Point(2)), Distance(Point(1), Point(2)) / 4.0, q.lat,
                  q.lon);
  // Just past the fix on the inbound course, heading so that Q lies where the case says.
  Fix at;
  Sphere().Direct(olm.lat, olm.lon, track, 0.3, at.lat, at.lon);
  const double toQ = Course(at, q);
  const double heading = left ? toQ + c.qFromHeadingDeg : toQ - c.qFromHeadingDeg;
  FlyAt(at, 0.0, 0.0, heading);
  EXPECT_EQ(Systems().lnavValid, 1);
  EXPECT_EQ(Systems().lnavStatus, c.status);
  if (c.status == LNAV_STATUS_STEER) {
    EXPECT_EQ(Path().phase, 2);
    EXPECT_NEAR(Systems().lnavCourse, Wrap(toQ - variation_), 0.3);
  } else {
    EXPECT_NEAR(Systems().lnavCourse, 25.0f, 0.01);  // the pattern's bank
  }
}

const FirstTurnCase kFirstTurnCases[] = {
    {"R", 175.0, LNAV_STATUS_BANK_RIGHT}, {"R", 185.0, LNAV_STATUS_BANK_RIGHT}, {"R", 100.0, LNAV_STATUS_STEER},
    {"L", 175.0, LNAV_STATUS_BANK_LEFT},  {"L", 185.0, LNAV_STATUS_BANK_LEFT},  {"L", 100.0, LNAV_STATUS_STEER},
};

INSTANTIATE_TEST_SUITE_P(Cases, HoldFirstTurnTest, ::testing::ValuesIn(kFirstTurnCases));

}  // namespace hold_guidance_module_test
