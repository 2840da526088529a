/*
 * Maps a FIX INFO record to and from its 600-byte stored image, with the fix leg going through the
 * route leg codec and the four entries sharing one small table.
 */
#include "common/fmc/fix_info_codec.h"

#include "common/fmc/field_io.h"
#include "common/fmc/route_leg_codec.h"

namespace {

// Offsets here are relative to off, the entry's start in the record: the second entry starts at
// 480, so its kind stands at 508.
template <class Io, class Entry>
void FixInfoEntryFields(Io& io, size_t off, Entry& e) {
  io.I32(off + 0, e.radial);
  io.I32(off + 4, e.distance);
  io.F32(off + 8, e.eta);
  io.F32(off + 12, e.dtg);
  io.F32(off + 16, e.altitude);
  io.F32(off + 20, e.lat);
  io.F32(off + 24, e.lon);
  io.I32(off + 28, e.kind);
}

template <class Io, class Rec>
void FixInfoRecordFields(Io& io, Rec& r) {
  io.Embedded(0, ROUTE_LEG_BYTES, r.fix, EncodeRouteLeg, DecodeRouteLeg);
  // The entries start at 448, 480 and 512; the abeam entry follows at 448 + 3 * 32 = 544.
  for (size_t i = 0; i < 3; ++i) FixInfoEntryFields(io, 448 + FIX_INFO_ENTRY_BYTES * i, r.entries[i]);
  FixInfoEntryFields(io, 544, r.abeam);
  io.I32(576, r.fixEntered);
  io.F32(580, r.word580);
  io.I32(584, r.word584);
  io.I32(588, r.word588);
  io.I32(592, r.recomputeFixInfo);
  io.I32(596, r.word596);
}

}  // namespace

bool EncodeFixInfoRecord(const FixInfoRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, FIX_INFO_RECORD_BYTES,
                      [](FieldEncoder& io, const FixInfoRecord& r) { FixInfoRecordFields(io, r); });
}

std::array<uint8_t, FIX_INFO_RECORD_BYTES> EncodeFixInfoRecord(const FixInfoRecord& rec) {
  std::array<uint8_t, FIX_INFO_RECORD_BYTES> image{};
  EncodeFixInfoRecord(rec, image);
  return image;
}

bool DecodeFixInfoRecord(std::span<const uint8_t> bytes, FixInfoRecord& rec) {
  return DecodeFields(bytes, rec, FIX_INFO_RECORD_BYTES,
                      [](FieldDecoder& io, FixInfoRecord& r) { FixInfoRecordFields(io, r); });
}
