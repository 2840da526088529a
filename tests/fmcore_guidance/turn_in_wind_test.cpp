// The way a fly-by turn is flown over the ground in the forecast wind, as the
// path measures it (and a turn back wider than a fly-by takes, flown over its
// fix, the way out round the turn and on to the next fix). Fault: the corner a turn cuts was the still-air arc's, so
// a large turn on a short leg, flown with the wind across the leg out, was
// measured a mile shorter than the aircraft flew it (generated flight 8224:
// BTG 8000 to FOXTR 2000 over the 139-degree turn at RIVRS, 15.04 nm on the
// path, 16.0 nm flown in a 51 kt north wind); the path was too steep for the
// aircraft at idle with the speedbrake, and it fell 303 ft above it.
//
// The oracle is the flight generator's own flight of the legs: LNAV's
// sequencing and steering in the stand-in aircraft's autopilot and roll, in
// the same wind, from where it passes nearest the fix before the turn to
// where it passes nearest the fix after it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/route_enums.h"
#include "common/perf/isa_airspeeds.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/state/turn_cuts.h"
#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/flown_pair.h"
#include "tests/flight_generator/sample_routes.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct TurnCase {
  double turnDeg;    // at TURN, negative to the left
  double legOutNm;   // TURN to NEXT
  int windFromDeg;   // true; the inbound course is north
  int windKt;
};

constexpr double kLegInNm = 15.0;  // INTO to TURN
constexpr double kCasKt = 240.0;
constexpr int kIntoFt = 8000, kNextFt = 3000;
// 150 ft, the crew's limit at an AT constraint, at the 450 ft/nm of the
// steepest path the aircraft holds at idle with the speedbrake.
constexpr double kToleranceNm = 150.0 / 450.0;

class TurnInWind : public VerticalGuidanceTest, public ::testing::WithParamInterface<TurnCase> {
 protected:
  TurnInWind() {
    const TurnCase& c = GetParam();
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    in.Leg("PREV", 10.0);
    in.Leg("INTO", 20.0);
    RouteLeg& turn = in.Leg("TURN", kLegInNm);
    RouteBuilder out(Route(), turn.lat, turn.lon, c.turnDeg < 0.0 ? 360.0 + c.turnDeg : c.turnDeg);
    RouteLeg& next = out.Leg("NEXT", c.legOutNm);
    RouteBuilder on(Route(), next.lat, next.lon, c.turnDeg < 0.0 ? 360.0 + c.turnDeg : c.turnDeg);
    on.Leg("FINAL", 10.0);
    on.Finish();
    // The predictions along the legs: straight down from INTO to NEXT at one speed.
    const double turnFt = kNextFt + (kIntoFt - kNextFt) * c.legOutNm / (kLegInNm + c.legOutNm);
    const struct {
      const char* name;
      double ft;
    } predicted[] = {{"PREV", 10000}, {"INTO", kIntoFt}, {"TURN", turnFt}, {"NEXT", kNextFt}, {"FINAL", 2000}};
    for (const auto& p : predicted) {
      RouteLeg& leg = LegNamed(p.name);
      leg.altitude = static_cast<int32_t>(p.ft);
      leg.speed = static_cast<float>(kCasKt);
      leg.windCount = 2;
      for (int i = 0; i < 4; ++i) leg.winds[i] = LegWind{-1000, -1, 0, -2000, 0};
      leg.winds[0] = LegWind{0, c.windKt, c.windFromDeg, -2000, 0};
      leg.winds[1] = LegWind{40000, c.windKt, c.windFromDeg, -2000, 0};
      sample_.legs.push_back({p.name, leg.lat, leg.lon, {}, flightgen::LegPart::kDescent});
    }
    RefreshTurnCuts(m_.guidance.turnCuts, Route(), &autoflight_, IsaCasToTas(kCasKt, kIntoFt), kBaseLat, kBaseLon);
  }

  // INTO to NEXT as the path measures it.
  double PathNm() {
    const TurnCuts& cuts = m_.guidance.turnCuts;
    return cuts.Flown(LegNamed("INTO")) + cuts.Flown(LegNamed("TURN"));
  }

  // INTO to NEXT as the aircraft flies it.
  double FlownNm() const {
    flightgen::FlightPlan plan;
    plan.route = &sample_;
    plan.winds = {{0, GetParam().windFromDeg, GetParam().windKt}, {45000, GetParam().windFromDeg, GetParam().windKt}};
    double nm = 0.0;
    for (const flightgen::FlownPiece& piece : flightgen::FlyPair(plan, 1, 3, kCasKt, kIntoFt, kNextFt))
      nm += piece.nm;
    return nm;
  }

  flightgen::SampleRoute sample_;
};

TEST_P(TurnInWind, PathIsTheWayFlown) {
  const double flown = FlownNm();
  ASSERT_GT(flown, 0.0);
  EXPECT_NEAR(PathNm(), flown, kToleranceNm);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnInWind,
                         ::testing::Values(TurnCase{-139.0, 6.4, 124, 50},  // the turn at RIVRS
                                           TurnCase{-139.0, 6.4, 304, 50},  // the wind the other way
                                           TurnCase{139.0, 6.4, 0, 0},     // still air
                                           TurnCase{160.0, 5.0, 90, 40},  // a turn back, flown over the fix
                                           TurnCase{-165.0, 12.0, 270, 50},  // the same across the wind
                                           TurnCase{170.0, 20.0, 180, 30},   // and along it
                                           TurnCase{150.0, 4.0, 0, 0},
                                           TurnCase{100.0, 8.0, 270, 60},
                                           TurnCase{120.0, 10.0, 0, 80},
                                           TurnCase{60.0, 15.0, 200, 80},
                                           TurnCase{90.0, 4.0, 45, 100}),
                         [](const ::testing::TestParamInfo<TurnCase>& i) {
                           const TurnCase& c = i.param;
                           return std::string(c.turnDeg < 0.0 ? "Left" : "Right") +
                                  std::to_string(static_cast<int>(std::fabs(c.turnDeg))) + "Out" +
                                  std::to_string(std::lround(c.legOutNm * 10.0)) + "Wind" +  // tenths of a nm
                                  std::to_string(c.windFromDeg) + "At" + std::to_string(c.windKt);
                         });

}  // namespace
