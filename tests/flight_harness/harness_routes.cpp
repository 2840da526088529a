/*
 * Builds and executes routes on a running module by driving the same routines its pages use. Page
 * entries put their text on the module's scratchpad and are judged by what the scratchpad and
 * message flag show afterwards. Legs are added straight to a numbered route, and its geometry is
 * then recomputed. Procedures are first loaded into a local work route and spliced in from there.
 * Activation leaves an execution pending, which Execute carries out, so a route has to be built
 * before it is activated.
 */
#include "tests/flight_harness/harness_routes.h"

#include <cstring>

#include "common/fmc/route_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/holds/hold_entries.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/procedure_splices.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/rte_page_entries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace flight {

// A discontinuity is tested first, so its stored name does not show. strnlen bounds the read
// because a name that fills the array has no terminator.
std::string LegLabel(const RouteLeg& leg) {
  if (leg.discontinuity != 0) return "----";
  const std::string name(leg.name, strnlen(leg.name, sizeof leg.name));
  return leg.isHold != 0 ? name + " HOLD" : name;
}

std::vector<std::string> RouteLegLabels(const RouteRecord& route) {
  std::vector<std::string> labels;
  for (const RouteLeg* leg = FindLeg(route.legs, 1); leg != nullptr; leg = leg->next) labels.push_back(LegLabel(*leg));
  return labels;
}

RouteRecord& HarnessRoutes::Route(int32_t n) { return NumberedRoute(m_.routes, n); }

// Types the text, runs the field's entry on it and judges the result from the module's state,
// since the entry function itself returns nothing.
bool HarnessRoutes::Entry(const std::string& text, void (*enter)(FmcModule&, const std::string&, int32_t),
                          int32_t n, int32_t page) {
  std::memset(m_.Scratchpad, 0, sizeof m_.Scratchpad);
  // One byte less than the buffer is copied, so the zero from the memset stays as terminator and
  // longer text is cut. The length is then taken from what was really stored.
  std::strncpy(m_.Scratchpad, text.c_str(), sizeof m_.Scratchpad - 1);
  m_.scratchpadLength = static_cast<int32_t>(strnlen(m_.Scratchpad, sizeof m_.Scratchpad));
  m_.PageId = page;
  // Cleared first, or a message left by an earlier entry would read as a refusal of this one.
  m_.fmcState.messageShown = 0;
  enter(m_, text, n);
  // An accepted entry empties the scratchpad; a refusal shows its message there.
  return m_.scratchpadLength == 0 && m_.fmcState.messageShown == 0;
}

// The lambda ignores its text argument because the entry reads the scratchpad, which Entry has
// filled. It may capture nothing, as Entry takes a plain function pointer.
bool HarnessRoutes::EnterOrigin(const std::string& icao, int32_t n) {
  return Entry(icao, [](FmcModule& m, const std::string&, int32_t k) { ApplyEntryResult(m, EnterRteOriginDest(ModuleScratchpad(m), m, k, RTE_ORIGIN)); }, n);
}

bool HarnessRoutes::EnterDestination(const std::string& icao, int32_t n) {
  return Entry(
      icao, [](FmcModule& m, const std::string&, int32_t k) { ApplyEntryResult(m, EnterRteOriginDest(ModuleScratchpad(m), m, k, RTE_DESTINATION)); }, n);
}

bool HarnessRoutes::EnterRunway(const std::string& runway, int32_t n) {
  return Entry(runway, [](FmcModule& m, const std::string&, int32_t k) { ApplyEntryResult(m, EnterRteRunway(ModuleScratchpad(m), m, k)); }, n);
}

bool HarnessRoutes::EnterCompanyRoute(const std::string& name, int32_t n) {
  return Entry(name, [](FmcModule& m, const std::string&, int32_t k) { ApplyEntryResult(m, EnterRteCoRoute(ModuleScratchpad(m), m, k)); }, n);
}

void HarnessRoutes::Recompute(int32_t n) { RecomputeLegGeometry(Route(n), m_.offsetPathDirty); }

// The new leg's number is one past the current count: on a route of 3 legs it becomes leg 4.
RouteLeg* HarnessRoutes::AppendWaypoint(const std::string& name, double lat, double lon, int32_t n) {
  RouteRecord& route = Route(n);
  RouteLeg* leg = NewLeg(route, lat, lon, LEG_WAYPOINT, name.c_str(), route.legCount + 1);
  Recompute(n);
  return leg;
}

RouteLeg* HarnessRoutes::AppendWaypointAlong(const std::string& name, double fromLat, double fromLon,
                                             double courseDeg, double nm, int32_t n) {
  const RouteRecord& route = Route(n);
  // The caller's start point counts only when the route has no legs or ends in a discontinuity. A
  // discontinuity lies at 0/0, so projecting from it would put the waypoint far off the route.
  if (route.legCount > 0) {
    const RouteLeg* last = FindLeg(route.legs, route.legCount);
    if (last != nullptr && last->discontinuity == 0) {
      fromLat = last->lat;
      fromLon = last->lon;
    }
  }
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(fromLat, fromLon, nm, courseDeg, lat, lon);
  return AppendWaypoint(name, lat, lon, n);
}

RouteLeg* HarnessRoutes::AppendDiscontinuity(int32_t n) {
  RouteRecord& route = Route(n);
  // As a splice marks a gap: a leg at 0/0 flagged as the discontinuity.
  RouteLeg* gap = AppendLeg(route, 0.0, 0.0, 0.0f, "temp");
  if (gap == nullptr) return nullptr;
  gap->discontinuity = 1;
  Recompute(n);
  return gap;
}

// The legs are loaded into a local route and then joined in front. The name is stored and the
// geometry recomputed only when the splice returns 0, while the count returned is that of the
// load, so a positive result alone does not prove the join.
int32_t HarnessRoutes::LoadSid(const std::string& airport, const std::string& sid, int32_t n) {
  RouteRecord work{};
  const int32_t count = LoadSidLegs(m_.getXmlFileInfoEntry, work, airport.c_str(), sid.c_str(), 0);
  RouteRecord& route = Route(n);
  if (count > 0 && PrependSidLegs(work, route) == 0) {
    std::strncpy(route.sidName, sid.c_str(), sizeof route.sidName - 1);
    Recompute(n);
  }
  // Runs on every path, so legs still held by the work route are not left behind.
  ClearRoute(work);
  return count;
}

// Same path as LoadSid, except that the legs go behind the route and the loader also needs the
// navigation database.
int32_t HarnessRoutes::LoadApproach(const std::string& airport, const std::string& approach, int32_t n) {
  RouteRecord work{};
  const int32_t count =
      LoadApproachLegs(m_.navDb, m_.getXmlFileInfoEntry, work, airport.c_str(), approach.c_str(), 0);
  RouteRecord& route = Route(n);
  if (count > 0 && AppendArrivalLegs(work, route) == 0) {
    std::strncpy(route.approachName, approach.c_str(), sizeof route.approachName - 1);
    Recompute(n);
  }
  ClearRoute(work);
  return count;
}

// Success is read from the leg count: a route of 4 legs that has 5 afterwards took the hold, an
// unchanged count means it was refused. The LEGS work route is emptied before and after, so
// whatever it held is lost.
bool HarnessRoutes::HoldAt(int32_t legNumber, int32_t n) {
  RouteRecord& route = Route(n);
  const RouteLeg* fix = FindLeg(route.legs, legNumber);
  if (fix == nullptr) return false;
  // The fix as HOLD AT finds it typed: the one leg of the LEGS work route.
  RouteRecord& work = m_.Route(ROUTE_LEGS_WORK);
  ClearRoute(work);
  RouteLeg* typed = AppendLeg(work, fix->lat, fix->lon, fix->navFrequency, fix->name);
  typed->legKind = fix->legKind;
  m_.fmcState.legsRouteShown = n;
  m_.fmcState.messageShown = 0;
  const int32_t before = route.legCount;
  ApplyEntryResult(m_, PlaceHoldAt(m_, route, nullptr));
  ClearRoute(work);
  return route.legCount > before;
}

bool HarnessRoutes::EnterHoldInbound(const std::string& text) {
  return Entry(text, [](FmcModule& m, const std::string&, int32_t) { ApplyEntryResult(m, EnterHoldInboundCourse(m)); }, 1, PAGE_HOLD);
}

// The result is that of Execute, so it is false when the request left nothing pending.
bool HarnessRoutes::ActivateAndExecute(int32_t n) {
  m_.PageId = PAGE_RTE;
  RequestRouteActivation(m_.fmcState, m_.routes, n);
  return Execute();
}

// True needs both halves: something was pending before the call, and nothing is pending after it.
bool HarnessRoutes::Execute() {
  if (m_.fmcState.pendingExec == 0) return false;
  ExecuteModification(m_);
  return m_.fmcState.pendingExec == 0;
}

}  // namespace flight
