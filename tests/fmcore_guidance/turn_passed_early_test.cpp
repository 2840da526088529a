// Where LNAV's fly-by turn passes a fix with a speed on it. LNAV sequences the
// fix its roll-in lead ahead of the turn's tangent and turns from there, at
// the radius of the speed it comes in at; the fix is read where the turn
// comes closest to it. Fault: a slowing to the fix's speed was planned to end
// at the middle of the corner cut at the fix's own speed, 0.7 nm after the
// closest approach of a 139-degree turn flown at 235 kt (generated flights
// 617, 991), and the aircraft passed RIVRS 220 KT at 225-226 kt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

struct TurnCase {
  double turnDeg;
  float speedInKt;  // the speed flown into the turn (the leg before's)
};

constexpr double kFixAltitudeFt = 6000.0;
constexpr float kFixSpeedKt = 220.0f;
constexpr double kLegNm = 20.0;
// LNAV's roll-in lead ahead of the tangent, and its bank limit in AUTO.
constexpr double kLeadNm = 0.6;
constexpr double kBankDeg = 25.0;

class TurnPassedEarly : public VerticalGuidanceTest, public ::testing::WithParamInterface<TurnCase> {
 protected:
  TurnPassedEarly() {
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& into = in.Leg("INTO", kDescAt);
    into.speed = GetParam().speedInKt;
    into.altitude = static_cast<int32_t>(kFixAltitudeFt) + 2000;
    RouteLeg& turn = in.Leg("TURN", kLegNm);
    ConstrainSpeed(turn, kFixSpeedKt);
    turn.altitude = static_cast<int32_t>(kFixAltitudeFt);
    RouteBuilder out(Route(), turn.lat, turn.lon, GetParam().turnDeg);
    ConstrainAltitude(out.Leg("FINAL", kLegNm, LEG_STAR), ALT_AT, 3000);
    out.Finish();
    RefreshTurnCuts(m_.guidance.turnCuts, Route(), &autoflight_, 250.0, kBaseLat, kBaseLon);
  }

  static double Radius(double cas) {
    const double v = IsaCasToTas(cas, kFixAltitudeFt) * 1.6878;
    return v * v / (std::tan(geo::kFullPiAngles.ToRadians(kBankDeg)) * 32.2) / 6080.0;
  }
};

// The oracle flies the turn on a plane: inbound along +x to the fix at the
// origin, sequenced `start` before it, an arc at the radius of the speed it
// comes in at (the faster of the leg before's and the fix's), stepped until
// the distance to the fix stops falling. The fix's place on the path is half
// the corner cut at the fix's own speed before it. What the path measures from
// the sequencing point to that place, less what is flown to the closest
// approach, is how far before its place the turn passes the fix.
TEST_P(TurnPassedEarly, IsWhereTheFlownTurnComesClosest) {
  const double a = geo::kFullPiAngles.ToRadians(GetParam().turnDeg);
  const double r = Radius(std::max(GetParam().speedInKt, kFixSpeedKt));
  const double start = r * std::tan(a / 2.0) + kLeadNm;
  double flown = 0.0, closest = 2.0 * start;
  for (double arc = 0.0; arc <= r * a; arc += 0.001) {
    const double x = -start + r * std::sin(arc / r), y = r * (1.0 - std::cos(arc / r));
    const double d = std::hypot(x, y);
    if (d >= closest) break;
    closest = d;
    flown = arc;
  }
  const double rFix = Radius(kFixSpeedKt);
  const double half = rFix * (std::tan(a / 2.0) - a / 2.0);
  const double expected = std::max((start - half) - flown, 0.0);
  const RouteLeg& turn = LegNamed("TURN");
  // The legs on the sphere against the oracle's plane, and its 0.001 nm steps.
  EXPECT_NEAR(m_.guidance.turnCuts.HalfAt(&turn), half, 0.05);
  EXPECT_NEAR(m_.guidance.turnCuts.PassedEarlyAt(&turn), expected, 0.05);
  EXPECT_GT(m_.guidance.turnCuts.PassedEarlyAt(&turn), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnPassedEarly,
                         ::testing::Values(TurnCase{139.0, 220.0f}, TurnCase{139.0, 240.0f}, TurnCase{139.0, 280.0f},
                                           TurnCase{100.0, 240.0f}, TurnCase{60.0, 250.0f}));

}  // namespace
