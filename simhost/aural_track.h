// One WAV file of the sounds a scenario played, each placed at its virtual time,
// for people to listen to as the PNGs are for people to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sim {

struct TrackPlay {
  uint64_t timeMs;  // from the start of the track
  const std::vector<unsigned char>* wave;  // a RIFF WAVE file, 16-bit PCM mono
};

// Mixes the plays at the sample rate of the first readable one (plays of
// another format are left out) and writes a 16-bit mono WAV file. False with
// *error when nothing can be written.
bool WriteAuralTrack(const std::vector<TrackPlay>& plays, const std::filesystem::path& file, std::string* error);

}  // namespace sim
