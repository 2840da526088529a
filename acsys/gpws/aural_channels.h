// The 40 aural channels of the module, GPWS and TCAS: one WAVE resource each,
// requested by the alert logic and played through the systems module's sound
// service by their one-shot or repeat rule.
#pragma once

#include <cstdint>

#include "common/systems/systems_service_record.h"

namespace acsys {

constexpr int kAuralChannelCount = 40;

// Channel numbers the alert logic uses.
enum AuralChannelId : int {
  AURAL_GPWS_TEST = 0,
  AURAL_BANK_ANGLE = 1,
  AURAL_GLIDESLOPE = 2,
  AURAL_DONT_SINK = 3,
  AURAL_TERRAIN = 4,
  AURAL_TOO_LOW_TERRAIN = 5,
  AURAL_TOO_LOW_FLAPS = 6,
  AURAL_TOO_LOW_GEAR = 7,
  AURAL_SINK_RATE = 8,
  AURAL_SINK_RATE_PULL_UP = 9,
  AURAL_TERRAIN_PULL_UP = 10,
  AURAL_MINIMUMS = 11,
  AURAL_CALLOUT_10 = 12,  // 10, 20, 30, 40, 50, 100, 200, 300, 400, 500, 2500: 12..22
  AURAL_CALLOUT_2500 = 22,
  AURAL_TCAS_FIRST = 23,  // advisory aural index k plays channel 22 + k
  AURAL_TCAS_TEST_OK = 38,
  AURAL_TCAS_TEST_FAIL = 39,
};

struct AuralChannel {
  int32_t request = 0;
  int32_t cancel = 0;
  int32_t repeat = 0;
  double lastPlayed = 0;  // tick of the 18 Hz counter
  double interval = 0;    // ticks
  int32_t armed = 0;
};

struct AuralState {
  AuralChannel channels[kAuralChannelCount];
  // Kept apart for the sound service, which writes through their addresses.
  int32_t handles[kAuralChannelCount] = {};
  int32_t states[kAuralChannelCount] = {};
};

// The resource name of channel n.
const char* AuralResourceName(int channel);

// Intervals and repeat flags, every channel cancelled, then one play pass at
// tick 0 that clears every request.
void InitialiseAurals(AuralState* aurals, SoundControlService soundControl);

void RegisterAuralSounds(AuralState* aurals, SoundControlService soundControl, void* moduleInstance);
void StopAuralSounds(AuralState* aurals, SoundControlService soundControl);

// Plays the due channels at tick now: a cancelled channel drops its request; a
// one-shot channel plays its request once; a repeating one plays again once more
// than its interval has passed since it last played, counted across the wrap of
// the tick counter.
void PlayAurals(AuralState* aurals, SoundControlService soundControl, int32_t now);

}  // namespace acsys
