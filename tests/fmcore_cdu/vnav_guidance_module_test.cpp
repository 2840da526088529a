// VNAV in the running module on SEAPDX1 with PERF INIT by keys (300.0, cost
// index 100, FL150) and the sample aircraft's model: the climb starts on the
// ground, the cruise follows at FL150, and moving the aircraft down the OLM-BTG
// leg at FL150 with the MCP altitude left there brings the T/D alert, RESET
// MCP ALT once, the descent at the top of the published path, and DRAG
// REQUIRED when the aircraft stays up; far below the path without
// autothrottle, THRUST REQUIRED.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/geo/angle_units.h"
#include "vnav_module_fixture.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"

namespace {

constexpr double kEarthNm = 3440.065;

double Rad(double d) { return geo::kFullPiAngles.ToRadians(d); }
double Deg(double r) { return geo::kFullPiAngles.ToDegrees(r); }

double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
  const double a = std::sin(Rad(lat2 - lat1) / 2);
  const double b = std::sin(Rad(lon2 - lon1) / 2);
  const double h = a * a + std::cos(Rad(lat1)) * std::cos(Rad(lat2)) * b * b;
  return 2.0 * kEarthNm * std::asin(std::sqrt(h));
}

// The point a fraction of the way from one position to another (great circle).
void Between(double lat1, double lon1, double lat2, double lon2, double f, double& lat, double& lon) {
  const double d = DistanceNm(lat1, lon1, lat2, lon2) / kEarthNm;
  const double a = std::sin((1 - f) * d) / std::sin(d), b = std::sin(f * d) / std::sin(d);
  const double x = a * std::cos(Rad(lat1)) * std::cos(Rad(lon1)) + b * std::cos(Rad(lat2)) * std::cos(Rad(lon2));
  const double y = a * std::cos(Rad(lat1)) * std::sin(Rad(lon1)) + b * std::cos(Rad(lat2)) * std::sin(Rad(lon2));
  const double z = a * std::sin(Rad(lat1)) + b * std::sin(Rad(lat2));
  lat = Deg(std::atan2(z, std::sqrt(x * x + y * y)));
  lon = Deg(std::atan2(y, x));
}

class VnavGuidanceModuleTest : public VnavModuleTest {
 protected:
  // Length of the descent path the predictions published (nm): the T/D lies
  // that far before its end, BTG.
  double PathLength() const {
    int n = 1;
    while (n < DESCENT_PATH_POINTS - 1 && path_.distanceAlongPath[n] != 0.0) ++n;
    return path_.distanceAlongPath[n - 1];
  }
};

// On the ground the climb starts at once with the takeoff speed (no V2
// entered: 170 kt), VNAV SPD and N1; the VNAV page shows the active climb.
TEST_F(VnavGuidanceModuleTest, ClimbStartsOnTheGround) {
  cdu.AdvanceMs(1000);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(cdu.State().vnavPageShown, VNAV_CLIMB);
  EXPECT_EQ(Systems().vnavPhaseCode, VNAV_CODE_CLIMB);
  EXPECT_EQ(Systems().pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(Systems().autothrottleSubmode, AT_SUBMODE_N1);
  EXPECT_EQ(Systems().vnavTargetSpeed, 170);
  EXPECT_EQ(Systems().commandedSpeed, 170);
  EXPECT_EQ(Systems().vnavTargetAltitude, 15000);
  cdu.Press("VNAV");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "ACT ECON CLB") << cdu.Screen();
}

// Down the OLM-BTG leg at FL150: the cruise, the alert 15-17 nm before the
// T/D of the published path, RESET MCP ALT once inside 15 nm, the descent
// there, and DRAG REQUIRED once the aircraft, still at FL150, is 500 ft above
// the path.
TEST_F(VnavGuidanceModuleTest, CruiseToTheTopOfDescentWithTheMcpLeftUp) {
  CruiseTowardBtg();
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
  EXPECT_EQ(Systems().pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
  cdu.Press("VNAV");  // opens on the page of the phase
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "ACT ECON CRZ") << cdu.Screen();

  const Place* olm = &olm_;
  const RouteLeg* btg = Leg("BTG");
  ASSERT_NE(btg, nullptr);
  const double legNm = DistanceNm(olm->lat, olm->lon, btg->lat, btg->lon);
  double alertToTd = -1, resetToTd = -1, descentToTd = -99, flownAtDescent = 0;
  int resetCount = 0;
  const double stepNm = 0.25;
  for (double flown = 0; flown < legNm - 1.0 && cdu.State().vnavPhase != VNAV_DESCENT; flown += stepNm) {
    double lat = 0, lon = 0;
    Between(olm->lat, olm->lon, btg->lat, btg->lon, flown / legNm, lat, lon);
    cdu.SetPosition(lat, lon);
    cdu.AdvanceMs(500);
    const double toTd = DistanceNm(lat, lon, btg->lat, btg->lon) - PathLength();
    if (alertToTd < 0 && Autoflight().topOfDescentAlert == 1) alertToTd = toTd;
    if (cdu.Scratchpad() == "RESET MCP ALT") {
      if (resetToTd < 0) resetToTd = toTd;
      ++resetCount;
      cdu.Press("CLR");
    }
    if (cdu.State().vnavPhase == VNAV_DESCENT) {
      descentToTd = toTd;
      flownAtDescent = flown;
    }
  }
  EXPECT_GE(alertToTd, 15.0 - stepNm);
  EXPECT_LE(alertToTd, 17.0);
  EXPECT_GT(resetToTd, 14.0 - stepNm);
  EXPECT_LE(resetToTd, 15.0);
  EXPECT_EQ(resetCount, 1);
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_DESCENT);
  EXPECT_NEAR(descentToTd, 0.0, stepNm) << "the descent starts at the top of the published path";
  EXPECT_EQ(Systems().vnavTargetAltitude, 8000);
  EXPECT_EQ(cdu.State().vnavPageShown, VNAV_DESCENT);

  // Still at FL150, 3 nm on, held there by the MCP altitude left up: far above
  // the path. The FMC says so again, once, and never asks for drag, which
  // cannot bring the aircraft down.
  double lat = 0, lon = 0;
  Between(olm->lat, olm->lon, btg->lat, btg->lon, (flownAtDescent + 3.0) / legNm, lat, lon);
  cdu.SetPosition(lat, lon);
  cdu.AdvanceMs(500);
  EXPECT_GT(Systems().verticalDeviation, 500);
  EXPECT_EQ(cdu.Scratchpad(), "RESET MCP ALT") << cdu.Screen();
  cdu.Press("CLR");
  cdu.AdvanceMs(500 * 20);
  EXPECT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  // The MCP set down: VNAV SPD at idle, and ten ticks later DRAG REQUIRED.
  Autoflight().selectedAltitude = 8000.0;
  cdu.AdvanceMs(500);
  EXPECT_EQ(Systems().pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(cdu.Scratchpad(), "");
  cdu.AdvanceMs(500 * 9);
  EXPECT_EQ(cdu.Scratchpad(), "DRAG REQUIRED") << cdu.Screen();

  // Far below the path with the autothrottle off: THRUST REQUIRED, once. At
  // 340 kt true the path comes down faster than 1500 ft/min: VNAV descends at
  // its 1250 ft/min below it.
  cdu.Press("CLR");
  Autoflight().autothrottleMode = AT_MODE_OFF;
  cdu.AirData().trueAirspeed = 340.0;
  cdu.SetToken(simtoken::kAltitudeFt, 15000 - Systems().verticalDeviation - 800);
  cdu.AdvanceMs(500);
  EXPECT_LT(Systems().verticalDeviation, -500);
  EXPECT_EQ(Systems().pitchSubmode, PITCH_SUBMODE_VNAV_SPD);
  EXPECT_EQ(Systems().vnavVerticalSpeed, -1250);
  EXPECT_EQ(cdu.Scratchpad(), "THRUST REQUIRED");
  cdu.Press("CLR");
  cdu.AdvanceMs(500 * 4);
  EXPECT_EQ(cdu.Scratchpad(), "");
}

// The descent path's speeds below an altitude (ft), from its top down.
std::vector<float> PathSpeedsBelow(const DescentPathBuffer& path, int32_t altitude) {
  std::vector<float> speeds;
  for (int i = 0; i < DESCENT_PATH_POINTS; ++i) {
    if (i > 0 && path.distanceAlongPath[i - 1] == 0.0) break;
    if (path.altitude[i] < altitude) speeds.push_back(path.speed[i]);
  }
  return speeds;
}

// In the descent, the published path is built once and flown (the climb and
// cruise build it afresh on every predictions run): from FL150 down to 8000 ft
// at BTG with the speed transition 240/10000. Deleting the transition on VNAV
// DES (3L, then EXEC) has the path built afresh on the predictions run after
// the EXEC, without the deleted 240 kt below 10000 ft: with EXEC at once, and
// with EXEC after a predictions run has come and gone (a crew that checks the
// page first).
class DeletedDescentTransition : public VnavGuidanceModuleTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeletedDescentTransition, LeavesThePathInTheDescent) {
  const int msBeforeExec = GetParam();
  constexpr int32_t kTransitionFt = 10000;
  constexpr float kDeletedSpeed = 240.0f;
  CruiseTowardBtg();
  Autoflight().selectedAltitude = 8000.0;  // set down in time: no RESET MCP ALT
  const RouteLeg* btg = Leg("BTG");
  ASSERT_NE(btg, nullptr);
  const double legNm = DistanceNm(olm_.lat, olm_.lon, btg->lat, btg->lon);
  for (double flown = 0; flown < legNm - 1.0 && cdu.State().vnavPhase != VNAV_DESCENT; flown += 0.5) {
    double lat = 0, lon = 0;
    Between(olm_.lat, olm_.lon, btg->lat, btg->lon, flown / legNm, lat, lon);
    cdu.SetPosition(lat, lon);
    cdu.AdvanceMs(500);
  }
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_DESCENT);
  // The crew flies the descent by vertical speed from here: the guidance keeps
  // its descent phase and path, and posts no DRAG REQUIRED.
  Autoflight().pitchMode = PITCH_MODE_VS;
  cdu.AdvanceMs(10500);  // a predictions run every 10 s
  const std::vector<float> before = PathSpeedsBelow(path_, kTransitionFt);
  ASSERT_FALSE(before.empty()) << "the path reaches below the transition";
  for (float speed : before) EXPECT_EQ(speed, kDeletedSpeed);

  cdu.Press("VNAV");
  ASSERT_EQ(cdu.Cell(0, 4), "3/3    ") << "the page of the phase" << cdu.Screen();
  ASSERT_EQ(cdu.Cell(6, 0), "240/10000") << cdu.Screen();
  cdu.Press("DEL");
  cdu.Press("3L");
  EXPECT_EQ(Systems().vnavRecalcRequest, 1) << "a changed descent schedule asks for the path afresh";
  cdu.AdvanceMs(msBeforeExec);
  cdu.Press("EXEC");
  EXPECT_EQ(cdu.PerfAct().descentTransitionAltitude, 0) << cdu.Screen();
  cdu.AdvanceMs(10500);

  const std::vector<float> after = PathSpeedsBelow(path_, kTransitionFt);
  ASSERT_FALSE(after.empty());
  for (float speed : after) EXPECT_GT(speed, kDeletedSpeed) << "the deleted transition speed is gone";
}

INSTANTIATE_TEST_SUITE_P(ExecAtOnceOrAfterAPredictionsRun, DeletedDescentTransition, ::testing::Values(0, 11000));

}  // namespace
