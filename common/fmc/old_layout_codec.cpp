/*
 * Reads the shorter images of older state files by placing their bytes in a zeroed buffer of
 * today's size and running today's decoder on it. Input that is too short returns false before the
 * output is touched. The readers hold only while today's fields keep their offsets.
 */
#include "common/fmc/old_layout_codec.h"

#include <algorithm>
#include <array>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_codec.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"

namespace {

constexpr size_t kOldFromLegEnd = 312 + OLD_ROUTE_LEG_BYTES;  // 520 in the old image
constexpr size_t kFromLegEnd = 312 + ROUTE_LEG_BYTES;         // 760 today

}  // namespace

bool DecodeOldRouteLeg(std::span<const uint8_t> bytes, RouteLeg& leg) {
  if (bytes.size() < OLD_ROUTE_LEG_BYTES) return false;
  std::array<uint8_t, ROUTE_LEG_BYTES> image{};
  std::copy_n(bytes.begin(), OLD_ROUTE_LEG_BYTES, image.begin());
  RouteLeg decoded{};
  DecodeRouteLeg(image, decoded);
  decoded.windCount = 0;
  decoded.enteredWindCount = 0;
  // The old image ends at 208, where the first wind's speed begins, so the padding would read as
  // winds of speed 0 rather than none.
  for (LegWind& w : decoded.winds) w.speed = WIND_SPEED_NONE;
  decoded.temperatureAltitude = TEMPERATURE_NONE;
  leg = decoded;
  return true;
}

bool DecodeOldRouteRecord(std::span<const uint8_t> bytes, RouteRecord& route) {
  if (bytes.size() < OLD_ROUTE_RECORD_BYTES) return false;
  std::array<uint8_t, ROUTE_RECORD_BYTES> image{};
  std::copy_n(bytes.begin(), kOldFromLegEnd, image.begin());
  // The last 32 bytes, 520 to 551, land at 760 to 791 and fill the image exactly.
  std::copy_n(bytes.begin() + kOldFromLegEnd, OLD_ROUTE_RECORD_BYTES - kOldFromLegEnd,
              image.begin() + kFromLegEnd);
  return DecodeRouteRecord(image, route);
}

bool DecodeOldFmcStateRecord(std::span<const uint8_t> bytes, FmcStateRecord& rec) {
  if (bytes.size() < OLD_FMC_STATE_RECORD_BYTES) return false;
  std::array<uint8_t, FMC_STATE_RECORD_BYTES> image{};
  std::copy_n(bytes.begin(), OLD_FMC_STATE_RECORD_BYTES, image.begin());
  return DecodeFmcStateRecord(image, rec);
}
