/*
 * Puts the aircraft into a hold for the flown tests, then arms the exit from it. A hold at a route
 * fix is entered before the route is activated, while one at the present position is made on a
 * route LNAV is already flying. Both ways end by polling leg 1 until it is the hold, and EXIT HOLD
 * takes over from that state.
 */
#include "hold_flight.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/holds/hold_entries.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"

namespace flight {

bool EnterHoldFromTrack(FlightHarness& h, HarnessRoutes& routes, double trackTrue, double outboundFromTrack,
                        const char* turn) {
  if (!routes.HoldAt(1)) return false;
  const double trackMagnetic = trackTrue - h.State().magneticVariation;
  // Inbound is the reciprocal of outbound, and the added 720 keeps the sum positive because fmod
  // keeps the sign of its dividend. Magnetic track 140 with 100 gives 1140, so 60 and the entry
  // "060/R".
  const int inbound = static_cast<int>(std::lround(std::fmod(trackMagnetic + outboundFromTrack + 180.0 + 720.0, 360.0)));
  char text[8];
  std::snprintf(text, sizeof text, "%03d/%s", inbound, turn);
  return routes.EnterHoldInbound(text);
}

bool Leg1IsHold(FlightHarness& h) {
  const RouteRecord* route = h.FlownRoute();
  // No route or no leg 1 counts as no hold, so this can be polled while flying.
  const RouteLeg* leg = route != nullptr ? FindLeg(route->legs, 1) : nullptr;
  return leg != nullptr && leg->isHold != 0;
}

namespace {

double OutboundFromTrack(HoldMade made) {
  switch (made) {
    case HoldMade::kTeardrop: return 30.0;
    case HoldMade::kParallel: return 300.0;
    // Outbound opposite to the track makes the inbound course the track itself.
    case HoldMade::kOnInbound: return 180.0;
    default: return 100.0;
  }
}

}  // namespace

::testing::AssertionResult FlyUntilHoldIsLeg1(FlightHarness& h, HarnessRoutes& routes, const AirStart& s,
                                              HoldMade made, const char* turn) {
  if (made == HoldMade::kPresentPosition) {
    if (routes.AppendWaypointAlong("HNEXT", s.lat, s.lon, s.trueHeadingDeg, 40.0) == nullptr)
      return ::testing::AssertionFailure() << "HNEXT not added";
    if (!routes.ActivateAndExecute()) return ::testing::AssertionFailure() << "route not activated";
    h.ArmLnav();
    h.FlySeconds(30.0);
    h.State().legsRouteShown = 1;
    h.Fmc().PageId = PAGE_LEGS;
    ApplyEntryResult(h.Fmc(), HoldAtPresentPosition(h.Fmc()));
    // Only the turn side is entered, and before EXEC, so the course stays as made.
    if (std::string(turn) == "L" && !routes.EnterHoldInbound("L"))
      return ::testing::AssertionFailure() << "L refused: " << h.Scratchpad();
    if (!routes.Execute()) return ::testing::AssertionFailure() << "EXEC refused: " << h.Scratchpad();
    if (!h.FlyUntil([&] { return Leg1IsHold(h); }, 5.0)) return ::testing::AssertionFailure() << "the hold is not leg 1";
    return ::testing::AssertionSuccess();
  }
  // HFIX goes in first because the hold is put at leg 1.
  if (routes.AppendWaypointAlong("HFIX", s.lat, s.lon, s.trueHeadingDeg, 12.0) == nullptr ||
      routes.AppendWaypointAlong("HNEXT", s.lat, s.lon, s.trueHeadingDeg, 15.0) == nullptr)
    return ::testing::AssertionFailure() << "HFIX or HNEXT not added";
  if (!EnterHoldFromTrack(h, routes, s.trueHeadingDeg, OutboundFromTrack(made), turn))
    return ::testing::AssertionFailure() << "hold refused: " << h.Scratchpad();
  if (!routes.ActivateAndExecute()) return ::testing::AssertionFailure() << "route not activated";
  h.ArmLnav();
  // Covering the 12 nm in time takes an average ground speed above 144 kt.
  if (!h.FlyUntil([&] { return Leg1IsHold(h); }, 5 * 60.0))
    return ::testing::AssertionFailure() << "the hold not reached in 5 minutes";
  return ::testing::AssertionSuccess();
}

bool ArmHoldExitAndExecute(FlightHarness& h, HarnessRoutes& routes) {
  h.Fmc().PageId = PAGE_HOLD;
  ApplyEntryResult(h.Fmc(), ArmHoldExit(h.Fmc()));
  return routes.Execute();
}

}  // namespace flight
