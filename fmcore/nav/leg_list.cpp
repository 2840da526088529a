/*
 * Keeps a route's legs as a doubly linked list of separately allocated nodes, numbered from 1 in
 * list order. RouteRecord::legs may point at any node, since inserting leaves it on the displaced
 * leg and appending on the new one, so walks first run to an end of the list. Links, leg numbers
 * and legCount have to change together. Geometry is not updated by these edits:
 * RecomputeLegGeometry fills in distances and courses from the leg positions afterwards.
 */
#include "fmcore/nav/leg_list.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/geodesy.h"
#include "host/win/windows.h"

namespace {

// Leg nodes are fixed global blocks: the procedures library appends legs that the
// FMC frees later, so both sides use the same allocator.
RouteLeg* AllocateLeg() { return static_cast<RouteLeg*>(GlobalAlloc(GPTR, sizeof(RouteLeg))); }
void FreeLeg(RouteLeg* leg) { GlobalFree(leg); }

RouteLeg* LastLeg(RouteLeg* leg) {
  if (leg == nullptr) return nullptr;
  while (leg->next != nullptr) leg = leg->next;
  return leg;
}

void SetName(RouteLeg& leg, const char* name) {
  // A long name is cut to fit and still terminated, and a null name becomes an empty one.
  std::snprintf(leg.name, sizeof leg.name, "%s", name != nullptr ? name : "");
}

void CopyWindBlock(RouteLeg& to, const RouteLeg& from) {
  // This copies raw bytes, so the offset and size constants must follow any change to the layout
  // of RouteLeg.
  std::memcpy(reinterpret_cast<char*>(&to) + ROUTE_LEG_WIND_BLOCK_OFFSET,
              reinterpret_cast<const char*>(&from) + ROUTE_LEG_WIND_BLOCK_OFFSET,
              ROUTE_LEG_WIND_BLOCK_BYTES);
}

// The winds a new leg inherits are shown as propagated, and its own temperature
// is not entered.
void MarkWindsPropagated(RouteLeg& leg) {
  leg.enteredWindCount = 0;
  for (LegWind& wind : leg.winds) {
    wind.propagated = 1;
    wind.temperature = TEMPERATURE_NONE;
  }
}

void FillNewLeg(RouteLeg& leg, double lat, double lon, float frequency, const char* name) {
  SetName(leg, name);
  leg.lat = lat;
  leg.lon = lon;
  leg.navFrequency = frequency;
  // GPTR memory arrives zeroed, so the flag is added to an empty set, and links not set later are
  // null.
  leg.constraintFlags |= NO_CONSTRAINT;
  leg.altitudeKind = ALT_AT;
}

void FreeAllLegs(RouteRecord& route) {
  // Freeing runs from the tail back through prev, which is read before its node goes. legCount is
  // left alone, so callers reset it.
  RouteLeg* leg = LastLeg(route.legs);
  while (leg != nullptr) {
    RouteLeg* prev = leg->prev;
    FreeLeg(leg);
    leg = prev;
  }
  route.legs = nullptr;
}

void MarkPointsUnset(RouteRecord& route) {
  // Zero is a valid coordinate, so unset points need their own markers.
  route.fromLat = POSITION_NONE;
  route.fromLon = POSITION_NONE;
  route.offsetStartLat = POSITION_NONE;
  route.offsetStartLon = POSITION_NONE;
  route.interceptCourse = COURSE_NONE;
}

}  // namespace

RouteLeg* FirstLeg(RouteLeg* leg) {
  if (leg == nullptr) return nullptr;
  while (leg->prev != nullptr) leg = leg->prev;
  return leg;
}

bool IsLiveLeg(const RouteRecord& route, const RouteLeg* leg) {
  int32_t seen = 0;
  // The pointer asked about is compared but not dereferenced, so it may belong to a leg already
  // freed. The count bounds the forward walk.
  for (const RouteLeg* l = FirstLeg(route.legs); l != nullptr && seen <= MAX_ROUTE_LEGS; l = l->next, ++seen)
    if (l == leg) return true;
  return false;
}

RouteLeg* FindLeg(RouteLeg* leg, int16_t n) {
  leg = FirstLeg(leg);
  // Number 1 returns the head without looking at its stored number.
  if (leg == nullptr || n == 1) return leg;
  for (; leg != nullptr; leg = leg->next) {
    if (leg->legNumber == n) return leg;
  }
  return nullptr;
}

// The argument may be any node of the list but must not be null.
int16_t LastLegNumber(const RouteLeg* leg) {
  while (leg->next != nullptr) leg = leg->next;
  return leg->legNumber;
}

RouteLeg* InsertLegBefore(RouteRecord& route, double lat, double lon, float frequency,
                          const char* name, int16_t n) {
  // The lookup and the allocation both come before the first change, so a failure leaves the route
  // as it was.
  RouteLeg* at = FindLeg(route.legs, n);
  if (at == nullptr) return nullptr;
  RouteLeg* leg = AllocateLeg();
  if (leg == nullptr) return nullptr;
  route.legs = at;
  route.legCount += 1;
  leg->prev = at->prev;
  leg->next = at;
  if (at->prev != nullptr) at->prev->next = leg;
  at->prev = leg;
  FillNewLeg(*leg, lat, lon, frequency, name);
  leg->legNumber = n;
  // Winds come from the leg before, or from the displaced leg when the new one becomes the head.
  CopyWindBlock(*leg, leg->prev != nullptr ? *leg->prev : *at);
  MarkWindsPropagated(*leg);
  // Starting at the displaced leg keeps the new number unique: inserting before 2 in 1, 2, 3 makes
  // the old 2 and 3 into 3 and 4.
  for (RouteLeg* after = at; after != nullptr; after = after->next) after->legNumber += 1;
  return leg;
}

RouteLeg* AppendLeg(RouteRecord& route, double lat, double lon, float frequency,
                    const char* name) {
  if (route.legCount >= MAX_ROUTE_LEGS) return nullptr;
  RouteLeg* leg = AllocateLeg();
  if (leg == nullptr) return nullptr;
  FillNewLeg(*leg, lat, lon, frequency, name);
  if (route.legs != nullptr) {
    RouteLeg* last = LastLeg(route.legs);
    last->next = leg;
    leg->prev = last;
    CopyWindBlock(*leg, *last);
    MarkWindsPropagated(*leg);
    route.legCount += 1;
    leg->legNumber = static_cast<int16_t>(route.legCount);
  } else {
    leg->legNumber = 1;
    leg->windCount = 0;
    leg->enteredWindCount = 0;
    // With no neighbour to inherit from, the winds get explicit markers, because the zeros of a
    // new block would read as real values.
    for (LegWind& wind : leg->winds) {
      wind.altitude = WIND_ALTITUDE_NONE;
      wind.speed = WIND_SPEED_NONE;
      wind.temperature = TEMPERATURE_NONE;
      wind.propagated = 1;
    }
    leg->temperature = TEMPERATURE_NONE;
    leg->temperatureAltitude = TEMPERATURE_NONE;
    route.legCount = 1;
  }
  route.legs = leg;
  return leg;
}

// Takes no RouteRecord, so the caller must store the returned pointer in the route and lower
// legCount itself. The result is the last remaining leg, or null when the list is empty.
RouteLeg* UnlinkLeg(RouteLeg* leg) {
  if (leg == nullptr) return nullptr;
  RouteLeg* prev = leg->prev;
  RouteLeg* next = leg->next;
  if (prev != nullptr) prev->next = next;
  if (next != nullptr) next->prev = prev;
  int16_t number = leg->legNumber;
  // Followers move down by one: removing 2 from 1..4 turns 3 and 4 into 2 and 3.
  for (RouteLeg* after = next; after != nullptr; after = after->next) after->legNumber = number++;
  FreeLeg(leg);
  if (next != nullptr) return LastLeg(next);
  return prev;
}

void CopyRoute(const RouteRecord& source, RouteRecord& destination) {
  // Copying a route onto itself would free the legs about to be copied.
  if (&source == &destination) return;
  FreeAllLegs(destination);
  std::memcpy(&destination, &source, sizeof(RouteRecord));
  // The block copy brought over the source's list pointer. Dropping it keeps the two routes from
  // sharing nodes that both would free.
  destination.legs = nullptr;
  destination.legCount = 0;
  RouteLeg* tail = nullptr;
  RouteLeg* head = nullptr;
  int32_t copied = 0;
  // Stop at the list's end even when legCount claims more legs.
  for (const RouteLeg* from = FirstLeg(source.legs); from != nullptr && copied < source.legCount;
       from = from->next) {
    RouteLeg* leg = AllocateLeg();
    // If memory runs out the copy ends early, and legCount then matches the legs really copied.
    if (leg == nullptr) break;
    std::memcpy(leg, from, sizeof(RouteLeg));
    // The copied node still carries the source's links, so both are replaced.
    leg->next = nullptr;
    leg->prev = tail;
    if (tail != nullptr) tail->next = leg; else head = leg;
    tail = leg;
    ++copied;
  }
  destination.legs = head;
  destination.legCount = copied;
}

int32_t RecomputeLegGeometry(RouteRecord& route, int32_t& offsetPathDirty) {
  if (route.legCount < 2) return 0;
  for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr && leg->next != nullptr;
       leg = leg->next) {
    const RouteLeg& next = *leg->next;
    if (leg->discontinuity == 1) {
      // A leg marked as a discontinuity is moved to 0.0001 degrees from its successor, about 0.006
      // nm in latitude, so its distance is close to nothing.
      leg->lat = next.lat + 0.0001;
      leg->lon = next.lon + 0.0001;
    }
    const bool fromStart = leg->procLegType == PROC_VECTORS;
    // Distance and course describe the way to the next leg, so the last leg keeps its old values.
    // A vectors leg is measured from its procedure position.
    DistanceAndCourse(fromStart ? leg->procLat : leg->lat, fromStart ? leg->procLon : leg->lon,
                      next.lat, next.lon, leg->distance, leg->course);
  }
  // The flag is raised here but not cleared, so the caller resets it.
  if (route.offset != 0) offsetPathDirty = 1;
  return 0;
}

void ClearRoute(RouteRecord& route) {
  // The legs go first, because the memset wipes the pointer to them. The unset markers go last, or
  // the memset would turn them into zeros.
  FreeAllLegs(route);
  std::memset(&route, 0, sizeof(RouteRecord));
  MarkPointsUnset(route);
}

// Unlike ClearRoute, this keeps the rest of the record and resets just the legs, the unset points
// and the runway length.
void FreeRouteLegs(RouteRecord& route) {
  FreeAllLegs(route);
  MarkPointsUnset(route);
  route.destRunway.runwayLength = 0;
  route.legCount = 0;
}

int32_t RouteHasLegs(const RouteRecord& route) { return route.legs != nullptr ? 1 : 0; }
