// The T/D position the predictions publish (PerfRecord.tdLat/tdLon, drawn on
// the map) in the running module on SEAPDX1 at FL150, cruising from OLM
// toward BTG: it lies on the route ahead of the aircraft at the published
// distance to the T/D, and stays put while the aircraft flies toward it.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>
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

double Azimuth360(double azimuth) { return azimuth < 0 ? azimuth + 360.0 : azimuth; }

// The distance (nm) from a point to the great-circle stretch from a to b: the
// nearest of its points a hundredth of a nm apart.
double NmOffStretch(double lat, double lon, double aLat, double aLon, double bLat, double bLon) {
  const GeographicLib::GeodesicLine line = TdSphere().InverseLine(aLat, aLon, bLat, bLon);
  double nearest = SphereNm(lat, lon, aLat, aLon);
  for (double s = 0.0; s <= line.Distance(); s += 0.01) {
    double pLat = 0, pLon = 0;
    line.Position(s, pLat, pLon);
    nearest = std::min(nearest, SphereNm(lat, lon, pLat, pLon));
  }
  return nearest;
}

// A stretch of the path flown, from its start to where it meets leg 1.
struct Stretch {
  double fromLat = 0, fromLon = 0, toLat = 0, toLon = 0;
};

// The path a left offset of `nm` flies to `leg1` from `from`: its start abeam
// the FROM point, `nm` to the left of the course to leg 1, and its end on the
// bisector of the turn at leg 1 toward `leg2`, `nm` / cos(half the turn) out,
// where the two legs' parallels meet.
Stretch LeftOffsetStretch(double fromLat, double fromLon, const RouteLeg& leg1, const RouteLeg& leg2, double nm) {
  double s = 0, c0 = 0, c1 = 0, arrive = 0;
  TdSphere().Inverse(fromLat, fromLon, leg1.lat, leg1.lon, s, c0, arrive);
  TdSphere().Inverse(leg1.lat, leg1.lon, leg2.lat, leg2.lon, s, c1, arrive);
  c0 = Azimuth360(c0);
  const double turn = Azimuth360(c1) - c0;
  Stretch o;
  TdSphere().Direct(fromLat, fromLon, c0 - 90.0, nm, o.fromLat, o.fromLon);
  TdSphere().Direct(leg1.lat, leg1.lon, c0 + turn / 2 - 90.0, nm / std::cos(turn / 2 * M_PI / 180.0), o.toLat,
                    o.toLon);
  return o;
}

class TdPositionModuleTest : public VnavModuleTest {
 protected:
  // The aircraft `nm` along the great circle from `a` toward `b`, heading
  // along it (no variation, no wind: the track is the heading), held there
  // for one predictions period (10 s).
  void FlyTo(const RouteLeg& a, const RouteLeg& b, double nm, double& lat, double& lon) {
    FlyAlong({a.lat, a.lon, b.lat, b.lon}, nm, lat, lon);
  }
  void FlyAlong(const Stretch& stretch, double nm, double& lat, double& lon) {
    const GeographicLib::GeodesicLine line =
        TdSphere().InverseLine(stretch.fromLat, stretch.fromLon, stretch.toLat, stretch.toLon);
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

// On an offset the T/D is drawn on the path the aircraft flies to it: the
// offset path, not the line from the aircraft to the route's fix, which cuts
// between the offset path and the route.
TEST_F(TdPositionModuleTest, TdOnTheOffsetPathFlown) {
  // UBG after BTG: the offset path runs to BTG's offset point on the turn there.
  cdu.Press("LEGS");
  cdu.Enter("UBG", "4L");
  cdu.Press("EXEC");
  ASSERT_NE(Leg("UBG"), nullptr) << cdu.Screen();
  CruiseTowardBtg();
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
  const RouteLeg* btgLeg = Leg("BTG");
  ASSERT_NE(btgLeg, nullptr);
  ASSERT_NE(btgLeg->next, nullptr);
  const RouteLeg btg = *btgLeg, afterBtg = *btgLeg->next;

  cdu.Press("RTE");
  cdu.Enter("L05", "6R");
  cdu.Press("EXEC");
  cdu.Tick(2);
  ASSERT_EQ(Rte1().offset, 5) << cdu.Screen();
  const Stretch offset = LeftOffsetStretch(olm_.lat, olm_.lon, btg, afterBtg, 5.0);
  const double offsetNm = SphereNm(offset.fromLat, offset.fromLon, offset.toLat, offset.toLon);
  // The predictions measure to BTG itself, up to the offset's 5 nm aside:
  // over the stretch that lengthens the way by at most 5^2 / (2 x its length).
  const double measureNm = 25.0 / (2.0 * (offsetNm - 15.0));
  double lat = 0, lon = 0;
  for (const double flown : {5.0, 15.0}) {
    SCOPED_TRACE(flown);
    FlyAlong(offset, flown, lat, lon);
    const PerfRecord& p = cdu.PerfAct();
    ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
    ASSERT_EQ(Rte1().offset, 5);
    ASSERT_GT(p.todDistance, 1.0f);
    ASSERT_LT(p.todDistance, offsetNm - flown) << "the T/D lies before BTG";
    // 0.1 nm: the T/D's placement on the route in the test above; the
    // route's 5 nm aside, the offset path is where it is drawn.
    EXPECT_LT(NmOffStretch(p.tdLat, p.tdLon, offset.fromLat, offset.fromLon, offset.toLat, offset.toLon), 0.1);
    EXPECT_NEAR(SphereNm(lat, lon, p.tdLat, p.tdLon), p.todDistance, measureNm + 0.1);
  }
}

}  // namespace
