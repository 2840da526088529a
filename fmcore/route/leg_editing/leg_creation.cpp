/*
 * Adds legs to a route's linked list and takes them out again. Deletions go through DeleteLeg,
 * which clears the leg's forecast entries before unlinking it. The clean-up routines repeat that
 * deletion over a whole route, while RemovePassedLeg first hands the entries on so that they can
 * outlive the leg.
 */
#include "fmcore/route/leg_editing/leg_creation.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_wind_propagation.h"

RouteLeg* NewLeg(RouteRecord& route, double lat, double lon, int32_t kind, const char* name,
                 int32_t position) {
  if (route.legCount >= MAX_ROUTE_LEGS) return nullptr;
  RouteLeg* leg = nullptr;
  if (route.legs == nullptr || position > route.legCount) {
    leg = AppendLeg(route, lat, lon, 0.0f, name);
  } else {
    leg = InsertLegBefore(route, lat, lon, 0.0f, name, static_cast<int16_t>(position < 1 ? 1 : position));
  }
  if (leg == nullptr) return nullptr;
  leg->legKind = kind;
  leg->constraintFlags = NO_CONSTRAINT;
  leg->altitudeKind = ALT_AT;
  // Copied forecast values count as propagated, the ALT/OAT included.
  leg->temperatureEntered = 0;
  return leg;
}

int32_t DeleteLeg(RouteRecord& route, int32_t n) {
  if (route.legs == nullptr || n < 1 || n > INT16_MAX) return route.legCount;
  RouteLeg* first = FirstLeg(route.legs);
  RouteLeg* leg = first;
  while (leg != nullptr && leg->legNumber != n) leg = leg->next;
  if (leg == nullptr) return route.legCount;
  // The leg must still be linked here, because its copies are found by walking to its neighbours
  // on both sides.
  RemoveLegWindEntries(*leg, route);
  if (leg == first) route.interceptCourse = COURSE_NONE;
  route.legs = UnlinkLeg(leg);
  route.legCount = route.legCount > 0 ? route.legCount - 1 : 0;
  if (route.legCount == 0 || route.legs == nullptr) {
    route.legCount = 0;
    route.legs = nullptr;
  }
  return route.legCount;
}

int32_t RemoveLeg(RouteRecord& route, int32_t n) { return DeleteLeg(route, n); }

int32_t RemovePassedLeg(RouteRecord& route) {
  // Must come before the deletion, which would otherwise clear the entries along with their copies
  // on later legs.
  if (RouteLeg* leg1 = FindLeg(route.legs, 1)) HandEntriesToNextLeg(*leg1);
  return DeleteLeg(route, 1);
}

void RemoveDoubleDiscontinuities(RouteRecord& route) {
  bool removed = true;
  while (removed) {
    removed = false;
    for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr && leg->next != nullptr; leg = leg->next) {
      if (leg->discontinuity == 1 && leg->next->discontinuity == 1) {
        RemoveLeg(route, leg->legNumber);
        removed = true;
        // The deleted leg can no longer be stepped from, so the scan starts again; three
        // discontinuities in a row take two deletions.
        break;
      }
    }
  }
}

namespace {

void RemoveJoinLegs(RouteRecord& route) {
  RouteLeg* leg = FirstLeg(route.legs);
  while (leg != nullptr) {
    // Read before the deletion, after which the leg may no longer be followed.
    RouteLeg* next = leg->next;
    if (leg->discontinuity == 0 && leg->legKind == LEG_AIRWAY_JOIN) DeleteLeg(route, leg->legNumber);
    leg = next;
  }
}

}  // namespace

void RemoveTemporaryLegs(RouteRecord& rte1, RouteRecord& rte2, RouteRecord& backup) {
  RemoveJoinLegs(rte1);
  RemoveJoinLegs(rte2);
  RemoveJoinLegs(backup);
}

int32_t RouteHasRoomFor(const RouteRecord& route, int32_t count) {
  // Subtracting from the limit avoids the sum legCount + count, which a huge count could overflow.
  return count >= 0 && route.legCount <= MAX_ROUTE_LEGS - count ? 1 : 0;
}
