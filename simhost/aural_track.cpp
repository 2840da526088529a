/*
 * Mixes the sounds of a run into one mono 16-bit WAVE file, each placed at the time it was played.
 * Every sound is parsed, added to a wide sample buffer and limited only when the buffer is
 * written. Sounds that can't be parsed, or whose rate differs from the first usable one, are left
 * out without an error.
 */
#include "simhost/aural_track.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace sim {
namespace {

struct Pcm {
  uint32_t sampleRate = 0;
  // Points into the parsed vector, which must stay alive and unchanged while this is used.
  const unsigned char* samples = nullptr;  // little-endian int16
  size_t count = 0;
};

// The top byte is widened to unsigned before the shift, since 0x80 or more would not fit a signed
// int.
uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The 16-bit mono PCM data of a WAVE file; false for anything else.
bool ParseWave(const std::vector<unsigned char>& w, Pcm* pcm) {
  if (w.size() < 12 || std::memcmp(w.data(), "RIFF", 4) != 0 || std::memcmp(w.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool format = false;
  for (size_t at = 12; at + 8 <= w.size();) {
    const uint32_t size = Read32(&w[at + 4]);
    const size_t body = at + 8;
    // espeak-ng writes a data size of 0x7fffffff when it streams: take what is there.
    const size_t available = std::min<size_t>(size, w.size() - body);
    if (std::memcmp(&w[at], "fmt ", 4) == 0 && available >= 16) {
      if (Read16(&w[body]) != 1 || Read16(&w[body + 2]) != 1 || Read16(&w[body + 14]) != 16) return false;
      pcm->sampleRate = Read32(&w[body + 4]);
      format = true;
    } else if (std::memcmp(&w[at], "data", 4) == 0) {
      // The format chunk has to come first, as the samples can't be judged without it.
      if (!format) return false;
      pcm->samples = &w[body];
      pcm->count = available / 2;
      return pcm->sampleRate > 0;
    }
    // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte.
    at = body + available + (available & 1);
  }
  return false;
}

void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

}  // namespace

bool WriteAuralTrack(const std::vector<TrackPlay>& plays, const std::filesystem::path& file, std::string* error) {
  uint32_t rate = 0;
  std::vector<int32_t> mix;
  for (const TrackPlay& play : plays) {
    Pcm pcm;
    if (play.wave == nullptr || !ParseWave(*play.wave, &pcm)) continue;
    if (rate == 0) rate = pcm.sampleRate;
    // There is no resampling, so another rate would play at the wrong speed.
    if (pcm.sampleRate != rate) continue;
    // A sound at 1500 ms and a rate of 22050 starts at sample 33075.
    const size_t start = static_cast<size_t>(play.timeMs * rate / 1000);
    if (start > 24ull * 3600 * rate) continue;  // beyond a day: not a scenario's track
    if (mix.size() < start + pcm.count) mix.resize(start + pcm.count, 0);
    for (size_t i = 0; i < pcm.count; ++i) {
      // Overlapping sounds add up in 32 bits: 30000 and 10000 make 40000, which is cut to 32767 on
      // writing.
      mix[start + i] += static_cast<int16_t>(Read16(pcm.samples + 2 * i));
    }
  }
  // With no usable sound the result is still a valid WAVE file, with zero samples.
  if (rate == 0) rate = 22050;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    *error = "cannot write " + file.string();
    return false;
  }
  const uint32_t bytes = static_cast<uint32_t>(mix.size() * 2);
  out.write("RIFF", 4);
  // The 36 bytes are "WAVE" (4), the format chunk (24) and the data chunk's header (8).
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (int32_t s : mix) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -32768, 32767))));
  out.close();
  // Closing flushes the buffer, so a write that failed late shows up here.
  if (!out) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace sim
