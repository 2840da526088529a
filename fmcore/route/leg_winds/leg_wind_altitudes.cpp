/*
 * Adds a wind altitude to the legs of the flown route, or deletes one, on those legs that have as
 * many winds as the shown leg. The handler reads the scratchpad through a LegWindEdit, checks the
 * entry against the shown leg, starts the modification and only then walks the route, so a refused
 * entry changes nothing. Slots run upward from the lowest altitude at 0 while row 1 stands for
 * slot 3, so each change ends in a sort.
 */
#include <cstdlib>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/leg_winds/leg_wind_edit.h"
#include "fmcore/route/leg_winds/leg_wind_entries.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr int32_t kMaxWinds = 4;

bool HoldsAltitude(const RouteLeg& leg, int32_t feet) {
  for (int32_t i = 0; i < leg.windCount && i < kMaxWinds; ++i)
    if (leg.winds[i].altitude == feet) return true;
  return false;
}

// Entry k goes from every leg that has as many entries as the shown leg; a leg
// with another count (made without its neighbour's winds) is left as it is.
void DeleteWindAltitude(RouteRecord& route, int32_t k, int32_t count) {
  ForEachWindLeg(route, [k, count](RouteLeg& l) {
    if (l.windCount != count || k >= l.windCount) return;
    LegWind& w = l.winds[k];
    w.speed = WIND_SPEED_NONE;
    w.altitude = WIND_ALTITUDE_NONE;
    w.temperature = TEMPERATURE_NONE;
    // The count drops before the sort, since SortLegWinds blanks the altitudes from windCount on.
    l.windCount -= 1;
    if (w.propagated == 0 && l.enteredWindCount > 0) l.enteredWindCount -= 1;
    w.propagated = 1;
    if (l.windCount == 0) {
      l.temperature = TEMPERATURE_NONE;
      l.temperatureAltitude = TEMPERATURE_NONE;
    }
    SortLegWinds(l);
  });
}

// The same rule for a new altitude: a leg that already holds four, or another
// count than the shown leg, keeps its entries.
void AddWindAltitude(RouteRecord& route, int32_t feet, int32_t count) {
  ForEachWindLeg(route, [feet, count](RouteLeg& l) {
    if (l.windCount != count || l.windCount >= kMaxWinds || l.windCount < 0) return;
    // The new altitude goes into the first free slot and the sort moves it into place: 20000 added
    // to 10000 and 30000 is written at slot 2 and ends at slot 1.
    LegWind& w = l.winds[l.windCount];
    l.windCount += 1;
    w.altitude = feet;
    w.speed = WIND_SPEED_NONE;
    w.direction = 0;
    w.temperature = TEMPERATURE_NONE;
    w.propagated = 1;
    SortLegWinds(l);
  });
}

}  // namespace

int32_t ParseWindAltitude(const char* text) {
  const std::string digits(EntryView(text));
  switch (ClassifyAltitudeEntry(text)) {
    case AltEntryHundreds: return std::atoi(digits.c_str()) * 100;
    case AltEntryFeet4:
    case AltEntryFeet5: return std::atoi(digits.c_str()) / 10 * 10;
    case AltEntryFlightLevel: return std::atoi(digits.c_str() + 2) * 100;
    default: return -1;
  }
}

EntryResult EnterLegWindAltitude(FmcModule& m, int32_t row) {
  const LegWindEdit e(m);
  if (row == 5 || row == 6) return EntryResult::Accepted();
  if (row < 1 || row > 4 || e.sp.Empty() || e.route == nullptr || e.leg == nullptr) return EntryResult::Stay();
  RouteLeg& leg = *e.leg;
  // Taken before the edit: the walk changes the shown leg too, and the legs after it must still be
  // compared with the old count.
  const int32_t count = leg.windCount;
  if (e.sp.IsDelete()) {
    const int32_t k = kMaxWinds - row;
    // Slot k exists only from k + 1 winds on: row 2 is slot 2 and needs three.
    if (count < 5 - row || count > kMaxWinds) return EntryResult::Refused(MSG_INVALID_DELETE);
    e.StartModification();
    DeleteWindAltitude(*e.route, k, count);
    return EntryResult::Accepted();
  }
  if (row != 1) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const std::string text(e.sp.View());
  const int32_t feet = ParseWindAltitude(text.c_str());
  // Parsing has already cut the feet to tens, so 12345 is refused where 12340 is held.
  if (count >= kMaxWinds || count < 0 || feet < 0 || HoldsAltitude(leg, feet)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  e.StartModification();
  AddWindAltitude(*e.route, feet, count);
  return EntryResult::Accepted();
}
