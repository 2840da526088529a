// The T/D position the predictions publish (PerfRecord.tdLat/tdLon, drawn on
// the map) in the running module on SEAPDX1 at FL150, cruising from OLM
// toward BTG: it lies on the route ahead of the aircraft at the published
// distance to the T/D, and stays put while the aircraft flies toward it.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cstring>
#include <string>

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

class TdPositionModuleTest : public VnavModuleTest {
 protected:
  // The aircraft `nm` along the great circle from `a` toward `b`, heading
  // along it (no variation, no wind: the track is the heading), held there
  // for one predictions period (10 s).
  void FlyTo(const RouteLeg& a, const RouteLeg& b, double nm, double& lat, double& lon) {
    const GeographicLib::GeodesicLine line = TdSphere().InverseLine(a.lat, a.lon, b.lat, b.lon);
    double course = 0;
    line.Position(nm, lat, lon, course);
    course = course < 0 ? course + 360.0 : course;
    cdu.SetToken(simtoken::kMagneticVariation, 0);
    cdu.SetToken(simtoken::kTrueHeading, course);
    cdu.SetToken(simtoken::kMagneticHeading, course);
    cdu.SetPosition(lat, lon);
    cdu.AdvanceMs(10500);
  }
};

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
