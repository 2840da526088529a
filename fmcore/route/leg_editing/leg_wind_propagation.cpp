/*
 * Keeps the forecast values on a route's legs consistent as entries are spread, handed on or
 * removed. A wind slot or ALT/OAT pair acts as an entry, a copy or an empty place, told apart by a
 * flag together with a no-value marker. Propagate turns empties into copies of the entries it
 * meets along the list. Removal empties an entry and the adjoining copies that match it by value,
 * then propagates again so that remaining entries can fill the gap.
 */
#include "fmcore/route/leg_editing/leg_wind_propagation.h"

#include "common/fmc/fmc_constants.h"
#include "fmcore/nav/leg_list.h"

namespace {

bool WindEntered(const RouteLeg& leg, int32_t n) {
  return leg.winds[n].propagated == 0 && leg.winds[n].speed != WIND_SPEED_NONE;
}
// The flag must be set too: a slot flagged as entered but without a speed is neither source nor
// empty, so a fill stops at it.
bool WindEmpty(const RouteLeg& leg, int32_t n) {
  return leg.winds[n].propagated == 1 && leg.winds[n].speed == WIND_SPEED_NONE;
}
void EmptyWind(RouteLeg& leg, int32_t n) {
  leg.winds[n].direction = 0;
  leg.winds[n].speed = WIND_SPEED_NONE;
  leg.winds[n].propagated = 1;
}
// Discontinuities are barred as sources but not as receivers, so a run of copies can pass through
// them.
bool TemperatureSource(const RouteLeg& leg) {
  return leg.discontinuity == 0 && leg.temperatureEntered != 0 && leg.temperature != TEMPERATURE_NONE;
}
bool TemperatureEmpty(const RouteLeg& leg) {
  return leg.temperatureEntered == 0 && leg.temperature == TEMPERATURE_NONE;
}

// The propagation walk shared by winds and temperatures. Value is what a source
// hands on; the walk restarts from leg 1 after each fill, and once the empties in
// front of the first source have been filled it ends at the next source.
template <typename Value, typename IsSource, typename IsEmpty, typename Read, typename Write>
void Propagate(RouteRecord& route, IsSource isSource, IsEmpty isEmpty, Read read, Write write) {
  Value last{};
  bool haveLast = false;
  bool filledAhead = false;
  // For legs A, empty, empty, B, empty, the first pass copies A to legs 2 and 3, the second copies
  // B to leg 5, and the third finds nothing to fill and returns. Filled legs no longer count as
  // empty, so the restarts come to an end.
  for (;;) {
    bool restart = false;
    bool sourceSeen = false;
    RouteLeg* remembered = nullptr;
    for (RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
      if (isSource(*leg)) {
        if (filledAhead) return;
        if (remembered != nullptr) {
          const Value value = read(*leg);
          bool filled = false;
          for (RouteLeg* l = remembered; l != nullptr && isEmpty(*l); l = l->next) {
            write(*l, value);
            filled = true;
          }
          if (!filled) return;
          filledAhead = true;
          restart = true;
          break;
        }
        last = read(*leg);
        haveLast = true;
        sourceSeen = true;
      } else if (isEmpty(*leg)) {
        if (!sourceSeen) {
          // Marks where the empties ahead of the first source begin; the backward fill starts from
          // here.
          if (remembered == nullptr) remembered = leg;
          continue;
        }
        if (!haveLast) continue;
        for (RouteLeg* l = leg; l != nullptr && isEmpty(*l); l = l->next) write(*l, last);
        restart = true;
        break;
      }
    }
    if (!restart) return;
  }
}

struct WindValue {
  int32_t speed;
  int32_t direction;
};
struct TemperatureValue {
  int32_t temperature;
  int32_t altitude;
};

}  // namespace

void PropagateLegWind(RouteRecord& route, int32_t n) {
  if (n < 0 || n > 3) return;
  Propagate<WindValue>(
      route, [n](const RouteLeg& l) { return l.discontinuity == 0 && WindEntered(l, n); },
      [n](const RouteLeg& l) { return WindEmpty(l, n); },
      [n](const RouteLeg& l) { return WindValue{l.winds[n].speed, l.winds[n].direction}; },
      [n](RouteLeg& l, const WindValue& v) {
        // The propagated flag is already 1 in an empty slot, so the filled slot counts as a copy.
        l.winds[n].speed = v.speed;
        l.winds[n].direction = v.direction;
      });
}

void PropagateLegTemperature(RouteRecord& route) {
  Propagate<TemperatureValue>(
      route, TemperatureSource, TemperatureEmpty,
      [](const RouteLeg& l) { return TemperatureValue{l.temperature, l.temperatureAltitude}; },
      [](RouteLeg& l, const TemperatureValue& v) {
        l.temperature = v.temperature;
        l.temperatureAltitude = v.altitude;
      });
}

void HandEntriesToNextLeg(RouteLeg& leg) {
  RouteLeg* next = leg.next;
  if (next == nullptr || next->discontinuity != 0) return;
  for (int32_t n = 0; n < 4; ++n) {
    if (!WindEntered(leg, n)) continue;
    LegWind& copy = next->winds[n];
    // An exact copy is required, so the next leg's own entry, or a copy of another value, is left
    // untouched.
    if (copy.propagated != 1 || copy.speed != leg.winds[n].speed || copy.direction != leg.winds[n].direction) continue;
    copy.propagated = 0;
    next->enteredWindCount += 1;
    if (leg.enteredWindCount > 0) leg.enteredWindCount -= 1;
    // Once emptied, the slot is no longer an entry, so a later RemoveLegWindEntries on this leg
    // leaves the copies further on alone.
    EmptyWind(leg, n);
  }
  if (leg.temperatureEntered != 0 && next->temperatureEntered == 0 && next->temperature == leg.temperature &&
      next->temperatureAltitude == leg.temperatureAltitude) {
    next->temperatureEntered = 1;
    leg.temperatureEntered = 0;
  }
}

void RemoveLegWindEntries(RouteLeg& leg, RouteRecord& route) {
  for (int32_t n = 0; n < 4; ++n) {
    if (!WindEntered(leg, n)) continue;
    // Saved before the slot is emptied, because copies carry no link to their entry and are
    // recognised by value alone.
    const int32_t speed = leg.winds[n].speed;
    const int32_t direction = leg.winds[n].direction;
    if (leg.enteredWindCount > 0) leg.enteredWindCount -= 1;
    EmptyWind(leg, n);
    auto copy = [&](const RouteLeg& l) {
      return l.winds[n].propagated == 1 && l.winds[n].speed == speed && l.winds[n].direction == direction;
    };
    for (RouteLeg* l = leg.next; l != nullptr && copy(*l); l = l->next) EmptyWind(*l, n);
    for (RouteLeg* l = leg.prev; l != nullptr && copy(*l); l = l->prev) EmptyWind(*l, n);
    // The leg is still linked and now empty, so it may itself receive a copy from a remaining
    // entry.
    PropagateLegWind(route, n);
  }
  if (leg.temperatureEntered == 0) return;
  const int32_t temperature = leg.temperature;
  const int32_t altitude = leg.temperatureAltitude;
  bool otherEntry = false;
  for (const RouteLeg* l = FirstLeg(&leg); l != nullptr; l = l->next) {
    if (l != &leg && l->discontinuity == 0 && l->temperatureEntered != 0) otherEntry = true;
  }
  leg.temperature = TEMPERATURE_NONE;
  leg.temperatureAltitude = TEMPERATURE_NONE;
  leg.temperatureEntered = 0;
  // With no other entry the copies stay: the last ALT/OAT remains in force.
  if (!otherEntry) return;
  auto copy = [&](const RouteLeg& l) {
    return l.temperatureEntered == 0 && l.temperature == temperature && l.temperatureAltitude == altitude;
  };
  auto clear = [](RouteLeg& l) {
    l.temperature = TEMPERATURE_NONE;
    l.temperatureAltitude = TEMPERATURE_NONE;
  };
  for (RouteLeg* l = leg.next; l != nullptr && copy(*l); l = l->next) clear(*l);
  for (RouteLeg* l = leg.prev; l != nullptr && copy(*l); l = l->prev) clear(*l);
  PropagateLegTemperature(route);
}

// The missing-altitude test comes first, because a plain comparison would put negative altitudes
// ahead of real ones: -1 against 10000 gives 1.
int32_t CompareWindAltitude(const LegWind& a, const LegWind& b) {
  const bool aNone = a.altitude < 0;
  const bool bNone = b.altitude < 0;
  if (aNone != bNone) return aNone ? 1 : -1;
  return a.altitude < b.altitude ? -1 : 1;
}
