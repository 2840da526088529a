/*
 * Sets alternates records to their defaults and serves small requests on the block;
 * ClearAlternates builds on InitializeAlternates, which applies InitAltnRecord to each record.
 */
#include "fmcore/perf/alternates/altn_records.h"

#include <cstring>


void InitAltnRecord(AltnRecord& r) {
  r.speed = ALTN_SPEED_NONE;
  r.startLeg.legNumber = 0;
  r.startLeg.name[0] = 0;
  r.eta = ALTN_ETA_NONE;
  r.altitude = ALTN_ALTITUDE_NONE;
  r.enteredFlags = 0;
  r.speedMode = ALTN_SPEED_ENTERED;
  r.windSpeed = ALTN_WIND_NONE;
  r.altOatTemperature = ALTN_TEMPERATURE_NONE;
}

void InitializeAlternates(AltnBlock& b) {
  b.shownAltn = 1;
  for (AltnRecord& r : b.altn) InitAltnRecord(r);
}

void ClearAlternates(AltnBlock& b) {
  b.altnMode = ALTN_AUTO;
  b.refreshed = 0;
  InitializeAlternates(b);
}

void CopyAirportCode(char (&out)[8], const char* field, size_t fieldSize) {
  std::memset(out, 0, sizeof out);
  if (field == nullptr) return;
  // The length is bounded by the field as well as by four, so a shorter unterminated field is not
  // overrun.
  const size_t n = strnlen(field, fieldSize < 4 ? fieldSize : 4);
  std::memcpy(out, field, n);
}

void RequestAlternatesRecompute(AltnBlock& b) { b.recomputeAltn = 1; }

void StepShownAlternate(AltnBlock& b, int32_t step) {
  int32_t& shown = b.shownAltn;
  // An invalid index becomes 1 before the step, so 0 with +1 shows 2.
  if (shown < 1 || shown > ALTN_COUNT) shown = 1;
  if (step > 0) shown = shown == ALTN_COUNT ? 1 : shown + 1;
  else shown = shown == 1 ? ALTN_COUNT : shown - 1;
}
