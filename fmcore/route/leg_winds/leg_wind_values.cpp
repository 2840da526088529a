/*
 * Sets, deletes or copies down the wind of one altitude at the shown leg, and sets its
 * temperature, carrying each value along the leg list. A wind entered at a leg has propagated 0,
 * and an entered temperature has temperatureEntered set; such values stop a spread from another
 * leg, while copies are overwritten. For a new value the handlers check the entry, start the
 * modification, mark the leg's own value and then spread it.
 */
#include <cstdio>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/temperature_entry.h"
#include "fmcore/route/leg_editing/leg_wind_propagation.h"
#include "fmcore/route/leg_winds/leg_wind_edit.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int32_t kMaxWinds = 4;

// A slot without a speed is no own wind even when propagated is 0, so it cannot stop a spread.
bool OwnWind(const RouteLeg& l, int32_t k) { return l.winds[k].propagated == 0 && l.winds[k].speed != WIND_SPEED_NONE; }

// Entry k of a leg with the shown leg's count; other legs keep theirs.
bool SameSet(const RouteLeg& l, int32_t count) { return l.windCount == count; }

void CopyWind(RouteLeg& l, int32_t k, int32_t direction, int32_t speed) {
  l.winds[k].direction = direction;
  l.winds[k].speed = speed;
  l.winds[k].propagated = 1;
}

// The value entered at `leg` goes forward up to the next leg with its own
// value, and back to leg 1 when no earlier leg has one.
void SpreadWind(RouteLeg& leg, int32_t k, int32_t direction, int32_t speed) {
  const int32_t count = leg.windCount;
  for (RouteLeg* l = leg.next; l != nullptr; l = l->next) {
    // A leg with another count is stepped over and does not end the spread, because its slot k may
    // stand for another altitude.
    if (!SameSet(*l, count)) continue;
    if (OwnWind(*l, k)) break;
    CopyWind(*l, k, direction, speed);
  }
  // An earlier own wind ends the backward copying before it starts: with leg 2 holding one, an
  // entry at leg 5 leaves legs 3 and 4 as they are. Discontinuities do not count here.
  for (const RouteLeg* l = leg.prev; l != nullptr; l = l->prev)
    if (l->discontinuity == 0 && SameSet(*l, count) && OwnWind(*l, k)) return;
  for (RouteLeg* l = leg.prev; l != nullptr; l = l->prev) {
    if (!SameSet(*l, count)) continue;
    if (OwnWind(*l, k)) break;
    CopyWind(*l, k, direction, speed);
  }
}

// DELETE of the wind entered at `leg`: it and its copies on both sides go, and
// the nearest other entries fill the gap.
void DeleteWind(RouteRecord& route, RouteLeg& leg, int32_t k) {
  const int32_t count = leg.windCount;
  // Kept before the clearing, since a copy is recognised by its propagated mark together with this
  // direction and speed.
  const int32_t direction = leg.winds[k].direction;
  const int32_t speed = leg.winds[k].speed;
  if (leg.enteredWindCount > 0) leg.enteredWindCount -= 1;
  auto clear = [k](RouteLeg& l) {
    l.winds[k].direction = 0;
    l.winds[k].speed = WIND_SPEED_NONE;
    l.winds[k].propagated = 1;
  };
  auto copy = [&](const RouteLeg& l) {
    return SameSet(l, count) && l.winds[k].propagated == 1 && l.winds[k].direction == direction &&
           l.winds[k].speed == speed;
  };
  clear(leg);
  for (RouteLeg* l = leg.next; l != nullptr && copy(*l); l = l->next) clear(*l);
  for (RouteLeg* l = leg.prev; l != nullptr && copy(*l); l = l->prev) clear(*l);
  // The refill runs last, once the entry and its copies are blank, or the deleted value could be
  // taken up again.
  PropagateLegWind(route, k);
}

// The wind rule with one value per leg, so windCount plays no part.
void SpreadTemperature(RouteLeg& leg) {
  auto take = [&leg](RouteLeg& l) {
    l.temperature = leg.temperature;
    l.temperatureAltitude = leg.temperatureAltitude;
  };
  for (RouteLeg* l = leg.next; l != nullptr && l->temperatureEntered == 0; l = l->next) take(*l);
  for (const RouteLeg* l = leg.prev; l != nullptr; l = l->prev)
    if (l->discontinuity == 0 && l->temperatureEntered != 0) return;
  for (RouteLeg* l = leg.prev; l != nullptr && l->temperatureEntered == 0; l = l->prev) take(*l);
}

}  // namespace

EntryResult EnterLegWindDirSpeed(FmcModule& m, int32_t row) {
  const LegWindEdit e(m);
  if (row < 1 || row > 4 || e.route == nullptr || e.leg == nullptr) return EntryResult::Stay();
  RouteLeg& leg = *e.leg;
  // Rows run from the highest slot down: row 1 is slot 3, row 4 is slot 0.
  const int32_t k = kMaxWinds - row;
  const bool hasEntry = leg.windCount > k && leg.windCount <= kMaxWinds;
  if (e.sp.IsDelete()) {
    // Only a wind entered at this leg can be deleted here; a copy goes with the entry it came
    // from.
    if (!hasEntry || !OwnWind(leg, k)) return EntryResult::Refused(MSG_INVALID_DELETE);
    e.StartModification();
    DeleteWind(*e.route, leg, k);
    return EntryResult::Accepted();
  }
  if (!hasEntry) return EntryResult::Accepted();
  if (e.sp.Empty()) {
    if (leg.winds[k].speed == WIND_SPEED_NONE) return EntryResult::Stay();
    char text[32];
    std::snprintf(text, sizeof text, "%3.0d/%d", leg.winds[k].direction, leg.winds[k].speed);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  int direction = 0;
  int speed = 0;
  if (!ParseWindEntry(e.sp.View(), &direction, &speed)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  e.StartModification();
  // Replacing the leg's own wind does not raise the count, so the test has to come before
  // propagated is set to 0.
  if (leg.winds[k].propagated != 0) leg.enteredWindCount += 1;
  leg.winds[k].direction = direction;
  leg.winds[k].speed = speed;
  leg.winds[k].propagated = 0;
  SpreadWind(leg, k, direction, speed);
  return EntryResult::Accepted();
}

EntryResult EnterLegWindAltOat(FmcModule& m) {
  const LegWindEdit e(m);
  if (e.route == nullptr || e.leg == nullptr) return EntryResult::Stay();
  if (e.sp.IsDelete()) return EntryResult::Refused(MSG_INVALID_DELETE);
  RouteLeg& leg = *e.leg;
  const std::string text(e.sp.View());
  const size_t slash = text.find('/');
  int temperature = 0;
  int32_t feet = -1;
  if (slash != std::string::npos && slash + 1 < text.size()) {
    feet = ParseWindAltitude(text.substr(0, slash).c_str());
    const std::string oat = text.substr(slash + 1);
    // feet doubles as the verdict: it is -1 for a bad altitude, a bad temperature or a missing
    // part. 350/-45 gives 35000 and passes on the text -45.
    if (feet >= 0 && ParseTemperatureEntry(oat.c_str(), &temperature, feet) != TempEntryCelsius) feet = -1;
  }
  if (leg.windCount <= 0 || feet < 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
  e.StartModification();
  leg.temperatureEntered = 1;
  leg.temperature = temperature;
  leg.temperatureAltitude = feet;
  SpreadTemperature(leg);
  return EntryResult::Accepted();
}
