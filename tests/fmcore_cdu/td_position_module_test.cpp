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

#include "fmc_sphere_paths.h"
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

using avtest::NmOffStretch;
using avtest::SphereNm;
using avtest::Stretch;

class TdPositionModuleTest : public VnavModuleTest {
 protected:
  // The aircraft `nm` along the great circle from `a` toward `b`, heading
  // along it, held there for one predictions period.
  void FlyTo(const RouteLeg& a, const RouteLeg& b, double nm, double& lat, double& lon) {
    FlyAlong({a.lat, a.lon, b.lat, b.lon}, nm, lat, lon);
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
  const Stretch offset = avtest::LeftOffsetStretch(olm_.lat, olm_.lon, btg, afterBtg, 5.0);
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

// After a direct-to the T/D is drawn on the direct track the aircraft flies to
// the fix, from where the direct-to was made: not on the route the direct-to
// left, nor on the line from the aircraft to the fix while it is still joining
// that track. Ways onto a direct track off the route: a fix off the track
// flown until then (UBG, BTG left out), a fix on the route from far off it
// (vectored east of it), and the first with the aircraft still 6 nm aside, as
// after turning back from a heading away from the fix (twice the turn radius
// at 280 kt and 25 degrees of bank, 3.4 nm).
struct DirectToCase {
  const char* name;
  const char* fix;
  const char* key;         // the fix's line on LEGS, copied to 1L
  double alongNm, eastNm;  // where the direct-to is made: along OLM-BTG, then aside
  double joiningNm;        // how far right of the direct track the aircraft flies
};

class TdOnTheDirectTrackTest : public TdPositionModuleTest, public ::testing::WithParamInterface<DirectToCase> {};

TEST_P(TdOnTheDirectTrackTest, TdOnTheDirectTrackFlown) {
  const DirectToCase& c = GetParam();
  // UBG after BTG, at 8000 ft as BTG is: a level the descent is planned to.
  cdu.Press("LEGS");
  cdu.Enter("UBG", "4L");
  cdu.Enter("240/8000", "4R");
  cdu.Press("EXEC");
  ASSERT_NE(Leg("UBG"), nullptr) << cdu.Screen();
  ASSERT_EQ(Leg("UBG")->altitude, 8000) << cdu.Screen();
  CruiseTowardBtg();
  ASSERT_NE(Leg("BTG"), nullptr);
  const RouteLeg btg = *Leg("BTG"), ubg = *Leg("UBG");
  const RouteLeg& fix = std::string(c.fix) == "UBG" ? ubg : btg;

  // Where the direct-to is made: on the leg from OLM, or vectored off it.
  double lat = 0, lon = 0;
  FlyAlong({olm_.lat, olm_.lon, btg.lat, btg.lon}, c.alongNm, lat, lon);
  if (c.eastNm > 0) {
    double s = 0, course = 0, arrive = 0;
    avtest::FmcSphere().Inverse(lat, lon, btg.lat, btg.lon, s, course, arrive);
    avtest::FmcSphere().Direct(lat, lon, course + 90.0, c.eastNm, lat, lon);
    FlyAlong({lat, lon, fix.lat, fix.lon}, 0.0, lat, lon);
  }
  const Stretch direct{lat, lon, fix.lat, fix.lon};
  const double directNm = SphereNm(lat, lon, fix.lat, fix.lon);
  cdu.Press("LEGS");
  cdu.Press(c.key);
  cdu.Press("1L");
  cdu.Press("EXEC");
  cdu.Tick(2);
  ASSERT_EQ(Leg1(), c.fix) << cdu.Screen();

  for (const double flown : {5.0, 15.0}) {
    SCOPED_TRACE(flown);
    // Abeam `flown` along the direct track, `joiningNm` right of it, heading
    // for the fix.
    double abeamLat = 0, abeamLon = 0, course = 0;
    avtest::FmcSphere()
        .InverseLine(direct.fromLat, direct.fromLon, direct.toLat, direct.toLon)
        .Position(flown, abeamLat, abeamLon, course);
    avtest::FmcSphere().Direct(abeamLat, abeamLon, course + 90.0, c.joiningNm, lat, lon);
    FlyAlong({lat, lon, fix.lat, fix.lon}, 0.0, lat, lon);
    const PerfRecord& p = cdu.PerfAct();
    ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
    ASSERT_STREQ(p.descentConstraintFix, c.fix);
    ASSERT_GT(p.todDistance, 1.0f);
    ASSERT_LT(p.todDistance, directNm - flown) << "the T/D lies before " << c.fix;
    // Well off the route: a T/D placed on the route fails the check below.
    ASSERT_GT(std::min(NmOffStretch(p.tdLat, p.tdLon, olm_.lat, olm_.lon, btg.lat, btg.lon),
                       NmOffStretch(p.tdLat, p.tdLon, btg.lat, btg.lon, ubg.lat, ubg.lon)),
              2.0);
    // RNAV 1's lateral limit (ICAO Doc 9613): the way the aircraft is held to.
    EXPECT_LT(NmOffStretch(p.tdLat, p.tdLon, direct), 1.0);
    // Ahead of abeam the aircraft at the published distance (0.1 nm as above),
    // which the predictions measure from the aircraft straight to the fix: up
    // to joining^2 / (2 x the way left) longer.
    const double measureNm = c.joiningNm * c.joiningNm / (2.0 * (directNm - flown));
    EXPECT_NEAR(SphereNm(abeamLat, abeamLon, p.tdLat, p.tdLon), p.todDistance, measureNm + 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    DirectTo, TdOnTheDirectTrackTest,
    ::testing::Values(DirectToCase{"ToUbgOffTheRoute", "UBG", "2L", 5.0, 0.0, 0.0},
                      DirectToCase{"ToBtgVectored12NmEast", "BTG", "1L", 10.0, 12.0, 0.0},
                      DirectToCase{"ToUbgStillJoining6NmAside", "UBG", "2L", 5.0, 0.0, 6.0}),
    [](const ::testing::TestParamInfo<DirectToCase>& info) { return std::string(info.param.name); });

}  // namespace
