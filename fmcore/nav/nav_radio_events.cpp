#include "fmcore/nav/nav_radio_events.h"

#include "fmcore/nav/numeric_helpers.h"
#include "host/gauge/gauges.h"

void TuneNavRadio(float frequencyMhz) {
  // A database frequency below 100 MHz or from 200 MHz on would give a negative
  // or five-digit value; nothing outside the band is a NAV frequency at all.
  if (!(frequencyMhz >= NAV_BAND_LOW_MHZ && frequencyMhz <= NAV_BAND_HIGH_MHZ)) return;
  const int hundredths =
      RoundToNearest(static_cast<float>(static_cast<float>(frequencyMhz - 100.0) * 100.0));
  uint32_t bcd = 0;
  int rest = hundredths;
  for (int digit = 0; digit < 4; ++digit) {
    bcd |= static_cast<uint32_t>(rest % 10) << (4 * digit);
    rest /= 10;
  }
  trigger_key_event(NAV1_FREQUENCY_EVENT, bcd);
}

void SetNavCourse(int32_t courseDeg, int32_t suppress) {
  if (suppress != 0) return;
  trigger_key_event(NAV1_COURSE_EVENT, static_cast<uint32_t>(courseDeg));
}

float AdfFrequencyFromBcd(uint32_t bcd, uint32_t extension) {
  const float khz = static_cast<float>((bcd & 0xF) + 10 * ((bcd >> 4) & 0xF) + 100 * ((bcd >> 8) & 0xF));
  if (extension < 256) return static_cast<float>(khz + static_cast<float>(extension) / 10.0f);
  const float thousands = static_cast<float>(khz + 1000.0f);
  return static_cast<float>(thousands + static_cast<float>(extension - 256) / 10.0f);
}
