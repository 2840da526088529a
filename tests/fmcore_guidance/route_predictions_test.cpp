// Route predictions over a 25-leg route (SID with ABOVE and AT constraints,
// airway, STAR with a WINDOW and 250 kt, an RX final fix and the runway), one
// run in each VNAV phase, and the behaviours around the descent target.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "fmcore/guidance/descent_target_choice.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

constexpr double kOriginLat = 50.0, kOriginLon = 8.0;

class RoutePredictions : public GuidanceTest {
 protected:
  RoutePredictions() {
    ReadyForTheClimb(m_, route_, kOriginLat, kOriginLon);
  }
  ~RoutePredictions() override { ClearRoute(route_); }

  // SID 4, airway 14, STAR 5, the RX fix and the runway: 25 legs west-bound.
  void BuildStandardRoute(double airwayLegNm = 40.0) {
    RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
    b.Leg("SID1", 8, LEG_SID);
    ConstrainAltitude(b.Leg("SID2", 10, LEG_SID), ALT_ABOVE, 4000);
    b.Leg("SID3", 12, LEG_SID);
    ConstrainAltitude(b.Leg("SID4", 15, LEG_SID), ALT_AT, 14000);
    for (int i = 1; i <= 14; ++i) b.Leg(("AWY" + std::to_string(i)).c_str(), airwayLegNm, LEG_AIRWAY);
    b.Leg("STA1", 30, LEG_STAR);
    RouteLeg& window = b.Leg("STA2", 30, LEG_STAR);
    ConstrainAltitude(window, ALT_WINDOW, 24000, 11000);
    ConstrainSpeed(window, 250);
    b.Leg("STA3", 20, LEG_STAR);
    ConstrainAltitude(b.Leg("STA4", 20, LEG_STAR), ALT_AT, 6000);
    b.Leg("STA5", 15, LEG_STAR);
    ConstrainAltitude(b.Leg("RX27", 10, LEG_APPROACH), ALT_AT, 3000);
    FinishAtRunway(b, route_, "RW27L", 5, "27L");
  }
  // Three airway legs flown (they leave the route as the guidance sequences
  // them), level at FL350 half a degree short of leg 1.
  void InTheCruiseOnTheAirway() {
    for (int i = 0; i < 7; ++i) DeleteLeg(route_, 1);
    const RouteLeg& leg1 = *FirstLeg(route_.legs);
    m_.guidance.lat = leg1.lat;
    m_.guidance.lon = leg1.lon + 0.5;
    m_.guidance.altitude = 35000;
    m_.perfAct.grossWeight = 340;
    m_.perfAct.fuel = 60;
    m_.fmcState.vnavPhase = VNAV_CRUISE;
  }
  // Cruising at FL350 100 nm east of leg 1, heading for it, at a mid weight.
  void CruiseAtFl350EastOfLegOne() {
    const RouteLeg& leg1 = *FirstLeg(route_.legs);
    m_.guidance.lat = leg1.lat;
    m_.guidance.lon = leg1.lon + 100.0 / (60.0 * std::cos(leg1.lat * 3.141592653589793 / 180.0));
    m_.guidance.altitude = 35000;
    m_.perfAct.grossWeight = 330;
    m_.perfAct.fuel = 50;
    m_.fmcState.vnavPhase = VNAV_CRUISE;
  }
  RouteLeg& Leg(const char* name) {
    for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next)
      if (std::strcmp(l->name, name) == 0) return *l;
    ADD_FAILURE() << name;
    return *route_.legs;
  }
  void Run(int32_t reset = 0) {
    RunPublished(m_, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m_, &route_, reset, out); });
  }

  // On the leg from `from` along its course, as an independent sphere solution.
  void ExpectOnLeg(const RouteLeg& from, double lat, double lon, const char* what) {
    const GeographicLib::Geodesic sphere(3438.0, 0.0);
    double s = 0, azi1 = 0, azi2 = 0;
    sphere.Inverse(from.lat, from.lon, lat, lon, s, azi1, azi2);
    double plat = 0, plon = 0;
    sphere.Direct(from.lat, from.lon, from.course * 180.0 / 3.141592653589793, s, plat, plon);
    double miss = 0;
    sphere.Inverse(plat, plon, lat, lon, miss);
    EXPECT_LT(miss, 0.05) << what;
    EXPECT_LE(s, from.distance + 0.05) << what;
  }
  // The leg whose stretch to the next leg holds the point.
  const RouteLeg* LegBefore(double distanceFromStart) {
    const RouteLeg* leg = FirstLeg(route_.legs);
    double d = GreatCircleDistance(m_.guidance.lat, m_.guidance.lon, leg->lat, leg->lon);
    if (distanceFromStart < d) return nullptr;
    for (; leg->next != nullptr; leg = leg->next) {
      if (distanceFromStart < d + leg->distance) return leg;
      d += leg->distance;
    }
    return leg;
  }
  void ExpectMonotonicPredictions() {
    float lastTime = 0, lastFuel = 1e9f;
    for (const RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) {
      if (l->predictedTime == 0) continue;
      EXPECT_GT(l->predictedTime, lastTime) << l->name;
      EXPECT_LT(l->predictedFuel, lastFuel) << l->name;
      EXPECT_TRUE(std::isfinite(l->predictedTime) && std::isfinite(l->predictedFuel)) << l->name;
      lastTime = l->predictedTime;
      lastFuel = l->predictedFuel;
    }
  }
  void ExpectFinitePerf() {
    const PerfRecord& p = m_.perfAct;
    for (double v : {double(p.tocDistance), double(p.tocTime), double(p.tocFuel), double(p.todDistance),
                     double(p.todTime), double(p.tdFuel), double(p.destinationDistance), double(p.destinationTime),
                     double(p.destinationFuel), p.tocLat, p.tocLon, p.tdLat, p.tdLon})
      EXPECT_TRUE(std::isfinite(v));
  }
  std::string Scratchpad() const { return m_.Scratchpad; }
  bool PathHasPointAt(int32_t altitude) const {
    for (int i = 0; i <= DescentPathLastPoint(path_); ++i)
      if (path_.altitude[i] == altitude) return true;
    return false;
  }

  RouteRecord route_{};
};

TEST_F(RoutePredictions, ClimbRunPlacesTocTodEdAndDestination) {
  BuildStandardRoute();
  Run(1);
  const PerfRecord& p = m_.perfAct;
  ExpectFinitePerf();
  EXPECT_GT(p.tocDistance, 60.0f);
  EXPECT_LT(p.tocDistance, 250.0f);
  EXPECT_GT(p.tocTime, 12.0f);
  EXPECT_LT(p.tocFuel, 70.0f);
  EXPECT_GT(p.todDistance, p.tocDistance);
  EXPECT_GT(p.todTime, p.tocTime);
  EXPECT_LT(p.tdFuel, p.tocFuel);
  EXPECT_STREQ(p.descentConstraintFix, "STA4");
  EXPECT_EQ(p.descentConstraintAltitude, 6000);
  EXPECT_STREQ(p.endOfDescentFix, "RW27L");
  EXPECT_EQ(p.endOfDescentAltitude, 400);
  EXPECT_GT(p.destinationTime, p.todTime);
  EXPECT_LT(p.destinationFuel, p.tdFuel);
  EXPECT_GT(p.destinationDistance, p.todDistance);
  ExpectMonotonicPredictions();
  // The SID's AT 14000 flown level up to it, the airway at cruise altitude.
  EXPECT_EQ(Leg("SID4").altitude, 14000);
  EXPECT_EQ(Leg("AWY8").altitude, 35000);
  // T/C and T/D on their legs.
  const RouteLeg* tocLeg = LegBefore(p.tocDistance);
  ASSERT_NE(tocLeg, nullptr);
  ExpectOnLeg(*tocLeg, p.tocLat, p.tocLon, "T/C");
  const RouteLeg* tdLeg = LegBefore(p.todDistance);
  ASSERT_NE(tdLeg, nullptr);
  ExpectOnLeg(*tdLeg, p.tdLat, p.tdLon, "T/D");
  // The path meets the target and goes on to the runway.
  EXPECT_TRUE(PathHasPointAt(6000));
  EXPECT_EQ(path_.altitude[DescentPathLastPoint(path_)], 400);
}

TEST_F(RoutePredictions, CruiseRunFromTheAirway) {
  BuildStandardRoute();
  InTheCruiseOnTheAirway();
  Run(0);
  const PerfRecord& p = m_.perfAct;
  ExpectFinitePerf();
  EXPECT_EQ(p.tocDistance, 0.0f);
  EXPECT_GT(p.todDistance, 100.0f);
  ExpectMonotonicPredictions();
  const RouteLeg* tdLeg = LegBefore(p.todDistance);
  ASSERT_NE(tdLeg, nullptr);
  ExpectOnLeg(*tdLeg, p.tdLat, p.tdLon, "T/D");
  EXPECT_GT(p.destinationTime, p.todTime);
  EXPECT_STREQ(p.endOfDescentFix, "RW27L");
}

// In the cruise with the T/D on the way to leg 1 (the legs before it passed):
// the T/D time and fuel run from the present position over the distance to
// it. They used to run on from the cruise walk's end at the descent target,
// which put the T/D, and every descending leg after it, many minutes late.
TEST_F(RoutePredictions, TopOfDescentBeforeLegOneIsTimedFromThePresentPosition) {
  BuildStandardRoute();
  while (std::strcmp(FirstLeg(route_.legs)->name, "STA3") != 0) DeleteLeg(route_, 1);
  CruiseAtFl350EastOfLegOne();
  Run(0);
  const PerfRecord& p = m_.perfAct;
  ExpectFinitePerf();
  ASSERT_GT(p.todDistance, 5.0f);
  ASSERT_LT(p.todDistance, 95.0f) << "the T/D lies before leg 1";
  // Cruising at FL350 an airliner's true airspeed is 430-500 kt: the T/D is
  // reached within the time that distance takes at 400-520 kt.
  const double hours = p.todTime - m_.fmcState.utcHours;
  EXPECT_GT(hours, p.todDistance / 520.0);
  EXPECT_LT(hours, p.todDistance / 400.0);
  EXPECT_LT(p.tdFuel, p.fuel);
  EXPECT_GT(p.tdFuel, p.fuel - 1.0f) << "at most a few minutes of cruise fuel";
  ExpectMonotonicPredictions();
  EXPECT_GT(Leg("STA3").predictedTime, p.todTime);
}

// The stretch to a T/D before leg 1 is flown in leg 1's forecast wind at the
// cruise level, as the stretches between legs are: a strong headwind makes it
// last longer, a tailwind shorter, by the ground speed's share of the true
// airspeed (the aircraft flies west to leg 1; the wind blows from the west or
// the east). Without the wind a T/D 30 nm ahead in an 84 kt headwind was
// published a minute early, and every descending leg after it.
TEST_F(RoutePredictions, TopOfDescentBeforeLegOneIsTimedInLegOnesWind) {
  struct Case {
    int32_t fromDeg, speedKt;
  };
  const Case cases[] = {{270, 100}, {90, 100}, {270, 50}};
  double stillAir = 0.0;
  for (int i = -1; i < static_cast<int>(std::size(cases)); ++i) {
    ClearRoute(route_);
    BuildStandardRoute();
    while (std::strcmp(FirstLeg(route_.legs)->name, "STA3") != 0) DeleteLeg(route_, 1);
    RouteLeg& leg1 = *FirstLeg(route_.legs);
    if (i >= 0) {
      leg1.winds[0] = LegWind{35000, cases[i].speedKt, cases[i].fromDeg, -2000, 0};
      leg1.windCount = 1;
    } else {
      leg1.windCount = 0;
    }
    CruiseAtFl350EastOfLegOne();
    Run(0);
    const PerfRecord& p = m_.perfAct;
    ASSERT_GT(p.todDistance, 5.0f);
    ASSERT_LT(p.todDistance, 95.0f) << "the T/D lies before leg 1";
    const double hoursPerNm = (p.todTime - m_.fmcState.utcHours) / p.todDistance;
    if (i < 0) {
      stillAir = hoursPerNm;
      continue;
    }
    const double tas = 1.0 / stillAir;
    const double head = cases[i].fromDeg == 270 ? cases[i].speedKt : -cases[i].speedKt;
    // The track runs a little off west (the great circle to leg 1): the wind
    // along it within 2 kt of the whole wind.
    EXPECT_NEAR(1.0 / hoursPerNm, tas - head, 2.0) << "wind from " << cases[i].fromDeg << " at " << cases[i].speedKt;
  }
}

TEST_F(RoutePredictions, DescentRunPlacesTheLegsOnThePath) {
  BuildStandardRoute();
  while (std::strcmp(FirstLeg(route_.legs)->name, "STA1") != 0) DeleteLeg(route_, 1);
  const RouteLeg& leg1 = *FirstLeg(route_.legs);
  m_.guidance.lat = leg1.lat;
  m_.guidance.lon = leg1.lon + 0.3;
  m_.guidance.altitude = 24000;
  m_.perfAct.fuel = 45;
  m_.fmcState.vnavPhase = VNAV_DESCENT;
  Run(0);  // the first run rebuilds the path
  const PerfRecord& p = m_.perfAct;
  ExpectFinitePerf();
  EXPECT_EQ(systems_.constraintAltitude, 6000);
  EXPECT_STREQ(p.endOfDescentFix, "RW27L");
  ExpectMonotonicPredictions();
  // Altitudes fall along the STAR down to the E/D.
  EXPECT_GT(Leg("STA3").altitude, Leg("STA5").altitude);
  EXPECT_GT(p.destinationTime, 12.0f);
  EXPECT_EQ(p.destinationTime, Leg("RW27L").predictedTime);  // the E/D is the destination runway
}

TEST_F(RoutePredictions, AtClimbConstraintGivesALevelSegment) {
  RouteWithALevelSegment(route_, kOriginLat, kOriginLon);
  Run(1);
  // The legs flown level before the constraint: 10000 ft at the climb speed for 10000 ft.
  EXPECT_EQ(Leg("C4").altitude, 10000);
  EXPECT_FLOAT_EQ(Leg("C4").speed, static_cast<float>(ClimbTargetSpeed(m_.perfAct, 10000, &route_.originRunway)));
  EXPECT_GT(Leg("C4").predictedTime, Leg("C3").predictedTime);
  // Then the climb resumes toward the cruise altitude.
  EXPECT_GT(Leg("A1").altitude, 10000);
  EXPECT_LT(Leg("C1").altitude, 10000);
}

// The climb ends before leg 1 and the route has no FROM point (200/200): the
// T/C used to be projected from leg 1 toward latitude 200; it now lies on the
// way from the present position to leg 1.
TEST_F(RoutePredictions, TopOfClimbBeforeLegOneWithoutFromPoint) {
  RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
  b.Leg("FAR", 300);
  b.Leg("NEXT", 100);
  ConstrainAltitude(b.Leg("END", 100), ALT_AT, 5000);
  b.Finish();
  route_.destLat = 50.0;
  route_.destLon = -20.0;
  Run(1);
  const PerfRecord& p = m_.perfAct;
  ASSERT_GT(p.tocDistance, 50.0f);
  const RouteLeg& far = Leg("FAR");
  const GeographicLib::Geodesic sphere(3438.0, 0.0);
  double toToc = 0, tocToLeg = 0, toLeg = 0;
  sphere.Inverse(kOriginLat, kOriginLon, p.tocLat, p.tocLon, toToc);
  sphere.Inverse(p.tocLat, p.tocLon, far.lat, far.lon, tocToLeg);
  sphere.Inverse(kOriginLat, kOriginLon, far.lat, far.lon, toLeg);
  EXPECT_NEAR(toToc, p.tocDistance, 0.05);
  EXPECT_NEAR(toToc + tocToLeg, toLeg, 0.05);  // on the way to leg 1
  EXPECT_EQ(FindLeg(route_.legs, 1)->altitude, 35000);
}

TEST_F(RoutePredictions, LongLegGetsTheStepAltitude) {
  RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
  b.Leg("NEAR", 150);
  b.Leg("MID", 120);
  b.Leg("FAR", 450);  // reached over 450 nm
  b.Leg("LAST", 100);
  ConstrainAltitude(b.Leg("END", 120), ALT_AT, 5000);
  b.Finish();
  route_.destLat = 50.0;
  route_.destLon = -20.0;
  m_.fmcState.vnavPhase = VNAV_CRUISE;
  m_.guidance.altitude = 31000;
  m_.perfAct.cruiseAltitude = 31000;
  Run(1);
  EXPECT_EQ(Leg("MID").altitude, 31000);
  const int32_t step = NextStepAltitude(
      m_.perfAct, m_.fmcState, static_cast<float>((m_.perfAct.zfw + Leg("MID").predictedFuel) * 1000.0), 9999.0f);
  EXPECT_GT(step, 31000);
  EXPECT_EQ(Leg("FAR").altitude, step);
}

TEST_F(RoutePredictions, NoAtConstraintBelowCruisePublishesNoTod) {
  RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
  for (int i = 1; i <= 10; ++i) b.Leg(("W" + std::to_string(i)).c_str(), 60);
  b.Finish();
  const RouteLeg& last = *FindLeg(route_.legs, 10);
  route_.destLat = last.lat;
  route_.destLon = last.lon - 0.2;
  route_.destElevation = 400;
  Run(1);
  const PerfRecord& p = m_.perfAct;
  EXPECT_EQ(p.tdLat, 0.0);
  EXPECT_EQ(p.tdLon, 0.0);
  EXPECT_GT(p.todDistance, 0.0f);
  EXPECT_GT(p.destinationDistance, p.todDistance);
  EXPECT_TRUE(std::isfinite(p.destinationTime) && p.destinationTime > p.todTime);
  // The legs of the descent keep cleared predictions.
  EXPECT_EQ(FindLeg(route_.legs, 10)->predictedTime, 0.0f);
  EXPECT_EQ(FindLeg(route_.legs, 10)->altitude, 0);
  EXPECT_GT(FindLeg(route_.legs, 5)->predictedTime, 0.0f);
}

TEST_F(RoutePredictions, MissedAboveConstraintBecomesTheTargetOfAResetRun) {
  BuildStandardRoute();
  ConstrainAltitude(Leg("STA1"), ALT_ABOVE, 30000);  // far above the idle path there
  Run(1);
  EXPECT_EQ(OwedDescentTarget(m_.guidance), &Leg("STA1"));
  EXPECT_STREQ(m_.perfAct.descentConstraintFix, "STA1");
  // The repetition already rebuilt the path down to it.
  EXPECT_TRUE(PathHasPointAt(30000));
}

TEST_F(RoutePredictions, ChainOfMissedConstraintsEnds) {
  BuildStandardRoute();
  const char* star[] = {"STA1", "STA3", "STA5"};
  int32_t altitude = 34000;
  for (const char* name : star) {
    ConstrainAltitude(Leg(name), ALT_ABOVE, altitude);
    altitude -= 1000;
  }
  Run(1);  // returns: the repetitions are bounded
  ASSERT_NE(OwedDescentTarget(m_.guidance), nullptr);
  ExpectFinitePerf();
}

TEST_F(RoutePredictions, EndOfDescentShortOfTheRunwayAddsTheLastStretch) {
  RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
  for (int i = 1; i <= 8; ++i) b.Leg(("W" + std::to_string(i)).c_str(), 60);
  ConstrainAltitude(b.Leg("FIX", 40), ALT_AT, 4000);
  b.Finish();
  const RouteLeg& fix = Leg("FIX");
  ProjectGreatCircle(fix.lat, fix.lon, 20.0, 270.0, route_.destLat, route_.destLon);
  Run(1);
  const PerfRecord& p = m_.perfAct;
  EXPECT_STREQ(p.endOfDescentFix, "FIX");
  const double d = GreatCircleDistance(fix.lat, fix.lon, route_.destLat, route_.destLon);
  EXPECT_NEAR(p.destinationTime, fix.predictedTime + d / 200.0, 1e-4);
  EXPECT_NEAR(p.destinationFuel, fix.predictedFuel - d / 200.0 * 4.6, 1e-4);
}

TEST_F(RoutePredictions, InsufficientFuelPostedOnceUntilAResetRun) {
  BuildStandardRoute();
  m_.perfAct.reserves = 100;  // more than any destination fuel
  Run(1);
  EXPECT_EQ(Scratchpad(), "INSUFFICIENT FUEL");
  m_.fmcState.messageShown = 0;
  std::memset(m_.Scratchpad, 0, sizeof m_.Scratchpad);
  Run(0);
  EXPECT_EQ(Scratchpad(), "");
  Run(1);
  EXPECT_EQ(Scratchpad(), "INSUFFICIENT FUEL");
}

// Without the descent-path buffer the E/D is never placed, so no destination
// fuel is predicted: the reserves check used to compare them with the 0 left
// in the record and post INSUFFICIENT FUEL in every phase.
TEST_F(RoutePredictions, NoDescentPathBufferPostsNoInsufficientFuel) {
  // A route without a descent target (no AT constraint below the cruise) too:
  // its destination would come from a path to the airport, which is not built.
  RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
  for (int i = 1; i <= 6; ++i) b.Leg(("W" + std::to_string(i)).c_str(), 80);
  b.Finish();
  ProjectGreatCircle(Leg("W6").lat, Leg("W6").lon, 30.0, 270.0, route_.destLat, route_.destLon);
  systems_.descentPath = nullptr;
  for (bool targeted : {false, true}) {
    if (targeted) {
      ClearRoute(route_);
      BuildStandardRoute();
    }
    for (int32_t phase : {VNAV_CLIMB, VNAV_CRUISE, VNAV_DESCENT}) {
      SCOPED_TRACE(std::string(targeted ? "descent target" : "no descent target") + ", phase " +
                   std::to_string(phase));
      m_.fmcState.vnavPhase = phase;
      m_.perfAct.destinationFuel = 0.0f;
      m_.perfAct.destinationTime = 0.0f;
      Run(1);
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_EQ(m_.perfAct.destinationFuel, 0.0f) << "nothing predicted";
      EXPECT_EQ(m_.perfAct.destinationTime, 0.0f) << "nothing predicted";
      EXPECT_EQ(m_.guidance.insufficientFuelShown, 0);
      if (!targeted) { EXPECT_EQ(m_.perfAct.tdLat, 0.0) << "no T/D published without a target"; }
    }
  }
  // With the buffer back the same reserves are met by a predicted destination
  // fuel, and reserves above it are reported.
  systems_.descentPath = &path_;
  m_.fmcState.vnavPhase = VNAV_CLIMB;
  Run(1);
  EXPECT_GT(m_.perfAct.destinationFuel, m_.perfAct.reserves);
  EXPECT_EQ(Scratchpad(), "");
  m_.perfAct.reserves = m_.perfAct.destinationFuel + 1.0f;
  Run(1);
  EXPECT_EQ(Scratchpad(), "INSUFFICIENT FUEL");
}

// The remembered violated constraint points into the leg list; a leg the
// guidance deletes between runs is never read again (the sanitizer build
// would report the read of freed memory).
TEST_F(RoutePredictions, DeletedConstraintLegIsNeverRead) {
  BuildStandardRoute();
  ConstrainAltitude(Leg("STA1"), ALT_ABOVE, 30000);
  Run(1);
  ASSERT_EQ(OwedDescentTarget(m_.guidance), &Leg("STA1"));
  DeleteLeg(route_, Leg("STA1").legNumber);
  m_.fmcState.vnavPhase = VNAV_DESCENT;
  Run(0);
  const RouteLeg* left = OwedDescentTarget(m_.guidance);
  if (left != nullptr) { EXPECT_NE(std::string(left->name), "STA1"); }  // a live leg, never the freed one
  ExpectFinitePerf();
  EXPECT_STREQ(m_.perfAct.endOfDescentFix, "RW27L");
}

TEST_F(RoutePredictions, NoRouteOrNoPhasePredictsNothing) {
  RunPublished(m_, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m_, nullptr, 1, out); });
  EXPECT_EQ(m_.perfAct.endOfDescentAltitude, -9999);
  BuildStandardRoute();
  Leg("AWY3").altitude = 33000;
  m_.fmcState.vnavPhase = VNAV_PHASE_NONE;
  Run(1);
  EXPECT_EQ(Leg("AWY3").altitude, 0);  // predicted values cleared
  EXPECT_EQ(Leg("SID4").altitude, 14000);
}

}  // namespace

namespace {

// Fault: an AT OR BELOW under the cruise level on a leg the cruise reaches
// before the T/D (a STAR's 11000B on a flight at FL120) was never checked: the
// descent walk only looks at legs after the T/D, so the aircraft crossed it
// level at the cruise altitude. Such a leg (or a window's top) is now the
// missed constraint the reset run builds the path down to, and the T/D comes
// before it; one at or above the cruise level is no constraint on the cruise.
TEST_F(RoutePredictions, AtOrBelowUnderTheCruiseLevelBeforeTheTdIsBuiltDownTo) {
  struct Case {
    const char* what;
    int16_t kind;
    int32_t altitude, altitudeAbove;
    bool missed;
  };
  const Case cases[] = {{"AT OR BELOW under the cruise", ALT_BELOW, 33000, 0, true},
                        {"window whose top is under the cruise", ALT_WINDOW, 33000, 20000, true},
                        {"AT OR BELOW over the cruise", ALT_BELOW, 37000, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoute(route_);
    BuildStandardRoute();
    InTheCruiseOnTheAirway();
    const RouteLeg& leg1 = *FirstLeg(route_.legs);
    m_.perfAct.cruiseAltitude = 35000;
    m_.guidance.descentTarget = DescentTarget{};
    RouteLeg& awy = Leg("AWY10");
    ConstrainAltitude(awy, c.kind, c.altitude, c.altitudeAbove);
    Run(1);
    const PerfRecord& p = m_.perfAct;
    double toAwy = GreatCircleDistance(m_.guidance.lat, m_.guidance.lon, leg1.lat, leg1.lon);
    for (const RouteLeg* l = &leg1; l != &awy; l = l->next) toAwy += l->distance;
    if (c.missed) {
      EXPECT_EQ(OwedDescentTarget(m_.guidance), &awy);
      EXPECT_TRUE(PathHasPointAt(33000));
      EXPECT_LT(p.todDistance, toAwy);
    } else {
      EXPECT_NE(OwedDescentTarget(m_.guidance), &awy);
      EXPECT_GT(p.todDistance, toAwy);
    }
  }
}

}  // namespace

namespace {

// Fault: on a hot day a heavy climb capped 220 kt to an AT OR BELOW 5000 at
// SID1 and climbing on toward a SID cap just under the cruise level (SID2)
// published its T/D before its T/C. The climb's walk passed SID1 and stopped
// before SID2 (the distance left to the cruise level was reckoned at the
// 220-kt cap SID1 had set), while its T/C, reckoned without that cap, lay
// beyond SID2; the cruise walk then started at SID2 and took its cap, passed
// under in the climb, for an AT OR BELOW the cruise flew over, and built the
// descent down to it. A cap of the climb is no descent constraint: the T/D
// comes after the T/C, toward the arrival's AT constraint.
TEST_F(RoutePredictions, ClimbCapPassedBeforeTheTcIsNoDescentTarget) {
  struct Case {
    double grossWeight;  // thousand lb
    double toCapNm;      // SID1 to SID2
    int32_t cap;         // SID2's AT OR BELOW, 1000 ft under the cruise level
  };
  const Case cases[] = {{340, 11.0, 11000}, {340, 14.0, 12000}, {380, 13.0, 11000}, {380, 16.0, 12000}};
  constexpr double kHotDayC = 30.0;  // the hottest day the flights are given
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grossWeight << " klb, SID2 " << c.toCapNm << " nm on, " << c.cap << "B");
    ClearRoute(route_);
    ReadyForTheClimb(m_, route_, kOriginLat, kOriginLon);
    m_.perfAct.grossWeight = static_cast<float>(c.grossWeight);
    m_.perfAct.zfw = static_cast<float>(c.grossWeight) - m_.perfAct.fuel;
    m_.perfAct.cruiseAltitude = c.cap + 1000;
    m_.guidance.descentTarget = DescentTarget{};
    const double fieldFt = m_.guidance.altitude;
    const double standardK = 288.15 - 0.0019812 * fieldFt;
    airData_.altitude = fieldFt;
    airData_.inversePressureRatio = 1.0 / std::pow(standardK / 288.15, 5.2558797);
    airData_.outsideAirTemperature = standardK + kHotDayC - 273.15;
    RouteBuilder b(route_, kOriginLat, kOriginLon, 270.0);
    RouteLeg& sid1 = b.Leg("SID1", 10, LEG_SID);
    ConstrainAltitude(sid1, ALT_BELOW, 5000);
    ConstrainSpeed(sid1, 220);
    ConstrainAltitude(b.Leg("SID2", c.toCapNm, LEG_SID), ALT_BELOW, c.cap);
    for (int i = 1; i <= 6; ++i) b.Leg(("AWY" + std::to_string(i)).c_str(), 40, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("STA4", 20, LEG_STAR), ALT_AT, 6000);
    ConstrainAltitude(b.Leg("RX27", 10, LEG_APPROACH), ALT_AT, 3000);
    FinishAtRunway(b, route_, "RW27L", 5, "27L");
    // An executed route, then the next run of the climb.
    Run(1);
    Run(0);
    const PerfRecord& p = m_.perfAct;
    // Along the route from the aircraft (a straight route: no turn to cut).
    const auto along = [&](const RouteLeg& to) {
      const RouteLeg* l = FirstLeg(route_.legs);
      double d = GreatCircleDistance(m_.guidance.lat, m_.guidance.lon, l->lat, l->lon);
      for (; l != nullptr && l != &to; l = l->next) d += l->distance;
      return d;
    };
    const double toSid2 = along(Leg("SID2")), toSta4 = along(Leg("STA4"));
    ASSERT_GT(p.tocDistance, toSid2);  // the climb passes SID2 under its cap
    EXPECT_NE(OwedDescentTarget(m_.guidance), &Leg("SID2"));
    EXPECT_STREQ(p.descentConstraintFix, "STA4");
    EXPECT_GT(p.todDistance, p.tocDistance);
    EXPECT_LT(p.todDistance, toSta4);
  }
}

}  // namespace
