// A speed constraint ahead while an offset is flown: the fix is passed abeam
// on the offset, the offset's width away, so the slowing for it is measured
// along the offset to that point, as on the route it is measured to the fix.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/route/lateral_offset.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavOffsetSpeed : public VerticalGuidanceTest {
 protected:
  static constexpr double kFixAt = 30.0;   // FIX, 250 kt, this far north of the base point
  static constexpr double kTurnDeg = 60.0;  // the route turns right at FIX
  static constexpr double kFixKt = 250.0, kFastKt = 300.0;
  // The autothrottle's few seconds to idle and the turn at the fix (the
  // guidance's own margin, as the route's slowing has it).
  static constexpr double kMarginNm = 1.5;

  // FIX, then NEXT and the arrival's DESC after the turn; the offset computed
  // by the FMC's own routine from the base point.
  RouteLeg& OffsetRoute(int32_t offsetNm) {
    PerfRecord& p = m_.perfAct;
    p.cruiseEcon = p.cruiseLrc = p.climbEcon = 0;
    p.cruiseSpeed = static_cast<float>(kFastKt);
    p.climbCas = static_cast<int32_t>(kFastKt);
    p.todDistance = 100.0f;
    ResetRoute();
    RouteBuilder in(Route(), kBaseLat, kBaseLon, 0.0);
    RouteLeg& fix = in.Leg("FIX", kFixAt);
    ConstrainSpeed(fix, static_cast<float>(kFixKt));
    RouteBuilder out(Route(), fix.lat, fix.lon, kTurnDeg);
    out.Leg("NEXT", 30.0);
    ConstrainAltitude(out.Leg("DESC", 100.0, LEG_STAR), ALT_AT, 5000);
    out.Finish();
    std::strcpy(Route().destination, "KDST");
    Route().fromLat = kBaseLat;
    Route().fromLon = kBaseLon;
    Route().offset = offsetNm;
    ComputeOffsetPath(Route(), nullptr, kBaseLat, kBaseLon, 0.0f);
    return fix;
  }
  // How far before FIX the turn there begins at FIX's speed at 15,000 ft: its
  // tangent R tan(A/2), R = V^2 / (g tan 25 deg) on the fixture's standard day.
  static double TurnTangentNm() {
    constexpr double kAltitude = 15000.0;
    const double delta = PressureRatio(kAltitude), theta = 1.0 - 6.8756e-6 * kAltitude;
    const double feetPerSecond = CasToTas(kFixKt, delta, theta) * 6076.12 / 3600.0;
    const double radius = feetPerSecond * feetPerSecond / (32.174 * std::tan(25.0 * std::numbers::pi / 180.0)) / 6076.12;
    return radius * std::tan(kTurnDeg * std::numbers::pi / 360.0);
  }
  // LNAV rolls into a turn a little ahead of its tangent: a step this far
  // before where the slow-down is reckoned to begin lies clear of it.
  static constexpr double kClearOfRollInNm = 1.0;

  // On the offset, `before` nm short of abeam FIX (its offset point); returns
  // the distance from there to the fix itself.
  double StepOnOffset(const RouteLeg& fix, double before, double altitude) {
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(fix.offsetLat, fix.offsetLon, before, 180.0, lat, lon);
    StepAt(lat, lon, altitude, kFastKt);
    return GreatCircleDistance(lat, lon, fix.lat, fix.lon);
  }
};

// Fault: the slowing was measured to the fix itself, which on an offset never
// comes nearer than the offset's width: with 9 nm the cruise flew on at 304 kt
// abeam a 250 kt fix, the slowing never begun. Level in the cruise, the fix's
// speed is taken where the level slow-down at idle to it (with its margin)
// begins, counted to abeam the fix on the offset and ended where the turn
// there begins (R tan(A/2) before the fix); climbing to the cruise
// level, the climb is held to the speed its level slow-down past the top of
// climb allows, the fix's own with no room left. Both sides of the route:
// outside the turn and inside it.
TEST_F(VnavOffsetSpeed, SpeedConstraintAheadMeasuredToAbeamTheFixOnTheOffset) {
  for (const int32_t offset : {9, -9}) {
    SCOPED_TRACE(testing::Message() << "offset " << offset);
    const RouteLeg& fix = OffsetRoute(offset);
    ASSERT_LT(fix.offsetLat, 100.0) << "the offset reaches FIX";

    // The cruise, level at 15,000 ft.
    m_.fmcState.vnavPhase = VNAV_CRUISE;
    systems_.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
    // The slow-down ends where the turn at FIX begins.
    const double turn = TurnTangentNm();
    const double level = DecelerationDistance(m_.perfAct.grossWeight, 15000.0, kFastKt, kFixKt, 0.0, &systems_);
    StepOnOffset(fix, turn + level + kMarginNm + kClearOfRollInNm, 15000.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFastKt)) << "cruise: before the slow-down";
    const double toFix = StepOnOffset(fix, turn + level + kMarginNm - 0.3, 15000.0);
    ASSERT_GT(toFix, turn + level + kMarginNm + 1.0) << "the fix itself must lie beyond the slow-down";
    EXPECT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFixKt)) << "cruise: within the slow-down";
    EXPECT_EQ(systems_.commandedSpeed, static_cast<int32_t>(kFixKt));

    // The climb, 1,000 ft under the cruise level: FIX lies past the top of climb.
    m_.fmcState.vnavPhase = VNAV_CLIMB;
    constexpr double kClimbing = 14000.0, kGroundSpeed = 300.0;
    AirDataAt(kClimbing, kFastKt);
    double climb = 0.0, time = 0.0, fuel = 0.0;
    IntegrateClimb(m_.perfAct, m_.perfAct.grossWeight, kClimbing, m_.perfAct.cruiseAltitude, &climb, &time, &fuel,
                   &systems_, FindNamed("FIX"), &Route());
    const double levelOff = kGroundSpeed * 10.0 / 3600.0;  // the autopilot's rounding into the level
    const double noRoom = climb + levelOff + kMarginNm - 0.5;
    const double toFixClimbing = StepOnOffset(fix, noRoom, kClimbing);
    ASSERT_GT(toFixClimbing, climb + levelOff + kMarginNm + 2.0) << "the fix itself must leave room to slow";
    EXPECT_EQ(m_.fmcState.vnavPhase, VNAV_CLIMB);
    EXPECT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFixKt)) << "climb: no room left to slow level";
    StepOnOffset(fix, climb + levelOff + kMarginNm + level + turn + kClearOfRollInNm, kClimbing);
    EXPECT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFastKt)) << "climb: room for the whole slow-down";
  }
}

// Fault: the crew ended a 9 nm offset a mile or two short of a 250 kt fix's
// abeam, the slowing under way: measured to the fix itself, 9 nm off, the
// slowing stopped and the fix came abeam at 292 kt as the aircraft turned back
// to the route. With the offset ended short of it, the fix is still passed
// abeam across the route's line through it (the bisector of its turn): the
// distance is measured to that line, and past it, the fix still leg 1 while
// the aircraft turns back to it, the fix's speed holds.
TEST_F(VnavOffsetSpeed, OffsetEndedShortOfTheFixHoldsItsSpeedToAbeam) {
  const RouteLeg& fix = OffsetRoute(9);
  m_.fmcState.vnavPhase = VNAV_CRUISE;
  systems_.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
  const double level = DecelerationDistance(m_.perfAct.grossWeight, 15000.0, kFastKt, kFixKt, 0.0, &systems_);
  StepOnOffset(fix, level + kMarginNm - 0.3, 15000.0);
  ASSERT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFixKt)) << "slowing on the offset";
  Route().offset = 0;
  const double bisector = kTurnDeg / 2.0;
  struct Case {
    const char* where;
    double along;  // nm along the route's course through FIX from its abeam line, 9 nm off the route
  };
  for (const Case& c : {Case{"short of the abeam line", -1.0}, Case{"past it, turning back", 1.0}}) {
    SCOPED_TRACE(c.where);
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(fix.offsetLat, fix.offsetLon, std::fabs(c.along), c.along < 0.0 ? bisector + 180.0 : bisector,
                       lat, lon);
    ASSERT_GT(GreatCircleDistance(lat, lon, fix.lat, fix.lon), level + kMarginNm + 1.0)
        << "the fix itself must lie beyond the slow-down";
    StepAt(lat, lon, 15000.0, kFastKt - 20.0);
    EXPECT_EQ(systems_.vnavTargetSpeed, static_cast<int32_t>(kFixKt));
    EXPECT_EQ(systems_.commandedSpeed, static_cast<int32_t>(kFixKt));
  }
}

}  // namespace
