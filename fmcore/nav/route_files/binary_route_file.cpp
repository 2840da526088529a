/*
 * Turns a route into one flat file image and back. Writing walks the leg chain before encoding the
 * record, because the record stands in front of the legs and carries the number stored. Reading
 * checks length and version before it touches the route, then replaces the record and rebuilds the
 * chain through AppendLeg. Links and counts from the file are not used as they stand: the reader
 * makes its own.
 */
#include "fmcore/nav/route_files/binary_route_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"
#include "fmcore/nav/leg_list.h"
#include "host/win/windows.h"

namespace {

// Exclusive bound: a version equal to it is refused, so 0xEE200028 is the lowest word that can
// pass.
constexpr uint32_t kOldestReadLayout = 0xEE200027u;
constexpr size_t kLargestFile = 4 + ROUTE_RECORD_BYTES + ROUTE_LEG_BYTES * MAX_ROUTE_LEGS;

// Overwrites the last byte, so a text that fills its whole array loses its final character. N
// comes from the array itself and cannot disagree with it.
template <size_t N>
void Terminate(char (&text)[N]) {
  text[N - 1] = '\0';
}

void TerminateLeg(RouteLeg& leg) {
  Terminate(leg.name);
  Terminate(leg.via);
  Terminate(leg.refPlace);
}

void TerminateRunway(AirportRunwayRecord& r) {
  Terminate(r.name);
  Terminate(r.icao);
  Terminate(r.runway);
}

// fromLeg is embedded in the record, so its texts are ended here; legs of the chain are ended one
// by one as they are decoded.
void TerminateRecord(RouteRecord& route) {
  Terminate(route.origin);
  Terminate(route.destination);
  Terminate(route.departureRunway);
  Terminate(route.coRouteName);
  Terminate(route.arrivalRunway);
  Terminate(route.sidName);
  Terminate(route.starName);
  Terminate(route.approachName);
  TerminateRunway(route.originRunway);
  TerminateRunway(route.destRunway);
  TerminateLeg(route.fromLeg);
}

// A file that cannot be opened and an empty one both give an empty result, which the caller's
// length check refuses.
std::vector<uint8_t> ReadWholeFile(const char* path) {
  std::vector<uint8_t> bytes;
  FILE* f = host_fopen(path, "rb");
  if (f == nullptr) return bytes;
  uint8_t chunk[4096];
  size_t got = 0;
  // Reading stops once the cap is reached, so an oversized file costs about one chunk more than
  // the cap; the resize below cuts the surplus.
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() < kLargestFile)
    bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(f);
  if (bytes.size() > kLargestFile) bytes.resize(kLargestFile);
  return bytes;
}

// Lowest byte first: 0xEE200028 is stored as 28 00 20 EE, the order ReadBinaryRouteFile puts
// together again.
void PutWord(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

int32_t CountDiscontinuities(const RouteRecord& route) {
  int32_t count = 0;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next)
    if (leg->discontinuity == 1) ++count;
  return count;
}

int32_t WriteBinaryRouteFile(const char* path, const RouteRecord& route) {
  if (path == nullptr) return 0;
  std::vector<uint8_t> legs;
  int32_t stored = 0;
  // The limit counts stored legs, so a skipped discontinuity takes no place.
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr && stored < MAX_ROUTE_LEGS; leg = leg->next) {
    if (leg->discontinuity == 1) continue;
    const auto image = EncodeRouteLeg(*leg);
    legs.insert(legs.end(), image.begin(), image.end());
    ++stored;
  }
  // The count must match the images written, yet the caller's route may not change. Five legs with
  // two discontinuities give a copy with legCount 3.
  RouteRecord copy;
  std::memcpy(static_cast<void*>(&copy), &route, sizeof copy);
  copy.legCount = stored;
  std::vector<uint8_t> bytes;
  PutWord(bytes, FMC_FILE_VERSION);
  const auto record = EncodeRouteRecord(copy);
  bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.insert(bytes.end(), legs.begin(), legs.end());

  const std::string temporary = std::string(path) + ".tmp";
  FILE* f = host_fopen(temporary.c_str(), "wb");
  if (f == nullptr) return 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered data, so a full disk may show only here.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || !MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    return 0;
  }
  return 1;
}

int32_t ReadBinaryRouteFile(const char* path, RouteRecord& route) {
  if (path == nullptr) return 0;
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  if (bytes.size() < 4 + ROUTE_RECORD_BYTES) return 0;
  const uint32_t version = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  if ((version & FMC_FILE_FAMILY_MASK) != FMC_FILE_FAMILY || version <= kOldestReadLayout) return 0;

  char keptName[sizeof route.coRouteName];
  std::memcpy(keptName, route.coRouteName, sizeof keptName);
  // The old chain has to go before the record is overwritten, since its pointer would be lost with
  // it.
  if (route.legs != nullptr) FreeRouteLegs(route);
  RouteRecord decoded{};
  DecodeRouteRecord(std::span<const uint8_t>(bytes.data() + 4, ROUTE_RECORD_BYTES), decoded);
  // A negative count loads no legs. The value is kept apart because legCount restarts at zero and
  // grows with the legs appended.
  const int32_t stored = decoded.legCount > 0 ? decoded.legCount : 0;
  std::memcpy(static_cast<void*>(&route), &decoded, sizeof route);
  route.legCount = 0;
  route.legs = nullptr;
  std::memcpy(route.coRouteName, keptName, sizeof keptName);
  TerminateRecord(route);

  size_t offset = 4 + ROUTE_RECORD_BYTES;
  for (int32_t i = 0; i < stored && route.legCount < MAX_ROUTE_LEGS; ++i, offset += ROUTE_LEG_BYTES) {
    // The subtraction cannot wrap: offset moves on by one leg only after that many bytes were
    // found.
    if (bytes.size() - offset < ROUTE_LEG_BYTES) break;  // a leg cut short is dropped
    RouteLeg* leg = AppendLeg(route, 0.0, 0.0, 0.0f, "READ");
    if (leg == nullptr) break;
    // Decoding writes over the leg, so the links AppendLeg made are saved and put back.
    RouteLeg* next = leg->next;
    RouteLeg* prev = leg->prev;
    DecodeRouteLeg(std::span<const uint8_t>(bytes.data() + offset, ROUTE_LEG_BYTES), *leg);
    leg->next = next;
    leg->prev = prev;
    leg->legNumber = static_cast<int16_t>(route.legCount);
    TerminateLeg(*leg);
  }
  return 1;
}
