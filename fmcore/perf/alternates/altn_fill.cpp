/*
 * Assigns the nearest airports to the alternates' free slots and orders the records by arrival.
 * Filling goes by slot position and reads a copy of the records taken at the start, so an airport
 * can change slots without losing its data. Sorting moves whole records and takes selectedAltn
 * along, as that is an index.
 */
#include "fmcore/perf/alternates/altn_fill.h"

#include <cmath>
#include <cstring>

#include "fmcore/perf/alternates/altn_records.h"

namespace {

bool SameCode(const char* a, const char* b) { return a[0] != 0 && std::strncmp(a, b, 4) == 0; }

bool IsInhibited(const AltnBlock& b, const char* code) {
  // The empty code is ruled out first, as it would equal an unused inhibit field.
  return code[0] != 0 && (std::strncmp(code, b.inhibit1, 4) == 0 || std::strncmp(code, b.inhibit2, 4) == 0);
}

// The nearest-airports entry at index, as a bounded code; past the sixth: empty.
void EntryCode(const NearestAirport (&nearest)[NEAREST_AIRPORT_COUNT], int index, char (&code)[8]) {
  if (index >= NEAREST_AIRPORT_COUNT) {
    std::memset(code, 0, sizeof code);
    return;
  }
  CopyAirportCode(code, nearest[index].ident, sizeof nearest[index].ident);
}

}  // namespace

void FillAutomaticAlternates(AltnBlock& b, const NearestAirport (&nearest)[NEAREST_AIRPORT_COUNT]) {
  AltnRecord before[ALTN_COUNT];
  std::memcpy(before, b.altn, sizeof before);
  const AltnRecord& first = before[0];
  int skipped = 0;
  for (int slot = 0; slot < ALTN_COUNT; ++slot) {
    if (b.altn[slot].pilotEntered) continue;
    if (b.altnMode == ALTN_SELECTED && b.selectedAltn == slot) continue;
    char code[8];
    // skipped carries over to later slots: with B inhibited in A to E, the slots get A, C, D, E.
    int index = slot + skipped;
    EntryCode(nearest, index, code);
    for (int inRow = 0; inRow < 2 && IsInhibited(b, code); ++inRow) {
      ++skipped;
      EntryCode(nearest, ++index, code);
    }
    // An airport already held by an automatic record keeps its data.
    const AltnRecord* held = nullptr;
    for (const AltnRecord& r : before)
      if (!r.pilotEntered && SameCode(r.icao, code)) held = &r;
    if (held != nullptr) {
      b.altn[slot] = *held;
      continue;
    }
    AltnRecord& r = b.altn[slot];
    // The defaults come first: InitAltnRecord resets the flags, speed and altitude that are then
    // taken from the first record.
    std::memset(&r, 0, sizeof r);
    InitAltnRecord(r);
    std::memcpy(r.icao, code, sizeof r.icao);
    if (index < NEAREST_AIRPORT_COUNT && code[0] != 0) {
      r.lat = nearest[index].lat;
      r.lon = nearest[index].lon;
    }
    r.enteredFlags = first.enteredFlags & ALTN_ENTERED_COMMON;
    r.speedMode = first.speedMode;
    r.speed = first.speed;
    r.altitude = first.altitude;
    r.routeChoice = first.routeChoice;
    r.offset = first.offset;
    r.startLeg = first.startLeg;
    r.pilotEntered = 0;
  }
}

void SortAlternatesByEta(AltnBlock& b) {
  // A NaN compares false with everything and would stop the sort from ordering its neighbours.
  for (AltnRecord& r : b.altn)
    if (!std::isfinite(r.eta)) r.eta = ALTN_ETA_NONE;
  // Insertion sort: stable, so equal arrivals keep their order.
  for (int i = 1; i < ALTN_COUNT; ++i) {
    for (int j = i; j > 0 && b.altn[j].eta < b.altn[j - 1].eta; --j) {
      const AltnRecord swap = b.altn[j];
      b.altn[j] = b.altn[j - 1];
      b.altn[j - 1] = swap;
      // The selected index follows the swap: selection 1 becomes 0 when its record moves up.
      if (b.selectedAltn == j) b.selectedAltn = j - 1;
      else if (b.selectedAltn == j - 1) b.selectedAltn = j;
    }
  }
}
