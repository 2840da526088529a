// Route predictions as the aircraft flies them: each stretch in the wind of
// its own course, the climb in the temperature the air data measure and along
// the turns, and a descent path that no speed constraint before the T/D slows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "fmcore/nav/geodesy.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

constexpr double kStartLat = 50.0, kStartLon = 8.0;
constexpr int32_t kFlownCruiseFt = 35000;
constexpr double kStretchWindKt = 100.0;

class FlownPredictions : public GuidanceTest {
 protected:
  FlownPredictions() { ReadyForTheClimb(m_, route_, kStartLat, kStartLon); }
  ~FlownPredictions() override { ClearRoute(route_); }

  RouteLeg& Leg(const char* name) {
    for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next)
      if (std::strcmp(l->name, name) == 0) return *l;
    ADD_FAILURE() << name;
    return *route_.legs;
  }
  void Run(int32_t reset) {
    RunPublished(m_, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m_, &route_, reset, out); });
  }
  // Ground speed over the stretch from leg `from` to the next leg, from the
  // predicted times at both ends.
  double StretchGroundSpeed(const char* from, const char* to) {
    const RouteLeg& a = Leg(from);
    return a.distance / (Leg(to).predictedTime - a.predictedTime);
  }
  // Cruising at FL350 toward A1 40 nm west, A2 60 nm on, the last fix before
  // the T/D, and A3 (AT 6000) 160 nm on, the runway 20 nm after it.
  RouteLeg& CruiseWestToA3() {
    RouteBuilder b(route_, kStartLat, kStartLon, 270.0);
    b.Leg("A1", 40, LEG_AIRWAY);
    RouteLeg& a2 = b.Leg("A2", 60, LEG_AIRWAY);
    ConstrainAltitude(b.Leg("A3", 160, LEG_STAR), ALT_AT, 6000);
    FinishAtRunway(b, route_, "RW27", 20, "27");
    m_.fmcState.vnavPhase = VNAV_CRUISE;
    m_.guidance.altitude = kFlownCruiseFt;
    return a2;
  }
  // The predicted ground speeds of that route: into A1 from the present
  // position, into A2 from A1 and on from A2 to the T/D.
  struct AroundA2 {
    bool tdAfterA2 = false;  // the T/D lies at least 20 nm after A2
    double intoA1 = 0.0, intoA2 = 0.0, onToTd = 0.0;
  };
  AroundA2 GroundSpeedsAroundA2() {
    const PerfRecord& p = m_.perfAct;
    const RouteLeg& a1 = Leg("A1");
    const RouteLeg& a2 = Leg("A2");
    const double toA2 = 40.0 + a1.distance;
    AroundA2 s;
    s.tdAfterA2 = p.todDistance > toA2 + 20.0;
    s.intoA1 = 40.0 / (a1.predictedTime - m_.fmcState.utcHours);
    s.intoA2 = a1.distance / (a2.predictedTime - a1.predictedTime);
    s.onToTd = (p.todDistance - toA2) / (p.todTime - a2.predictedTime);
    return s;
  }
  // The wind at the cruise level on every leg.
  void WindOnEveryLeg(int32_t fromDirection) {
    for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) {
      l->winds[0] = LegWind{kFlownCruiseFt, static_cast<int32_t>(kStretchWindKt), fromDirection, -2000, 0};
      l->windCount = 1;
    }
  }
  // Air data as acsys publishes them at an altitude on a day `deviationC`
  // warmer than the standard atmosphere.
  void AirDataAt(double altitudeFt, double deviationC) {
    const double standardK = 288.15 - 0.0019812 * altitudeFt;
    airData_.altitude = altitudeFt;
    airData_.inversePressureRatio = 1.0 / std::pow(standardK / 288.15, 5.2558797);
    airData_.outsideAirTemperature = standardK + deviationC - 273.15;
  }

  RouteRecord route_{};
};

// A cruise that turns north at W3: west-bound stretches W1-W2-W3, north-bound
// N1-N2 after it, the descent far to the north. Each stretch is flown in the
// wind of its own course: a leg's course runs on to the next leg, so the
// stretch to W3 is west-bound even though W3's course is north.
TEST_F(FlownPredictions, EachStretchIsTimedInTheWindOfItsOwnCourse) {
  struct Case {
    int32_t windFrom;
    const char *headFrom, *headTo, *crossFrom, *crossTo;
  };
  // A north wind heads the north-bound stretch W3-N1 and crosses W2-W3; a west
  // wind heads W2-W3 and crosses W3-N1.
  const Case cases[] = {{360, "W3", "N1", "W2", "W3"}, {270, "W2", "W3", "W3", "N1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windFrom);
    ClearRoute(route_);
    {
      RouteBuilder west(route_, kStartLat, kStartLon, 270.0);
      west.Leg("W1", 40, LEG_AIRWAY);
      west.Leg("W2", 60, LEG_AIRWAY);
      west.Leg("W3", 60, LEG_AIRWAY);
    }
    const RouteLeg& w3 = Leg("W3");
    RouteBuilder north(route_, w3.lat, w3.lon, 0.0);
    north.Leg("N1", 60, LEG_AIRWAY);
    north.Leg("N2", 60, LEG_AIRWAY);
    north.Leg("N3", 250, LEG_AIRWAY);
    FinishAtRunway(north, route_, "RW36", 40, "36");
    WindOnEveryLeg(c.windFrom);
    m_.fmcState.vnavPhase = VNAV_CRUISE;
    m_.guidance.altitude = kFlownCruiseFt;
    Run(1);
    // The wind triangle: a crosswind w leaves sqrt(tas^2 - w^2) along the
    // track, a headwind tas - w. Times are floats of hours (a few ms over a
    // stretch of minutes): within 2 kt.
    const double cross = StretchGroundSpeed(c.crossFrom, c.crossTo);
    const double tas = std::sqrt(cross * cross + kStretchWindKt * kStretchWindKt);
    EXPECT_GT(tas, 400.0);
    EXPECT_NEAR(StretchGroundSpeed(c.headFrom, c.headTo), tas - kStretchWindKt, 2.0);
  }
}

// The cruise goes on at one speed past a fix with a speed constraint of its
// own (one for the climb): A2's 220 kt, the last fix before the T/D, does not
// slow the stretch from it to the T/D, whose time every descending fix's
// predicted time follows. Timed at 220 kt, the T/D came minutes late.
TEST_F(FlownPredictions, CruisePastASpeedConstrainedFixKeepsTheCruiseSpeed) {
  ConstrainSpeed(CruiseWestToA3(), 220);
  Run(1);
  const AroundA2 gs = GroundSpeedsAroundA2();
  ASSERT_TRUE(gs.tdAfterA2) << "the T/D lies after A2";
  // No wind, one cruise level; the ECON Mach drifts by thousandths as fuel
  // burns, and times are floats of hours: within 3 kt.
  EXPECT_NEAR(gs.onToTd, gs.intoA2, 3.0);
}

// The climb predictions fly in the temperature the air data measure: a warm
// day's thinner air and hotter engines climb more slowly, so the T/C lies
// farther and later; a standard day is the standard atmosphere exactly, as are
// air data not yet published.
TEST_F(FlownPredictions, ClimbIsPredictedInTheMeasuredTemperature) {
  RouteBuilder b(route_, kStartLat, kStartLon, 270.0);
  for (int i = 1; i <= 8; ++i) b.Leg(("AW" + std::to_string(i)).c_str(), 40, LEG_AIRWAY);
  FinishAtRunway(b, route_, "RW27", 60, "27");
  auto toc = [&](bool published, double deviationC) {
    airData_ = AirDataRecord{};
    if (published) AirDataAt(400.0, deviationC);
    Run(1);
    return m_.perfAct.tocDistance;
  };
  const float unpublished = toc(false, 0.0);
  const float standard = toc(true, 0.0);
  const float cold = toc(true, -20.0);
  const float hot = toc(true, 20.0);
  EXPECT_EQ(standard, unpublished);
  EXPECT_LT(cold, standard);
  EXPECT_GT(hot, standard);
}

// The T/C and the T/D measured alike, along the turns: climbing north, a
// 140-degree turn at TURN onto the long leg to FIN (AT 3000) where both lie.
// The cruise between the two symbols on the map is as long as the distances
// PROGRESS shows to them say. Fix to fix, the T/C lay as far short of where
// the aircraft levels off as the turn cuts off the corner.
TEST_F(FlownPredictions, TopOfClimbAndTopOfDescentAreMeasuredAlike) {
  RouteBuilder in(route_, kStartLat, kStartLon, 0.0);
  in.Leg("N1", 4, LEG_SID);
  RouteLeg& turn = in.Leg("TURN", 4, LEG_SID);
  RouteBuilder out(route_, turn.lat, turn.lon, 140.0);
  ConstrainAltitude(out.Leg("FIN", 200, LEG_STAR), ALT_AT, 3000);
  FinishAtRunway(out, route_, "RW14", 6, "14");
  m_.perfAct.cruiseAltitude = 15000;
  m_.guidance.trueAirspeed = 250.0f;
  Run(1);
  Run(1);  // with the speeds the first run predicted at the turn
  const PerfRecord& p = m_.perfAct;
  ASSERT_GT(p.tocDistance, 12.0f) << "the T/C lies after the turn";
  ASSERT_GT(p.todDistance, p.tocDistance + 20.0f);
  // Both on the one great circle from TURN to FIN; distances kept as floats.
  EXPECT_NEAR(GreatCircleDistance(p.tocLat, p.tocLon, p.tdLat, p.tdLon), p.todDistance - p.tocDistance, 0.05);
}

// Cruising at 15000 ft (below the crossover: CAS all the way): EARLY, with a
// 220-kt constraint, 5 nm ahead; MID 10 nm after it; the descent to END (AT
// 6000) 40 nm after MID, its top between MID and END. EARLY is passed before
// the T/D: its constraint does not slow the descent path, while it lies ahead
// nor once it is passed (the FROM leg). Counted while it lay within the idle
// profile's length, it moved the T/D by miles as the legs before the T/D were
// sequenced and it left the reach of the path.
TEST_F(FlownPredictions, SpeedConstraintBeforeTheTdDoesNotSlowThePath) {
  constexpr int32_t kLowCruiseFt = 15000;
  RouteBuilder b(route_, kStartLat, kStartLon, 270.0);
  RouteLeg& early = b.Leg("EARLY", 5, LEG_STAR);
  ConstrainSpeed(early, 220);
  b.Leg("MID", 10, LEG_STAR);
  ConstrainAltitude(b.Leg("END", 40, LEG_STAR), ALT_AT, 6000);
  FinishAtRunway(b, route_, "RW27", 20, "27");
  m_.fmcState.vnavPhase = VNAV_CRUISE;
  m_.guidance.altitude = kLowCruiseFt;
  m_.perfAct.cruiseAltitude = kLowCruiseFt;
  m_.perfAct.descentCas = 300;
  Run(1);
  const PerfRecord& p = m_.perfAct;
  ASSERT_GT(p.todDistance, 16.0f) << "the T/D lies after MID";
  EXPECT_GT(path_.speed[1], 220.0f) << "ahead";
  const double tdLat = p.tdLat, tdLon = p.tdLon;

  // EARLY passed: the route's FROM leg now; the aircraft 1 nm beyond it.
  route_.fromLeg = early;
  route_.fromLeg.next = route_.fromLeg.prev = nullptr;
  route_.fromLat = early.lat;
  route_.fromLon = early.lon;
  m_.guidance.lat = early.lat;
  m_.guidance.lon = early.lon - 1.0 / (60.0 * std::cos(early.lat * 3.141592653589793 / 180.0));
  DeleteLeg(route_, 1);
  Run(1);
  EXPECT_GT(path_.speed[1], 220.0f) << "passed";
  // The same T/D, to a few hundredths of a mile.
  EXPECT_LT(GreatCircleDistance(tdLat, tdLon, p.tdLat, p.tdLon), 0.05);
}


// A fix whose altitude constraint the cruise passes is met at the cruise
// level: the stretch into it and the stretch on from it to the T/D are timed
// in the wind, at the ECON Mach and with the fuel flow of that level, as the
// stretch before them. The wind turns with the height (100 kt at each entry):
// ahead at 10000 ft, behind at the cruise level, ahead again at 41000 ft.
// Fault: both stretches were read at the constraint's altitude; a flight with
// an AT OR ABOVE 10000 under FL170 was timed some 25 % slow over the leg after
// its fix, and every fix after it came minutes before its predicted time.
TEST_F(FlownPredictions, AFixWhoseConstraintTheCruisePassesIsFlownAtTheCruiseLevel) {
  struct Case {
    const char* what;
    int16_t kind;
    int32_t altitude, altitudeAbove;
  };
  const Case cases[] = {{"AT OR ABOVE under the cruise level", ALT_ABOVE, 10000, 0},
                        {"AT OR BELOW over it", ALT_BELOW, 39000, 0},
                        {"a window around it", ALT_WINDOW, 39000, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRoute(route_);
    RouteLeg& a2 = CruiseWestToA3();
    ConstrainAltitude(a2, c.kind, c.altitude, c.altitudeAbove);
    for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) {
      l->winds[0] = LegWind{10000, static_cast<int32_t>(kStretchWindKt), 270, -2000, 0};
      l->winds[1] = LegWind{kFlownCruiseFt, static_cast<int32_t>(kStretchWindKt), 90, -2000, 0};
      l->winds[2] = LegWind{41000, static_cast<int32_t>(kStretchWindKt), 270, -2000, 0};
      l->windCount = 3;
    }
    Run(1);
    const AroundA2 gs = GroundSpeedsAroundA2();
    ASSERT_TRUE(gs.tdAfterA2) << "the T/D lies after A2";
    EXPECT_GT(gs.intoA1, 500.0) << "the tailwind of the cruise level";
    // One level and one wind; the ECON Mach drifts by thousandths as fuel
    // burns, and times are floats of hours: within 3 kt.
    EXPECT_NEAR(gs.intoA2, gs.intoA1, 3.0);
    EXPECT_NEAR(gs.onToTd, gs.intoA1, 3.0);
  }
}

// A fix with an altitude constraint of its own passed in a level segment of
// the climb (C4's AT OR ABOVE 3000 passed level at 10000 ft, the altitude of
// LVL's AT further on) is flown at that level: at the climb speed for it, and
// timed as the level stretch after it. Fault: it was timed at the true
// airspeed of its constraint's altitude.
TEST_F(FlownPredictions, AClimbFixPassedInALevelSegmentIsFlownAtTheLevel) {
  RouteWithALevelSegment(route_, kStartLat, kStartLon);
  RouteLeg& c4 = Leg("C4");
  ConstrainAltitude(c4, ALT_ABOVE, 3000);
  Run(1);
  const RouteLeg& c3 = Leg("C3");
  const RouteLeg& lvl = Leg("LVL");
  ASSERT_EQ(c3.altitude, 10000) << "C3 to LVL is flown level";
  EXPECT_FLOAT_EQ(c4.speed, static_cast<float>(ClimbTargetSpeed(m_.perfAct, 10000, &route_.originRunway)));
  const double intoC4Gs = c3.distance / (c4.predictedTime - c3.predictedTime);
  const double afterC4Gs = c4.distance / (lvl.predictedTime - c4.predictedTime);
  // The same speed at the same level, no wind; times are floats of hours: within 1 kt.
  EXPECT_NEAR(intoC4Gs, afterC4Gs, 1.0);
}

}  // namespace
