/*
 * Writes the whole FMC state as one file image and reads it back, including images in older
 * layouts. The version word selects a Layout, which gives the sizes of the blocks that changed and
 * says which trailing blocks exist. Reading first works out the full length from the version and
 * the leg counts, then takes the blocks strictly in the order in which EncodeFmcStateFile appends
 * them. A block added, resized or moved must therefore change in the encoder, the decoder and the
 * length calculation together.
 */
#include "common/fmc/fmc_state_file_codec.h"

#include <algorithm>
#include <array>

#include "common/fmc/approach_ref_codec.h"
#include "common/fmc/byte_cursor.h"
#include "common/fmc/fix_info_codec.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_codec.h"
#include "common/fmc/fuel_records_codec.h"
#include "common/fmc/hold_path_codec.h"
#include "common/fmc/ident_match_codec.h"
#include "common/fmc/nav_radio_codec.h"
#include "common/fmc/old_layout_codec.h"
#include "common/fmc/perf_record_codec.h"
#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"

namespace {

// Sizes of the blocks that changed between layouts.
struct Layout {
  // The sizes also act as selectors: the decoder compares them with the OLD_ constants to choose
  // between the old and current record codecs.
  size_t stateBytes;
  size_t legBytes;
  size_t routeBytes;
  bool fixInfo;   // the two FIX INFO records and their sub-page word
  bool workArea;
};

// The blocks changed at different versions. 0xEE200023 already has the current status record but
// still the old legs and routes; 0xEE200024 has the current form of both but no work area, which
// starts with 0xEE200025.
Layout LayoutOf(uint32_t version) {
  const bool oldRoutes = version <= 0xEE200023u;
  return Layout{version < 0xEE200023u ? OLD_FMC_STATE_RECORD_BYTES : FMC_STATE_RECORD_BYTES,
                oldRoutes ? OLD_ROUTE_LEG_BYTES : ROUTE_LEG_BYTES,
                oldRoutes ? OLD_ROUTE_RECORD_BYTES : ROUTE_RECORD_BYTES, version > STATE_FILE_OLDEST_LAYOUT,
                version > 0xEE200024u};
}

// Where the six leg counts stand.
size_t LegCountsOffset(const Layout& l) {
  // Adds up every block that EncodeFmcStateFile writes before the counts. The saved XNAV leg is
  // among them, so the position depends on the leg size as well as on the status record size.
  return STATE_FILE_HEADER_BYTES + l.stateBytes + 2 * PERF_RECORD_BYTES + FUEL_INPUTS_BYTES +
         FUEL_BURN_STATE_BYTES + STATE_FILE_IDENT_MATCH_RECORDS * IDENT_MATCH_COUNTS_BYTES +
         APPROACH_REF_RECORD_BYTES + NAV_RADIO_RECORD_BYTES + l.legBytes + 8 * STATE_FILE_EXCHANGE_WORDS +
         HOLD_PATH_RECORD_BYTES;
}

// Two records of 600 bytes and the page word, 1204 bytes.
constexpr size_t kFixInfoBlockBytes = 2 * FIX_INFO_RECORD_BYTES + 4;

template <size_t N>
void Append(std::vector<uint8_t>& out, const std::array<uint8_t, N>& image) {
  out.insert(out.end(), image.begin(), image.end());
}

// Low byte first, whatever the host: 0xEE200029 is stored as 29 00 20 EE.
void AppendWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

// Reads the blocks in order from an image already checked to be long enough.
class BlockReader {
 public:
  explicit BlockReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // subspan doesn't check its range, so n must not exceed what is left. The length check in
  // DecodeFmcStateFile has to come before the first call.
  std::span<const uint8_t> Take(size_t n) {
    auto block = bytes_.subspan(at_, n);
    at_ += n;
    return block;
  }
  int32_t I32() { return ByteReader(Take(4)).I32(0); }
  double F64() { return ByteReader(Take(8)).F64(0); }
  template <size_t N>
  void Chars(char (&text)[N]) { ByteReader(Take(N)).Bytes(0, text, N); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Files before the current layout held each IRS bias as a ratio to the position.
void ConvertIrsBiasRatios(FmcStateRecord& s) {
  // Turns a ratio into a difference: bias = position / ratio - position. With a position of 40 and
  // a ratio of 1.25 that is 32 - 40 = -8. A stored 0 stays 0, which also avoids dividing by it.
  // The position must already be decoded.
  for (int i = 0; i < 6; ++i) {
    const double position = i < 3 ? s.fmcLat : s.fmcLon;
    if (s.irsBias[i] != 0.0f) s.irsBias[i] = static_cast<float>(position / s.irsBias[i] - position);
  }
}

void DecodeRoute(BlockReader& in, const Layout& l, int32_t stored, StateFileRoute& route) {
  const auto image = in.Take(l.routeBytes);
  if (l.routeBytes == OLD_ROUTE_RECORD_BYTES) DecodeOldRouteRecord(image, route.record);
  else DecodeRouteRecord(image, route.record);
  // The legs are held in the route's own vector; the record's pointer is left null.
  route.record.legs = nullptr;
  route.record.legCount = stored;
  route.legs.clear();
  for (int32_t i = 0; i < stored; ++i) {
    // Legs beyond the limit are still taken, so that the reader ends at the next route: of 203
    // stored legs, 200 are kept and 3 skipped.
    const auto legImage = in.Take(l.legBytes);
    if (i >= MAX_ROUTE_LEGS) continue;  // read and dropped
    RouteLeg leg{};
    if (l.legBytes == OLD_ROUTE_LEG_BYTES) DecodeOldRouteLeg(legImage, leg);
    else DecodeRouteLeg(legImage, leg);
    route.legs.push_back(leg);
  }
}

}  // namespace

// Returns 0 for a layout that is too old or a negative count. The sum is kept in 64 bits so that a
// huge count gives a huge length, which the caller's size comparison then rejects, instead of
// wrapping to a small one.
uint64_t FmcStateFileLength(uint32_t version, std::span<const int32_t> legCounts) {
  if (version < STATE_FILE_OLDEST_LAYOUT) return 0;
  const Layout l = LayoutOf(version);
  uint64_t length = LegCountsOffset(l) + 4 * static_cast<uint64_t>(ROUTE_SLOT_COUNT);
  for (int32_t count : legCounts) {
    if (count < 0) return 0;
    length += l.routeBytes + static_cast<uint64_t>(count) * l.legBytes;
  }
  if (l.fixInfo) length += kFixInfoBlockBytes;
  if (l.workArea) length += STATE_FILE_WORK_AREA_BYTES;
  return length;
}

// The image is in the current layout whatever c.version says, so content read from an older file
// is saved in the new form.
std::vector<uint8_t> EncodeFmcStateFile(const FmcStateFileContent& c) {
  std::vector<uint8_t> out;
  AppendWord(out, FMC_FILE_VERSION);
  AppendBytes(out, c.scratchpad, STATE_FILE_TEXT_BYTES);
  AppendBytes(out, c.savedScratchpad, STATE_FILE_TEXT_BYTES);
  for (int32_t word : {c.scratchpadLength, c.pageId, c.fromPointRequest, c.offsetPathDirty, c.brightnessKnob})
    AppendWord(out, static_cast<uint32_t>(word));
  Append(out, EncodeFmcStateRecord(c.state));
  Append(out, EncodePerfRecord(c.perfAct));
  Append(out, EncodePerfRecord(c.perfMod));
  Append(out, EncodeFuelInputs(c.fuelInputs));
  Append(out, EncodeFuelBurnState(c.fuelBurn));
  for (const IdentMatchCounts& counts : c.identMatches) Append(out, EncodeIdentMatchCounts(counts));
  Append(out, EncodeApproachRefRecord(c.approachRef));
  Append(out, EncodeNavRadioRecord(c.navRadio));
  Append(out, EncodeRouteLeg(c.xnavLegSaved));
  for (double value : c.exchangeValues) {
    std::array<uint8_t, 8> word{};
    ByteWriter(word).F64(0, value);
    Append(out, word);
  }
  Append(out, EncodeHoldPathRecord(c.holdPath));
  // The counts of all routes come before the first route, at an offset that the version alone
  // determines; this lets a reader find the full length without walking the routes.
  for (const StateFileRoute& route : c.routes) AppendWord(out, static_cast<uint32_t>(route.legs.size()));
  for (const StateFileRoute& route : c.routes) {
    // The content is const, so a copy is adjusted: its count comes from the vector, which keeps it
    // equal to the number of legs written below.
    RouteRecord record = route.record;
    record.legs = nullptr;
    record.legCount = static_cast<int32_t>(route.legs.size());
    Append(out, EncodeRouteRecord(record));
    for (const RouteLeg& leg : route.legs) Append(out, EncodeRouteLeg(leg));
  }
  for (const FixInfoRecord& fix : c.fixInfo) Append(out, EncodeFixInfoRecord(fix));
  AppendWord(out, static_cast<uint32_t>(c.fixInfoPage));
  AppendBytes(out, c.workArea, STATE_FILE_WORK_AREA_BYTES);
  return out;
}

// Everything is decoded into a local content that is moved out only at the end, so content is
// untouched unless the result is kRead. Bytes beyond the computed length are ignored.
StateFileRead DecodeFmcStateFile(std::span<const uint8_t> bytes, FmcStateFileContent& content) {
  if (bytes.size() < 4) return StateFileRead::kDamaged;
  const uint32_t version = ByteReader(bytes).U32(0);
  if (version < STATE_FILE_OLDEST_LAYOUT) return StateFileRead::kTooOld;
  const Layout l = LayoutOf(version);

  // The whole length is known from the version and the leg counts: check it first.
  const size_t countsAt = LegCountsOffset(l);
  if (bytes.size() < countsAt + 4 * static_cast<size_t>(ROUTE_SLOT_COUNT)) return StateFileRead::kDamaged;
  int32_t legCounts[ROUTE_SLOT_COUNT];
  for (int32_t i = 0; i < ROUTE_SLOT_COUNT; ++i) legCounts[i] = ByteReader(bytes).I32(countsAt + 4 * static_cast<size_t>(i));
  const uint64_t length = FmcStateFileLength(version, legCounts);
  if (length == 0 || bytes.size() < length) return StateFileRead::kDamaged;

  FmcStateFileContent c;
  c.version = version;
  BlockReader in(bytes.subspan(4));
  in.Chars(c.scratchpad);
  in.Chars(c.savedScratchpad);
  c.scratchpadLength = in.I32();
  c.pageId = in.I32();
  c.fromPointRequest = in.I32();
  c.offsetPathDirty = in.I32();
  c.brightnessKnob = in.I32();
  if (l.stateBytes == OLD_FMC_STATE_RECORD_BYTES) DecodeOldFmcStateRecord(in.Take(l.stateBytes), c.state);
  else DecodeFmcStateRecord(in.Take(l.stateBytes), c.state);
  // This has to follow the status record's decoding, since the conversion uses its fmcLat and
  // fmcLon.
  if (version < FMC_FILE_VERSION) ConvertIrsBiasRatios(c.state);
  DecodePerfRecord(in.Take(PERF_RECORD_BYTES), c.perfAct);
  DecodePerfRecord(in.Take(PERF_RECORD_BYTES), c.perfMod);
  DecodeFuelInputs(in.Take(FUEL_INPUTS_BYTES), c.fuelInputs);
  DecodeFuelBurnState(in.Take(FUEL_BURN_STATE_BYTES), c.fuelBurn);
  for (IdentMatchCounts& counts : c.identMatches) DecodeIdentMatchCounts(in.Take(IDENT_MATCH_COUNTS_BYTES), counts);
  DecodeApproachRefRecord(in.Take(APPROACH_REF_RECORD_BYTES), c.approachRef);
  DecodeNavRadioRecord(in.Take(NAV_RADIO_RECORD_BYTES), c.navRadio);
  if (l.legBytes == OLD_ROUTE_LEG_BYTES) DecodeOldRouteLeg(in.Take(l.legBytes), c.xnavLegSaved);
  else DecodeRouteLeg(in.Take(l.legBytes), c.xnavLegSaved);
  for (double& value : c.exchangeValues) value = in.F64();
  DecodeHoldPathRecord(in.Take(HOLD_PATH_RECORD_BYTES), c.holdPath);
  // Taken again only to move the reader past them to the first route.
  in.Take(4 * static_cast<size_t>(ROUTE_SLOT_COUNT));  // the counts, read above
  for (int32_t i = 0; i < ROUTE_SLOT_COUNT; ++i) DecodeRoute(in, l, legCounts[i], c.routes[i]);
  if (l.fixInfo) {
    for (FixInfoRecord& fix : c.fixInfo) DecodeFixInfoRecord(in.Take(FIX_INFO_RECORD_BYTES), fix);
    c.fixInfoPage = in.I32();
  } else {
    // The oldest layout gets zero biases, which overrides the conversion above, and opens on page
    // 1 because it stores no page word.
    std::fill(std::begin(c.state.irsBias), std::end(c.state.irsBias), 0.0f);
    c.fixInfoPage = 1;
  }
  if (l.workArea) {
    const auto area = in.Take(STATE_FILE_WORK_AREA_BYTES);
    std::copy(area.begin(), area.end(), c.workArea);
  }
  content = std::move(c);
  return StateFileRead::kRead;
}
