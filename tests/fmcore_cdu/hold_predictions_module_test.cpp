// Predicted times around a hold in the running module on SEAPDX1 (PERF INIT
// 300.0, CI 100, FL150): the fix after a hold is due after the hold's fix by
// the time to fly there (as the predictions gave it before the hold), wherever
// the pattern has the aircraft. Holds at the present position in the climb at
// 12000 ft, in the cruise at FL150 and in the descent; a hold at SEA before it
// is reached and while it is flown. What the pilot reads: the ETA cells of
// PROGRESS and RTE DATA, and the legs' predictions.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/nav_database_arrays.h"
#include "vnav_module_fixture.h"

namespace hold_predictions_module_test {

// The FMC's sphere: radius 3438 nm, so lengths are in nm.
const GeographicLib::Geodesic& Sphere() {
  static const GeographicLib::Geodesic sphere(3438.0, 0.0);
  return sphere;
}

constexpr double kFeetPerMetre = 1.0 / 0.3048;
// The ETA cells show whole minutes: two shown times differ by the time
// between them to within a minute.
constexpr double kShownMinute = 1.0;
// The leg's time as the predictions gave it before the hold, read up to one
// run (10 s) late, within half the minute the pilot reads it to.
constexpr double kLegTimeMinutes = 0.5;
// One prediction run after each move: they run every 10 s.
constexpr uint64_t kPredictionRunMs = 10500;

struct Fix {
  double lat = 0.0, lon = 0.0;
};

// Minutes of the day of an ETA cell "hhmm z".
int ShownMinutes(const std::string& cell) {
  const int hhmm = std::stoi(cell.substr(0, 4));
  return hhmm / 100 * 60 + hhmm % 100;
}

class HoldPredictionsModuleTest : public VnavModuleTest {
 protected:
  HoldPathRecord& Pattern() { return *cdu.State().holdPath; }
  double legMinutes_ = 0.0;  // the leg on from the hold's fix, as flown without the hold

  // Airborne at `altitude` ft, LNAV and VNAV engaged, the MCP at that
  // altitude, 280 kt true in calm air.
  void Airborne(int altitude) {
    cdu.SetToken(simtoken::kOnGround, 0);
    cdu.SetToken(simtoken::kAltitudeFt, altitude);
    cdu.SetToken(simtoken::kAltitudeM, altitude / kFeetPerMetre);
    cdu.SetToken(simtoken::kMagneticVariation, 0);
    Autoflight().rollMode = ROLL_MODE_LNAV;
    Autoflight().pitchMode = PITCH_MODE_VNAV;
    Autoflight().autothrottleMode = AT_MODE_VNAV;
    Autoflight().selectedAltitude = altitude;
    Autoflight().radioAltitude = altitude;
    cdu.AirData().trueAirspeed = 280.0;
    // A VOR received: the FMC position is the radio position, the aircraft's.
    Systems().nearbyNavaids[0].kind = NAVAID_KIND_VOR;
  }
  // The aircraft `nm` from a point along a true course, heading `heading`;
  // then a prediction run.
  void FlyAt(const Fix& from, double nm, double course, double heading) {
    Fix at = from;
    if (nm > 0.0) Sphere().Direct(from.lat, from.lon, course, nm, at.lat, at.lon);
    cdu.SetPosition(at.lat, at.lon);
    cdu.SetToken(simtoken::kTrueHeading, heading);
    cdu.SetToken(simtoken::kMagneticHeading, heading);
    cdu.AdvanceMs(kPredictionRunMs);
  }
  Fix At(const std::string& name) {
    const RouteLeg* leg = Leg(name);
    EXPECT_NE(leg, nullptr) << name;
    return leg != nullptr ? Fix{leg->lat, leg->lon} : Fix{};
  }
  double Course(const Fix& a, const Fix& b) {
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    Sphere().Inverse(a.lat, a.lon, b.lat, b.lon, s, azi1, azi2);
    return azi1;
  }

  // Minutes from the present position to leg 1 as the predictions give them
  // before a hold is made here: the time to fly on from the hold's fix.
  double MinutesToLeg1() {
    cdu.AdvanceMs(kPredictionRunMs);
    return (FirstRouteLeg(Rte1())->predictedTime - cdu.State().utcHours) * 60.0;
  }

  // The fix after the hold (leg `n` + 1) is due the leg's flying time after
  // the hold's fix (legMinutes_): in the legs' predictions, and as RTE DATA and
  // (for a hold at leg 1) PROGRESS show them.
  void ExpectDueAfterTheHold(int n, const std::string& where) {
    const RouteLeg* hold = FirstRouteLeg(Rte1());
    for (int i = 1; i < n && hold != nullptr; ++i) hold = hold->next;
    ASSERT_NE(hold, nullptr) << where;
    ASSERT_EQ(hold->isHold, 1) << where;
    ASSERT_NE(hold->next, nullptr) << where;
    ASSERT_GT(legMinutes_, 2.0) << where;
    const double gap = (hold->next->predictedTime - hold->predictedTime) * 60.0;
    EXPECT_NEAR(gap, legMinutes_, kLegTimeMinutes) << where;

    cdu.Press("LEGS");
    cdu.Press("6R");
    ASSERT_NE(cdu.Row(0).find("DATA"), std::string::npos) << cdu.Screen();
    const int row = 2 * n;
    const int shown = ShownMinutes(cdu.Cell(row + 2, 0)) - ShownMinutes(cdu.Cell(row, 0));
    EXPECT_NEAR(shown, gap, kShownMinute) << where << "\n" << cdu.Screen();
    if (n != 1) return;
    cdu.Press("PROG");
    const int progress = ShownMinutes(cdu.Cell(4, 3)) - ShownMinutes(cdu.Cell(2, 3));
    EXPECT_NEAR(progress, gap, kShownMinute) << where << "\n" << cdu.Screen();
  }

  // The hold, leg 1 and set up as a direct entry at its fix, flown round its
  // pattern: past the fix in the turn, at P1 and down the outbound leg, each
  // place farther from the fix along the pattern than straight.
  void RoundThePattern(double inbound, const std::string& fixName) {
    ASSERT_EQ(FirstRouteLeg(Rte1())->isHold, 1) << cdu.Screen();
    ASSERT_EQ(Pattern().state, HOLD_STATE_PATTERN);
    const Fix fix{FirstRouteLeg(Rte1())->lat, FirstRouteLeg(Rte1())->lon};
    const Fix p1{Pattern().pointLat[1], Pattern().pointLon[1]};
    const Fix p2{Pattern().pointLat[2], Pattern().pointLon[2]};
    FlyAt(fix, 1.0, inbound, inbound + 45.0);
    ExpectDueAfterTheHold(1, "in the turn after " + fixName);
    FlyAt(p1, 0.0, 0.0, Course(p1, p2));
    ExpectDueAfterTheHold(1, "at P1 of " + fixName);
    FlyAt(p1, 2.0, Course(p1, p2), Course(p1, p2));
    ExpectDueAfterTheHold(1, "outbound from " + fixName);
  }

  // A hold at the present position, the aircraft on `inbound`; then round it.
  void HoldHere(double inbound) {
    legMinutes_ = MinutesToLeg1();
    cdu.Press("HOLD");
    cdu.Press("6R");
    cdu.Press("EXEC");
    cdu.AdvanceMs(kPredictionRunMs);
    ExpectDueAfterTheHold(1, "at the PPOS fix");
    RoundThePattern(inbound, "PPOS");
  }

  // On the track toward SEA 20 nm before it, a hold at the present position.
  void PresentPositionHoldBeforeSea(int altitude) {
    Airborne(altitude);
    const Fix sea = At("SEA");
    const double inbound = 160.0;
    FlyAt(sea, 20.0, inbound + 180.0, inbound);
    HoldHere(inbound);
  }
};

TEST_F(HoldPredictionsModuleTest, PresentPositionHoldInTheClimbAt12000Ft) {
  PresentPositionHoldBeforeSea(12000);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CLIMB);
}

TEST_F(HoldPredictionsModuleTest, PresentPositionHoldInTheCruise) {
  PresentPositionHoldBeforeSea(15000);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
}

// Down the OLM-BTG leg at FL150 with the MCP at 8000 ft, past the T/D: a hold
// at the present position in the descent, BTG after it.
TEST_F(HoldPredictionsModuleTest, PresentPositionHoldInTheDescent) {
  CruiseTowardBtg();
  Airborne(15000);
  Autoflight().selectedAltitude = 8000;
  const Fix olm{olm_.lat, olm_.lon}, btg = At("BTG");
  const double track = Course(olm, btg);
  double s = 0.0, azi1 = 0.0, azi2 = 0.0;
  Sphere().Inverse(olm.lat, olm.lon, btg.lat, btg.lon, s, azi1, azi2);
  for (double flown = 1.0; flown < s && cdu.State().vnavPhase != VNAV_DESCENT; flown += 1.0)
    FlyAt(olm, flown, track, track);
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_DESCENT);
  HoldHere(track);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_DESCENT);
}

// HOLD AT SEA, the route's first fix: on the way to SEA the hold is due at
// SEA's time and OLM after it; flown, OLM stays the leg's time after the fix.
TEST_F(HoldPredictionsModuleTest, HoldAtARouteFixAheadAndFlown) {
  Airborne(15000);
  const Fix sea = At("SEA");
  FlyAt(sea, 20.0, 340.0, 160.0);
  legMinutes_ = (Leg("OLM")->predictedTime - Leg("SEA")->predictedTime) * 60.0;
  // The radio position far from where the FMC last stood: VERIFY POSITION, cleared.
  ASSERT_EQ(cdu.Scratchpad(), "VERIFY POSITION");
  cdu.Press("CLR");
  cdu.Press("HOLD");
  cdu.Enter("SEA", "6L");
  ASSERT_NE(cdu.Row(0).find("SELECT DESIRED"), std::string::npos) << cdu.Screen();
  cdu.Press("1L");  // the VORTAC, the route's SEA
  ASSERT_EQ(cdu.Scratchpad(), "HOLD AT SEA") << cdu.Screen();
  cdu.Press("1L");
  cdu.Press("EXEC");
  ASSERT_EQ(RouteLegNames(Rte1()), (std::vector<std::string>{"SEA", "SEA", "OLM", "BTG"}));
  // Toward SEA on the hold's inbound course (no variation: true is magnetic),
  // so that the hold is entered directly.
  const double inbound = Leg("SEA")->next->holdInboundCourse;
  FlyAt(sea, 20.0, inbound + 180.0, inbound);
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
  const RouteLeg* seaFix = Leg("SEA");
  EXPECT_NEAR(seaFix->next->predictedTime, seaFix->predictedTime, 1e-6) << "the hold is due at its fix";
  ExpectDueAfterTheHold(2, "before SEA");
  FlyAt(sea, 0.2, inbound + 180.0, inbound);
  RoundThePattern(inbound, "SEA");
}

}  // namespace hold_predictions_module_test
