// The simulator events that tune NAV 1 and set its course, and the ADF frequency
// from the simulator's BCD value.
#pragma once

#include <cstdint>

// Key event that tunes NAV 1 (BCD hundredths above 100 MHz) and the one that sets
// its course (degrees).
inline constexpr uint32_t NAV1_FREQUENCY_EVENT = 0x100AC;
inline constexpr uint32_t NAV1_COURSE_EVENT = 0x100B4;
// The NAV band; a frequency outside it has no four-digit BCD form.
inline constexpr float NAV_BAND_LOW_MHZ = 108.0f;
inline constexpr float NAV_BAND_HIGH_MHZ = 117.95f;

// NAV 1 to the frequency (MHz): the hundredths above 100 MHz as four BCD digits
// (113.90 gives 0x1390). A frequency outside the NAV band sends nothing.
void TuneNavRadio(float frequencyMhz);
// NAV 1's course in degrees, unless suppressed.
void SetNavCourse(int32_t courseDeg, int32_t suppress);
// kHz from the three low BCD digits of `bcd` and the extension: below 256 it adds
// tenths of a kHz, from 256 on 1000 kHz and (extension - 256) tenths.
float AdfFrequencyFromBcd(uint32_t bcd, uint32_t extension);
