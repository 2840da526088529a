// VNAV's distance to go along the path LNAV flies: a 140-degree fly-by turn at
// TURN onto the 6.4 nm leg to FINAL (AT 5000 ft, the end of descent) cuts the
// corner, so the path position, and the deviation read from it, come from the
// distance along the arc, not from fix to fix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

constexpr double kTurnDeg = 140.0;
constexpr double kFinalLegNm = 6.4;

class VnavTurnDistance : public VerticalGuidanceTest {
 protected:
  VnavTurnDistance() {
    Descending(2000);
    StraightPath();
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& turn = in.Leg("TURN", kDescAt);
    turn.speed = 250.0f;  // predicted at the fix
    turn.altitude = 6000;
    RouteBuilder out(Route(), turn.lat, turn.lon, kTurnDeg);
    ConstrainAltitude(out.Leg("FINAL", kFinalLegNm, LEG_STAR), ALT_AT, 5000);
    out.Finish();
    std::strcpy(m_.perfAct.endOfDescentFix, "FINAL");
    std::strcpy(m_.perfAct.descentConstraintFix, "FINAL");
  }

  // The distance flown from `before` nm ahead of TURN to FINAL: the straight
  // line to where the turn begins, the arc (at 25 degrees of bank, its tangent
  // no longer than the leg it rolls out on) and the line after it.
  static double FlownToFinal(double before) {
    const double tas = IsaCasToTas(250.0, 6000.0) * 1.6878;
    const double radius = tas * tas / (std::tan(geo::DegreesToRadians(25.0)) * 32.2) / 6080.0;
    const double half = std::tan(kTurnDeg / 2.0 * geo::kPi / 180.0);
    const double tangent = std::min(radius * half, kFinalLegNm);
    const double arc = tangent / half * kTurnDeg * geo::kPi / 180.0;
    return (before - tangent) + arc + (kFinalLegNm - tangent);
  }
};

// Fault: fix to fix the path position lay 7 nm behind the aircraft's, so VNAV
// kept it high before a large turn and it crossed the constraint after the
// turn above its altitude. Measured along the turn the aircraft on the path
// reads no deviation.
TEST_F(VnavTurnDistance, PathPositionBeforeALargeTurnCountsTheArc) {
  for (const double before : {20.0, 10.0}) {
    SCOPED_TRACE(before);
    const double onPath = PathAltitude(FlownToFinal(before));
    Step(kDescAt - before, onPath);
    // 0.1 nm of path at 304 ft/nm: the sphere against the oracle's plane.
    EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);
  }
}

// The path's points stand at the fixes: ahead of an AT constraint the corners
// after it are not counted yet, so the aircraft meets that constraint's
// altitude at its fix.
TEST_F(VnavTurnDistance, AtConstraintBeforeTheTurnKeepsItsPlace) {
  ConstrainAltitude(LegNamed("TURN"), ALT_AT, 8000);
  const double before = 10.0;
  Step(kDescAt - before, PathAltitude(before + kFinalLegNm));
  EXPECT_NEAR(systems_.verticalDeviation, 0.0, 30.0);  // as above
}

}  // namespace
