/*
 * Drives the CDU harness by key presses and simulator tokens to bring the FMC to a flying state.
 * SetUp publishes the model and path buffers, then activates the route and fills PERF INIT;
 * CruiseTowardBtg builds on that, and FlyAlong then places the aircraft on a chosen stretch.
 * Position is set in jumps, and the module reacts only as the harness clock advances.
 */
#include "vnav_module_fixture.h"

#include <cstring>

#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/fmc_pointer_table.h"

void VnavModuleTest::SetUp() {
  // model_ and path_ are static, so they keep the previous test's contents until cleared here.
  std::memset(&model_, 0, sizeof model_);
  acsys::BuildPerformanceModel(&model_);
  std::memset(&path_, 0, sizeof path_);
  Systems().performanceData = &model_;
  Systems().descentPath = &path_;
  cdu.SetToken(simtoken::kOutsideAirTemperature, 15);
  // Fuel goes in before GR WT, because the 300.0 entry is taken against the weight in the tanks.
  cdu.LoadFuel();
  cdu.Press("RTE");
  cdu.Enter("SEAPDX1", "3R");
  cdu.Press("6R");
  cdu.Press("EXEC");
  ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
  cdu.Press("INIT_REF");
  cdu.Enter("300", "1L");
  cdu.Enter("20", "4L");
  cdu.Enter("100", "2R");
  cdu.Enter("FL150", "1R");
  ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
}

void VnavModuleTest::TearDown() {
  Systems().performanceData = nullptr;
  Systems().descentPath = nullptr;
}

// A failed ASSERT returns only from this helper, so the calling test runs on unless it checks for
// a fatal failure.
void VnavModuleTest::CruiseTowardBtg() {
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.SetToken(simtoken::kAltitudeFt, 15000);
  Autoflight().rollMode = ROLL_MODE_LNAV;
  Autoflight().pitchMode = PITCH_MODE_VNAV;
  Autoflight().autothrottleMode = AT_MODE_VNAV;
  Autoflight().selectedAltitude = 15000.0;
  Autoflight().radioAltitude = 15000.0;
  const RouteLeg* olm = Leg("OLM");
  ASSERT_NE(olm, nullptr);
  // Copied before the loop passes OLM, so olm_ does not depend on the leg staying in the route.
  olm_ = {olm->lat, olm->lon};
  for (const char* name : {"SEA", "OLM"}) {
    const RouteLeg* leg = Leg(name);
    ASSERT_NE(leg, nullptr) << name;
    cdu.SetPosition(leg->lat, leg->lon);
    cdu.AdvanceMs(1000);
  }
  ASSERT_EQ(Leg1(), "BTG");
}

double VnavModuleTest::FlyAlong(const avtest::Stretch& stretch, double nm, double& lat, double& lon) {
  const GeographicLib::GeodesicLine line =
      avtest::FmcSphere().InverseLine(stretch.fromLat, stretch.fromLon, stretch.toLat, stretch.toLon);
  double course = 0;
  // The distance is in the unit of the sphere's radius, so that radius must be in nautical miles.
  line.Position(nm, lat, lon, course);
  course = avtest::Azimuth360(course);
  cdu.SetToken(simtoken::kMagneticVariation, 0);
  cdu.SetToken(simtoken::kTrueHeading, course);
  cdu.SetToken(simtoken::kMagneticHeading, course);
  cdu.SetPosition(lat, lon);
  // Half a second over the 10 s period, so a predictions run falls within the wait.
  cdu.AdvanceMs(10500);
  return course;
}
