// A state file of any layout, written block by block from record images for tests:
// the older layouts (632-byte status record, 208-byte legs, 552-byte route
// records, no FIX INFO records, no work area) as the layout table gives them, and
// damaged files. Independent of the file codec under test.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/fmc/approach_ref_codec.h"
#include "common/fmc/fix_info_codec.h"
#include "common/fmc/fmc_state_codec.h"
#include "common/fmc/hold_path_codec.h"
#include "common/fmc/nav_radio_codec.h"
#include "common/fmc/perf_record_codec.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"
#include "tests/support/bytes.h"

namespace avtest {

struct TestStateFile {
  uint32_t version = 0xEE200029u;
  std::string scratchpad;
  int32_t scratchpadLength = 0;
  int32_t pageId = 7;
  int32_t brightness = 32;
  FmcStateRecord state{};
  PerfRecord perfAct{};
  RouteLeg xnavLeg{};
  RouteRecord routes[6]{};
  std::vector<RouteLeg> legs[6];
  // Leg counts written in place of the legs' number (damaged files), by route.
  std::array<std::optional<int32_t>, 6> countOverride{};
  FixInfoRecord fixInfo[2]{};
  int32_t fixInfoPage = 1;
  uint8_t workAreaFirst = 0;  // first byte of the work area
};

inline bool OldRoutes(uint32_t v) { return v <= 0xEE200023u; }

// Today's image of a record cut to the old layout's first bytes.
template <size_t N>
std::vector<uint8_t> FirstBytes(const std::array<uint8_t, N>& image, size_t n) {
  return std::vector<uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n));
}

inline std::vector<uint8_t> LegImage(const RouteLeg& leg, uint32_t v) {
  return FirstBytes(EncodeRouteLeg(leg), OldRoutes(v) ? 208 : 448);
}

// The old route record: today's bytes up to 520 (a 208-byte FROM leg) and then
// those from 760 on.
inline std::vector<uint8_t> RouteImage(const RouteRecord& route, uint32_t v) {
  auto image = EncodeRouteRecord(route);
  if (!OldRoutes(v)) return FirstBytes(image, image.size());
  std::vector<uint8_t> old(image.begin(), image.begin() + 520);
  old.insert(old.end(), image.begin() + 760, image.end());
  return old;
}

inline std::vector<uint8_t> WriteTestStateFile(const TestStateFile& f) {
  const uint32_t v = f.version;
  ByteWriter w;
  w.U32(v).Text(f.scratchpad, 25).Zeros(25).I32(f.scratchpadLength).I32(f.pageId).I32(0).I32(0).I32(f.brightness);
  w.Append(FirstBytes(EncodeFmcStateRecord(f.state), v < 0xEE200023u ? 632 : 832));
  w.Append(EncodePerfRecord(f.perfAct)).Append(EncodePerfRecord(PerfRecord{}));
  w.Zeros(20 + 48 + 3 * 40);  // fuel inputs, fuel burn, ident match counts
  w.Append(EncodeApproachRefRecord(ApproachRefRecord{})).Append(EncodeNavRadioRecord(NavRadioRecord{}));
  w.Append(LegImage(f.xnavLeg, v)).Zeros(16).Append(EncodeHoldPathRecord(HoldPathRecord{}));
  for (int i = 0; i < 6; ++i) w.I32(f.countOverride[i].value_or(static_cast<int32_t>(f.legs[i].size())));
  for (int i = 0; i < 6; ++i) {
    RouteRecord record = f.routes[i];
    record.legCount = static_cast<int32_t>(f.legs[i].size());
    w.Append(RouteImage(record, v));
    for (const RouteLeg& leg : f.legs[i]) w.Append(LegImage(leg, v));
  }
  if (v > 0xEE200021u) w.Append(EncodeFixInfoRecord(f.fixInfo[0])).Append(EncodeFixInfoRecord(f.fixInfo[1])).I32(f.fixInfoPage);
  if (v > 0xEE200024u) w.U8(f.workAreaFirst).Zeros(455);
  return w;
}

inline RouteLeg TestLeg(const char* name, double lat, double lon) {
  RouteLeg leg{};
  std::snprintf(leg.name, sizeof leg.name, "%s", name);
  leg.lat = lat;
  leg.lon = lon;
  leg.legKind = 30;
  return leg;
}

}  // namespace avtest
