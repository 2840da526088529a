// Predicted times around a hold in the running module on SEAPDX1 (PERF INIT
// 300.0, CI 100, FL150): the fix after a hold is due after the hold's fix by
// the time to fly there, wherever the pattern has the aircraft. A hold at the
// present position in the climb at 12000 ft and one in the cruise at FL150;
// a hold at OLM before it is reached and while it is flown. What the pilot
// reads: the ETA cells of PROGRESS and RTE DATA, and the legs' predictions.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/route_record.h"
#include "common/perf/isa_airspeeds.h"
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
// The leg's time as the test reckons it (at the one speed the predictions give
// the hold, where they fly the leg at the speeds of their climb or cruise)
// within half the minute the pilot reads it to.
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

  // Minutes to fly the hold's leg on to the fix after it, at the true
  // airspeed of the speed and altitude the predictions give the hold (calm air).
  double LegMinutes(const RouteLeg& hold) {
    const double tas = hold.speed >= 1.0f ? IsaCasToTas(hold.speed, hold.altitude) : IsaMachToTas(hold.speed, hold.altitude);
    return hold.distance / tas * 60.0;
  }

  // The fix after the hold (leg `n` + 1) is due the leg's flying time after
  // the hold's fix: in the legs' predictions, and as RTE DATA and (for a hold
  // at leg 1) PROGRESS show them.
  void ExpectDueAfterTheHold(int n, const std::string& where) {
    const RouteLeg* hold = FirstRouteLeg(Rte1());
    for (int i = 1; i < n && hold != nullptr; ++i) hold = hold->next;
    ASSERT_NE(hold, nullptr) << where;
    ASSERT_EQ(hold->isHold, 1) << where;
    ASSERT_NE(hold->next, nullptr) << where;
    const double leg = LegMinutes(*hold);
    ASSERT_GT(leg, 2.0) << where;
    const double gap = (hold->next->predictedTime - hold->predictedTime) * 60.0;
    EXPECT_NEAR(gap, leg, kLegTimeMinutes) << where;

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

  // A hold at the present position, on the track toward SEA 20 nm before it.
  void PresentPositionHold(int altitude) {
    Airborne(altitude);
    const Fix sea = At("SEA");
    const double inbound = 160.0;
    FlyAt(sea, 20.0, inbound + 180.0, inbound);
    ASSERT_GE(cdu.State().vnavPhase, VNAV_CLIMB);
    cdu.Press("HOLD");
    cdu.Press("6R");
    cdu.Press("EXEC");
    cdu.AdvanceMs(kPredictionRunMs);
    ExpectDueAfterTheHold(1, "at the PPOS fix");
    RoundThePattern(inbound, "PPOS");
  }
};

TEST_F(HoldPredictionsModuleTest, PresentPositionHoldInTheClimbAt12000Ft) {
  PresentPositionHold(12000);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CLIMB);
}

TEST_F(HoldPredictionsModuleTest, PresentPositionHoldInTheCruise) {
  PresentPositionHold(15000);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
}

// HOLD AT SEA, the route's first fix: on the way to SEA the hold is due at
// SEA's time and OLM after it; flown, OLM stays the leg's time after the fix.
TEST_F(HoldPredictionsModuleTest, HoldAtARouteFixAheadAndFlown) {
  cdu.Press("HOLD");
  cdu.Enter("SEA", "6L");
  ASSERT_NE(cdu.Row(0).find("SELECT DESIRED"), std::string::npos) << cdu.Screen();
  cdu.Press("1L");  // the VORTAC, the route's SEA
  ASSERT_EQ(cdu.Scratchpad(), "HOLD AT SEA") << cdu.Screen();
  cdu.Press("1L");
  cdu.Press("EXEC");
  ASSERT_EQ(RouteLegNames(Rte1()), (std::vector<std::string>{"SEA", "SEA", "OLM", "BTG"}));
  Airborne(15000);
  // Toward SEA on the hold's inbound course (no variation: true is magnetic),
  // so that the hold is entered directly.
  const double inbound = Leg("SEA")->next->holdInboundCourse;
  const Fix sea = At("SEA");
  FlyAt(sea, 20.0, inbound + 180.0, inbound);
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
  const RouteLeg* seaFix = Leg("SEA");
  EXPECT_NEAR(seaFix->next->predictedTime, seaFix->predictedTime, 1e-6) << "the hold is due at its fix";
  ExpectDueAfterTheHold(2, "before SEA");
  FlyAt(sea, 0.2, inbound + 180.0, inbound);
  RoundThePattern(inbound, "SEA");
}

}  // namespace hold_predictions_module_test
