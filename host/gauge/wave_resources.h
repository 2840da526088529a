// The sounds a module carries as named WAVE resources, as the simulator's sound
// service finds them by name: exported as WaveResources, ended by an entry with a
// null name; each is a RIFF WAVE file.
#pragma once

#include <cstdint>

struct WAVE_RESOURCE {
  const char* name;
  const unsigned char* bytes;
  uint32_t size;
};

inline constexpr const char* kWaveResourcesSymbol = "WaveResources";
