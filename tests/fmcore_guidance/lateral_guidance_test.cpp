// Lateral guidance through the guidance tick: the heading command, leg
// sequencing with turn anticipation and fly-over fixes, the flight-dependent
// procedure leg ends, the end of the route, a discontinuity ahead and the
// capture check of an LNAV armed far off the leg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/systems/fmc_pointer_table.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

constexpr double kBaseLat = 47.0, kBaseLon = -122.0;

class LateralGuidance : public GuidanceTest {
 protected:
  LateralGuidance() {
    m_.fmcPointers = &pointers_;
    airData_.trueAirspeed = 250.0;
    airData_.calibratedAirspeed = 230.0;
    autoflight_.rollMode = 3;  // LNAV engaged
    autoflight_.radioAltitude = 5000.0;
    m_.fmcState.activeRouteState = RTE1_ACTIVE;
    m_.fmcState.fmcLat = m_.fmcState.fmcLon = 200.0;
    ClearRoute(Route());
  }
  ~LateralGuidance() override { ClearRoute(Route()); }

  RouteRecord& Route() { return m_.Route(ROUTE_RTE1); }

  // A route due north from the base point, FROM at the base point, leg 1 active.
  void NorthRoute(std::initializer_list<std::pair<const char*, double>> legs) {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    for (const auto& [name, nm] : legs) b.Leg(name, nm);
    b.Finish();
    Route().fromLat = kBaseLat;
    Route().fromLon = kBaseLon;
    Route().legsChanged = 0;
    FindLeg(Route().legs, 1)->activeFlag = 1;
  }

  // One tick with the aircraft `along` nm north of the base point and
  // `east` nm to its east, on a true heading, at 5000 ft, no wind.
  void TickAt(double along, double east, double heading) {
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(kBaseLat, kBaseLon, along, 0.0, lat, lon);
    if (east != 0.0) ProjectGreatCircle(lat, lon, std::fabs(east), east > 0 ? 90.0 : 270.0, lat, lon);
    GuidanceTickInputs in;
    in.latDeg = lat;
    in.lonDeg = lon;
    in.altitudeFt = 5000.0;
    in.wind.trueHeadingDeg = heading;
    in.wind.magneticHeadingDeg = heading;
    RunGuidanceCycle(m_, in);
  }

  std::string Leg1() {
    const RouteLeg* leg = FindLeg(Route().legs, 1);
    return leg == nullptr ? std::string("(none)") : std::string(leg->name);
  }
  std::string Scratchpad() const { return std::string(m_.Scratchpad, strnlen(m_.Scratchpad, SCRATCHPAD_SIZE)); }

  FmcPointerTable pointers_{};
};

TEST_F(LateralGuidance, SteersTowardLegOneAndBackOntoTheLine) {
  NorthRoute({{"ALPHA", 20}, {"BRAVO", 20}});
  TickAt(0.0, 1.0, 0.0);  // 1 nm right of the line
  EXPECT_EQ(systems_.lnavValid, 1);
  EXPECT_EQ(systems_.lnavStatus, 0);
  const RouteLeg& leg1 = *FindLeg(Route().legs, 1);
  float d = 0.0f, c = 0.0f;
  DistanceAndCourse(m_.guidance.lat, m_.guidance.lon, leg1.lat, leg1.lon, d, c);
  const double courseToTo = c * 180.0 / 3.141592654 - 360.0;  // about 357
  // Between 0.7 and 1.4 nm off the line the correction is 10 degrees.
  EXPECT_NEAR(systems_.lnavCourse, courseToTo + 360.0 - 10.0, 0.01);
}

TEST_F(LateralGuidance, LegSequencedAtTheTurnAnticipationDistance) {
  NorthRoute({{"ALPHA", 10}, {"BRAVO", 10}, {"CHARL", 10}});
  const RouteLeg alpha = *FindLeg(Route().legs, 1);
  TickAt(9.3, 0.0, 0.0);  // 0.7 nm to go: a straight leg leads by 0.6 nm
  EXPECT_EQ(Leg1(), "ALPHA");
  TickAt(9.5, 0.0, 0.0);
  EXPECT_EQ(Leg1(), "BRAVO");
  EXPECT_EQ(FindLeg(Route().legs, 1)->activeFlag, 1);
  EXPECT_STREQ(m_.guidance.passedLeg.name, "ALPHA");
  EXPECT_EQ(m_.guidance.passedLeg.altitude, 5000);
  EXPECT_EQ(Route().fromLat, alpha.lat);
  EXPECT_EQ(Route().fromLon, alpha.lon);
  EXPECT_STREQ(Route().fromLeg.name, "ALPHA");
  // The copies kept links into the list, whose leg was freed: they hold none.
  EXPECT_EQ(m_.guidance.passedLeg.next, nullptr);
  EXPECT_EQ(m_.guidance.passedLeg.prev, nullptr);
  EXPECT_EQ(Route().fromLeg.next, nullptr);
  EXPECT_EQ(Route().fromLeg.prev, nullptr);
  EXPECT_EQ(systems_.lnavValid, 1);  // steering goes on with the new leg in the same tick
}

TEST_F(LateralGuidance, NothingIsSequencedBelowFiftyFeet) {
  NorthRoute({{"ALPHA", 10}, {"BRAVO", 10}});
  autoflight_.radioAltitude = 40.0;
  TickAt(9.8, 0.0, 0.0);
  EXPECT_EQ(Leg1(), "ALPHA");
}

TEST_F(LateralGuidance, FlyOverFixPassedOnlyWithinPointThreeMiles) {
  NorthRoute({{"ALPHA", 10}, {"BRAVO", 10}});
  FindLeg(Route().legs, 1)->procTurn = 1;
  TickAt(9.5, 0.0, 0.0);
  EXPECT_EQ(Leg1(), "ALPHA");
  TickAt(9.75, 0.0, 0.0);
  EXPECT_EQ(Leg1(), "BRAVO");
  EXPECT_NE(m_.guidance.rolloutLat, 0.0);  // the turn's roll-out point becomes the reference
}

TEST_F(LateralGuidance, EndOfRoutePostedOnlyWithLnav) {
  struct Case {
    int32_t rollMode;
    const char* message;
  };
  const Case cases[] = {{3, "END OF ROUTE"}, {1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rollMode);
    ClearRoute(Route());
    std::memset(m_.Scratchpad, 0, SCRATCHPAD_SIZE);
    autoflight_.rollMode = c.rollMode;
    autoflight_.lnavCommand = -1.0;
    NorthRoute({{"ALPHA", 10}});
    TickAt(9.2, 0.0, 10.0);
    EXPECT_EQ(Leg1(), "(none)");
    EXPECT_EQ(Scratchpad(), c.message);
    EXPECT_NEAR(autoflight_.lnavCommand, 10.0, 0.01);  // the present track, no wind
  }
}

TEST_F(LateralGuidance, DiscontinuityAheadIsSequencedAndLnavDropsItsCommand) {
  NorthRoute({{"ALPHA", 10}, {"DISCO", 10}, {"CHARL", 10}});
  FindLeg(Route().legs, 2)->discontinuity = 1;
  TickAt(9.2, 0.0, 0.0);
  EXPECT_EQ(Scratchpad(), "DISCONTINUITY");
  ASSERT_NE(FindLeg(Route().legs, 1), nullptr);
  EXPECT_EQ(FindLeg(Route().legs, 1)->discontinuity, 1);
  EXPECT_EQ(m_.guidance.passedLeg.legNumber, 0);
  systems_.lnavValid = 1;
  TickAt(9.4, 0.0, 0.0);
  EXPECT_EQ(systems_.lnavValid, 0);
}

// After a route change a short next leg is flown: the distance the old leg
// left behind used to make it look as if it were already growing.
TEST_F(LateralGuidance, ShortLegAfterRouteChangeIsNotSkipped) {
  NorthRoute({{"ALPHA", 10}, {"BRAVO", 10}});
  TickAt(9.2, 0.0, 0.0);  // 0.8 nm to go, not yet passed
  ASSERT_EQ(Leg1(), "ALPHA");
  ClearRoute(Route());
  RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
  b.Leg("NEAR", 10.2);
  b.Leg("FAR", 20);
  b.Finish();
  FindLeg(Route().legs, 1)->activeFlag = 1;
  Route().legsChanged = 1;  // as a direct-to sets it
  TickAt(9.2, 0.0, 0.0);    // NEAR 1 nm ahead
  EXPECT_EQ(Leg1(), "NEAR");
}

TEST_F(LateralGuidance, FixDmeLegEndsWhenTheDistanceGrowsAgain) {
  NorthRoute({{"D10", 10}, {"BRAVO", 10}});
  RouteLeg& leg = *FindLeg(Route().legs, 1);
  leg.legKind = LEG_SID;
  leg.procLegType = PROC_FIX_DME;
  leg.procCourse = 90;
  TickAt(7.0, 0.0, 0.0);  // 3 nm short
  EXPECT_EQ(Leg1(), "D10");
  TickAt(7.5, 0.0, 0.0);  // closing in
  EXPECT_EQ(Leg1(), "D10");
  TickAt(7.5, 1.5, 0.0);  // 2.9 nm: growing again, never within 0.3 nm
  EXPECT_EQ(Leg1(), "BRAVO");
}

TEST_F(LateralGuidance, RadialLegEndsWithinHalfADegree) {
  struct Case {
    float radial;
    double bearing;
    bool ends;
  };
  const Case cases[] = {{360, 359.6, true}, {180, 179.6, true}, {180, 90, false}, {180, 180.6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radial << " " << c.bearing);
    ClearRoute(Route());
    // Reference fix 30 nm north; the aircraft 10 nm from it on the bearing.
    NorthRoute({{"R1", 50}, {"BRAVO", 10}});
    RouteLeg& leg = *FindLeg(Route().legs, 1);
    leg.legKind = LEG_SID;
    leg.procLegType = PROC_FIX_RADIAL;
    leg.procCourse = 45;
    leg.procHeading = 1;
    leg.procValue = c.radial;
    ProjectGreatCircle(kBaseLat, kBaseLon, 30.0, 0.0, leg.procLat, leg.procLon);
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(leg.procLat, leg.procLon, 10.0, c.bearing, lat, lon);
    GuidanceTickInputs in;
    in.latDeg = lat;
    in.lonDeg = lon;
    in.altitudeFt = 5000.0;
    RunGuidanceCycle(m_, in);
    EXPECT_EQ(Leg1(), c.ends ? "BRAVO" : "R1");
    if (!c.ends) {
      EXPECT_EQ(systems_.lnavCourse, 45.0f);  // the procedure's heading is flown
    }
  }
}

TEST_F(LateralGuidance, ArmedOffCourseOnANonInterceptingHeading) {
  NorthRoute({{"ALPHA", 30}, {"BRAVO", 30}});
  m_.guidance.passedLeg.legNumber = 1;  // a leg has been passed
  std::memcpy(m_.guidance.passedLeg.name, "PREV", 5);
  autoflight_.rollMode = 1;       // HDG HLD
  autoflight_.rollModeArmed = 3;  // LNAV armed
  systems_.lnavValid = 1;
  TickAt(10.0, 5.0, 0.0);  // 5 nm off, flying parallel
  EXPECT_EQ(Scratchpad(), "NOT ON INTERCEPT HDG");
  EXPECT_EQ(systems_.lnavValid, 0);
  EXPECT_EQ(m_.guidance.interceptMessageShown, 1);
  TickAt(10.5, 5.0, 300.0);  // turned to intercept: the message goes, no command yet
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(systems_.lnavValid, 0);
  TickAt(11.0, 2.4, 300.0);  // inside 2.5 nm: captured
  EXPECT_EQ(systems_.lnavValid, 1);
  EXPECT_EQ(m_.guidance.lnavJustArmed, 0);
}

}  // namespace
