// The T/D position the predictions publish (PerfRecord.tdLat/tdLon, drawn on
// the map) in the running module on SEAPDX1 at FL150, cruising from OLM
// toward BTG: it lies on the route ahead of the aircraft at the published
// distance to the T/D, and stays put while the aircraft flies toward it.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cstring>
#include <string>

#include "cdu_harness.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"

namespace {

// The FMC's sphere (nm), solved independently.
const GeographicLib::Geodesic& TdSphere() {
  static const GeographicLib::Geodesic sphere(3440.065, 0.0);
  return sphere;
}
double SphereNm(double lat1, double lon1, double lat2, double lon2) {
  double s = 0;
  TdSphere().Inverse(lat1, lon1, lat2, lon2, s);
  return s;
}

class TdPositionModuleTest : public ::testing::Test {
 protected:
  TdPositionModuleTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    std::memset(&model_, 0, sizeof model_);
    acsys::BuildPerformanceModel(&model_);
    std::memset(&path_, 0, sizeof path_);
    Systems().performanceData = &model_;
    Systems().descentPath = &path_;
    cdu.Sim().SetToken(341, 15);
    for (int token : {303, 304, 305}) cdu.Sim().SetToken(token, token == 303 ? 6000 : 2000);
    cdu.Sim().SetToken(306, 10);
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
  void TearDown() override {
    Systems().performanceData = nullptr;
    Systems().descentPath = nullptr;
  }

  SystemsRecord& Systems() { return *cdu.Block().systems(); }
  AutoflightRecord& Autoflight() { return *cdu.Block().autoflight(); }
  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  const RouteLeg* Leg(const std::string& name) {
    const RouteLeg* leg = Rte1().legs;
    while (leg != nullptr && leg->prev != nullptr) leg = leg->prev;
    for (; leg != nullptr; leg = leg->next)
      if (name == leg->name) return leg;
    return nullptr;
  }
  // Airborne at FL150 with LNAV and VNAV engaged, SEA and OLM passed.
  void CruiseTowardBtg() {
    cdu.Sim().SetToken(60, 0);
    cdu.Sim().SetToken(74, 15000);
    Autoflight().rollMode = 3;
    Autoflight().pitchMode = 4;
    Autoflight().autothrottleMode = 6;
    Autoflight().selectedAltitude = 15000.0;
    Autoflight().radioAltitude = 15000.0;
    for (const char* name : {"SEA", "OLM"}) {
      const RouteLeg* leg = Leg(name);
      ASSERT_NE(leg, nullptr) << name;
      cdu.SetPosition(leg->lat, leg->lon);
      cdu.AdvanceMs(1000);
    }
  }
  // The aircraft `nm` along the great circle from `a` toward `b`, held there
  // for one predictions period (10 s).
  void FlyTo(const RouteLeg& a, const RouteLeg& b, double nm, double& lat, double& lon) {
    const GeographicLib::GeodesicLine line = TdSphere().InverseLine(a.lat, a.lon, b.lat, b.lon);
    line.Position(nm, lat, lon);
    cdu.SetPosition(lat, lon);
    cdu.AdvanceMs(10500);
  }

  CduHarness cdu;
  static PerformanceModel model_;
  static DescentPathBuffer path_;
};

PerformanceModel TdPositionModuleTest::model_;
DescentPathBuffer TdPositionModuleTest::path_;

// Pins a fault where, with the T/D before leg 1, the position was projected
// the distance to the T/D from a leg further down the route, so that it lay
// off the way to leg 1 and moved with the aircraft.
TEST_F(TdPositionModuleTest, TdOnTheRouteAheadAndFixedWhileFlyingTowardIt) {
  const RouteLeg* olmLeg = Leg("OLM");
  ASSERT_NE(olmLeg, nullptr);
  const RouteLeg olmFix = *olmLeg;  // OLM leaves the route once passed
  const RouteLeg* olm = &olmFix;
  CruiseTowardBtg();
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
  const RouteLeg* btg = Leg("BTG");
  ASSERT_NE(btg, nullptr);
  const double legNm = SphereNm(olm->lat, olm->lon, btg->lat, btg->lon);

  double firstLat = 0, firstLon = 0;
  for (const double flown : {5.0, 15.0}) {
    SCOPED_TRACE(flown);
    double lat = 0, lon = 0;
    FlyTo(*olm, *btg, flown, lat, lon);
    ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
    const PerfRecord& p = cdu.PerfAct();
    ASSERT_GT(p.todDistance, 1.0f);
    ASSERT_LT(p.todDistance, legNm - flown) << "the T/D lies before BTG";
    // At the published distance from the aircraft, on the leg toward BTG.
    EXPECT_NEAR(SphereNm(lat, lon, p.tdLat, p.tdLon), p.todDistance, 0.1);
    EXPECT_NEAR(SphereNm(p.tdLat, p.tdLon, btg->lat, btg->lon), legNm - flown - p.todDistance, 0.1);
    if (flown == 5.0) {
      firstLat = p.tdLat, firstLon = p.tdLon;
    } else {
      EXPECT_LT(SphereNm(firstLat, firstLon, p.tdLat, p.tdLon), 0.2) << "the T/D moved with the aircraft";
    }
  }

  // On toward BTG: while the T/D is ahead it stays where it was; once it is
  // passed (the descent) no position is published.
  int passed = 0;
  for (double flown = 17.0; flown < legNm - 1.0; flown += 2.0) {
    SCOPED_TRACE(flown);
    double lat = 0, lon = 0;
    FlyTo(*olm, *btg, flown, lat, lon);
    const PerfRecord& p = cdu.PerfAct();
    if (p.tdLat == 0.0 && p.tdLon == 0.0) {
      ++passed;
      continue;
    }
    EXPECT_GE(p.todDistance, 0.0f);
    EXPECT_NEAR(SphereNm(lat, lon, p.tdLat, p.tdLon), p.todDistance, 0.1);
    EXPECT_LT(SphereNm(firstLat, firstLon, p.tdLat, p.tdLon), 0.2) << "the T/D moved with the aircraft";
  }
  EXPECT_GT(passed, 0);
  EXPECT_EQ(cdu.State().vnavPhase, VNAV_DESCENT);
}

}  // namespace
