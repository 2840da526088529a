// The flight-dependent ends of procedure legs as the main tick recomputes them:
// altitude legs named by the transition altitude, vectors, fix/DME legs, and
// the course/circle crossing against an independent sphere solution.
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/fmc/route_enums.h"
#include "fmcore/guidance/conditional_legs.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

// Builds small routes with a procedure leg whose end depends on the flight, runs the recomputation
// once and reads back the leg's new position and name. The fixture puts the origin and the
// aircraft at one point, airborne; each test lays out legs, turns one into a procedure leg,
// finishes the route and only then calls Update(). Legs are looked up again by number afterwards.
// The last test needs no route and checks the crossing geometry by itself.
constexpr double kSidLat = 47.0, kSidLon = -122.0;

class ConditionalLegsTest : public GuidanceTest {
 protected:
  ConditionalLegsTest() {
    ClearRoute(route_);
    route_.originLat = kSidLat;
    route_.originLon = kSidLon;
    m_.fmcState.fmcLat = kSidLat;
    m_.fmcState.fmcLon = kSidLon;
    m_.fmcState.onGround = 0;
  }
  ~ConditionalLegsTest() override { ClearRoute(route_); }
  // Turns a leg the builder laid out into a SID procedure leg. `value` depends on the type: the
  // target in feet for an altitude leg, the circle's radius in nm for a fix/DME leg; the vectors
  // test passes 0.
  RouteLeg& ProcLeg(RouteLeg& leg, int32_t type, int32_t course, float value) {
    leg.legKind = LEG_SID;
    leg.procLegType = type;
    leg.procCourse = course;
    leg.procValue = value;
    return leg;
  }
  void Update() {
    UpdateConditionalLegs({m_.fmcState, m_.perfAct, m_.systems, m_.offsetPathDirty}, route_, 3000.0f, 0.0f);
  }

  RouteRecord route_{};
};

TEST_F(ConditionalLegsTest, AltitudeLegsNamedByTheTransitionAltitudeAndBounded) {
  struct Case {
    float target;
    const char* name;
  };
  // Targets of 100000 ft and more used to overrun the 8-byte name.
  const Case cases[] = {{5000, "(5000)"}, {35000, "(FL350)"}, {150000, "(FL1500"}, {1234500, "(FL1234"}};
  // A name holds seven characters and the terminator: 35000 fits as (FL350), while 150000 loses
  // its closing bracket and 1234500 its last digit as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRoute(route_);
    RouteBuilder b(route_, kSidLat, kSidLon, 0.0);
    b.Leg("ALPHA", 5);
    RouteLeg& leg = ProcLeg(b.Leg("ALT", 5), PROC_ALTITUDE, 0, c.target);
    std::memset(leg.reserved336, 0x7f, sizeof leg.reserved336);  // what follows the name stays
    b.Finish();
    Update();
    // The read is bounded at 8 bytes, so a name without a terminator fails the comparison instead
    // of running on into the next field.
    EXPECT_EQ(std::string(FindLeg(route_.legs, 2)->name, strnlen(FindLeg(route_.legs, 2)->name, 8)), c.name);
    EXPECT_EQ(FindLeg(route_.legs, 2)->name[7], '\0');
    EXPECT_EQ(FindLeg(route_.legs, 2)->procTurn & 1u, 1u);  // flown over
  }
}

TEST_F(ConditionalLegsTest, AltitudeLegAlreadyAboveItsTargetEndsAFifthOfAMileOn) {
  RouteBuilder b(route_, kSidLat, kSidLon, 0.0);
  RouteLeg& alpha = b.Leg("ALPHA", 5);
  // ALPHA is crossed at 6000 ft, 1000 ft above the leg's 5000 ft target, so no climb is left to
  // give the leg a length.
  alpha.altitude = 6000;
  ProcLeg(b.Leg("ALT", 5), PROC_ALTITUDE, 90, 5000);
  b.Finish();
  Update();
  const RouteLeg& leg = *FindLeg(route_.legs, 2);
  EXPECT_NEAR(GreatCircleDistance(alpha.lat, alpha.lon, leg.lat, leg.lon), 0.2, 1e-3);
  EXPECT_STREQ(leg.name, "(5000)");
}

TEST_F(ConditionalLegsTest, VectorsLegEndsTwoMilesOutAndKeepsItsStart) {
  RouteBuilder b(route_, kSidLat, kSidLon, 0.0);
  RouteLeg& leg = ProcLeg(b.Leg("VECT", 10), PROC_VECTORS, 270, 0);
  leg.procLat = kSidLat;
  leg.procLon = kSidLon;
  b.Leg("BRAVO", 10);
  b.Finish();
  Update();
  const RouteLeg& v = *FindLeg(route_.legs, 1);
  EXPECT_NEAR(GreatCircleDistance(kSidLat, kSidLon, v.lat, v.lon), 2.0, 1e-3);
  EXPECT_EQ(v.procLat, kSidLat);
  EXPECT_EQ(v.procLon, kSidLon);
  float d = 0.0f, c = 0.0f;
  DistanceAndCourse(kSidLat, kSidLon, v.lat, v.lon, d, c);
  // The leg's course is magnetic and the measured one true, in radians. With a variation of 15
  // degrees east, for example, 270 must come out as 285.
  EXPECT_NEAR(c * 180.0 / 3.14159265359, 270.0 + ModelVariationDeg(kSidLat, kSidLon), 0.05);
}

TEST_F(ConditionalLegsTest, FixDmeLegEndsOnItsCircleOrKeepsItsPosition) {
  struct Case {
    double refOffsetNm;  // the reference fix this far east of the course line
    bool meets;
  };
  // With a 10 nm circle centred 30 nm up the course, offset 0 crosses about 20 nm out and offset 3
  // about 20.5 nm out; at 60 nm the course never comes near the circle.
  const Case cases[] = {{0.0, true}, {3.0, true}, {60.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refOffsetNm);
    ClearRoute(route_);
    route_.fromLat = kSidLat;
    route_.fromLon = kSidLon;
    RouteBuilder b(route_, kSidLat, kSidLon, 0.0);
    const double variation = ModelVariationDeg(kSidLat, kSidLon);
    // The magnetic course that flies true north, rounded to a whole degree: a variation of 15.3
    // gives 345.2, cut to 345. Adding 360 keeps the sum positive before the cut, and the remainder
    // turns 360 into 0.
    RouteLeg& leg = ProcLeg(b.Leg("D10", 7), PROC_FIX_DME, static_cast<int32_t>(-variation + 360.5) % 360, 10.0f);
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(kSidLat, kSidLon, 30.0, 0.0, lat, lon);
    // Here procLat and procLon hold the circle's centre, not the leg's start as in the vectors
    // test.
    ProjectGreatCircle(lat, lon, c.refOffsetNm, 90.0, leg.procLat, leg.procLon);
    b.Leg("BRAVO", 40);
    b.Finish();
    // Taken after Finish(), so that a difference later can only come from Update().
    const double beforeLat = leg.lat, beforeLon = leg.lon;
    Update();
    const RouteLeg& d = *FindLeg(route_.legs, 1);
    if (c.meets) {
      EXPECT_NEAR(GreatCircleDistance(d.lat, d.lon, d.procLat, d.procLon), 10.0, 0.01);
      EXPECT_LT(d.lat, d.procLat);  // the crossing before the fix, not beyond it
    } else {
      EXPECT_EQ(d.lat, beforeLat);
      EXPECT_EQ(d.lon, beforeLon);
    }
  }
}

TEST(CourseCircleIntersection, PointsLieOnTheCircleAndOnTheCourse) {
  // No flattening and a radius in nautical miles, so distances come out in nm.
  const GeographicLib::Geodesic sphere(3438.0, 0.0);
  struct Case {
    double lat1, lon1, course, centreLat, centreLon, radius;
  };
  const Case cases[] = {{47.0, -122.0, 0.0, 47.5, -121.9, 10.0},
                        {47.4, -122.3, 200.0, 47.0, -122.5, 15.0},
                        {60.0, 10.0, 90.0, 60.05, 11.0, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.course);
    double lat2 = 0.0, lon2 = 0.0;
    sphere.Direct(c.lat1, c.lon1, c.course, 150.0, lat2, lon2);
    double aLat = 0, aLon = 0, bLat = 0, bLon = 0;
    ASSERT_EQ(CourseCircleIntersection(c.lat1, c.lon1, lat2, lon2, c.centreLat, c.centreLon, c.radius, aLat, aLon,
                                       bLat, bLon),
              1);
    for (const auto& [lat, lon] : {std::pair{aLat, aLon}, std::pair{bLat, bLon}}) {
      double toCentre = 0.0;
      sphere.Inverse(lat, lon, c.centreLat, c.centreLon, toCentre);
      EXPECT_NEAR(toCentre, c.radius, 0.01);
      double s = 0.0, azi1 = 0.0, azi2 = 0.0;
      // Distance off the course: go as far along the course as the point lies from the start, then
      // measure the gap between the two.
      sphere.Inverse(c.lat1, c.lon1, lat, lon, s, azi1, azi2);
      double pLat = 0.0, pLon = 0.0, miss = 0.0;
      sphere.Direct(c.lat1, c.lon1, c.course, s, pLat, pLon);
      sphere.Inverse(pLat, pLon, lat, lon, miss);
      EXPECT_LT(miss, 0.01);
    }
    // The first point is the one met first along the course.
    double sA = 0.0, sB = 0.0;
    sphere.Inverse(c.lat1, c.lon1, aLat, aLon, sA);
    sphere.Inverse(c.lat1, c.lon1, bLat, bLon, sB);
    EXPECT_LE(sA, sB);
  }
  double aLat = 0, aLon = 0, bLat = 0, bLon = 0;
  // The centre is some 120 nm east of a northbound course and the radius is 5 nm, so there is no
  // crossing and the result is 0.
  EXPECT_EQ(CourseCircleIntersection(47.0, -122.0, 48.0, -122.0, 47.5, -119.0, 5.0, aLat, aLon, bLat, bLon), 0);
}

}  // namespace
