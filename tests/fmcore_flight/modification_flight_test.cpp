// While a modification of the active route waits for EXEC the guidance flies
// the backup: it steers along it and passes its legs; EXEC hands over to the
// modified route.
#include <gtest/gtest.h>

#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "flight_fixture.h"
#include "fmcore/nav/leg_list.h"

namespace flight {
namespace {

TEST(ModificationFlightTest, PendingModificationSteersAndSequencesTheBackup) {
  FlightHarness h;
  AirStart s;
  s.trueHeadingDeg = 160.0;
  h.StartInAir(s);
  HarnessRoutes routes(h.Fmc());
  ASSERT_NE(routes.AppendWaypointAlong("MODA", s.lat, s.lon, 160.0, 6.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("MODB", s.lat, s.lon, 160.0, 12.0), nullptr);
  ASSERT_NE(routes.AppendWaypointAlong("MODC", s.lat, s.lon, 160.0, 18.0), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  h.ArmLnav();
  h.FlySeconds(20.0);
  ASSERT_EQ(h.Leg1(), "MODA");
  // HOLD AT MODC: the active route is modified and waits for EXEC.
  ASSERT_TRUE(routes.HoldAt(3));
  ASSERT_EQ(h.State().activeRouteState, RTE1_MODIFIED);
  RouteRecord& backup = h.Fmc().Route(ROUTE_MOD_BACKUP);
  ASSERT_EQ(h.FlownRoute(), &backup);
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(backup)), "MODA MODB MODC");
  h.Record().Clear();
  bool steeredEveryTick = true;
  ASSERT_TRUE(h.FlyUntil([&] {
    steeredEveryTick = steeredEveryTick && h.Systems().lnavStatus == 0 && h.Systems().lnavValid == 1;
    return h.Leg1() == "MODB";
  }, 3 * 60.0));
  EXPECT_TRUE(steeredEveryTick);
  EXPECT_EQ(h.State().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(FlightRecord::Join(h.Record().PassedLegs()), "MODA");
  EXPECT_EQ(FlightRecord::Join(RouteLegLabels(backup)), "MODB MODC");
  EXPECT_EQ(backup.fromLat, h.Fmc().guidance.passedLeg.lat);
  // EXEC: the modified route, with its hold, is flown from MODB on.
  ASSERT_TRUE(routes.Execute());
  EXPECT_EQ(h.State().activeRouteState, RTE1_ACTIVE);
  h.FlySeconds(2.0);
  ASSERT_EQ(h.FlownRoute(), &h.Fmc().Route(ROUTE_RTE1));
  EXPECT_EQ(h.Leg1(), "MODB");
  EXPECT_EQ(h.Systems().lnavValid, 1);
}

}  // namespace
}  // namespace flight
