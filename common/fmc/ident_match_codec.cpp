#include "common/fmc/ident_match_codec.h"

#include "common/fmc/field_io.h"

namespace {

template <class Io, class Rec>
void IdentMatchCountsFields(Io& io, Rec& r) {
  io.Chars(0, r.ident);
  io.I32(8, r.pendingPosition);
  io.I32(12, r.airportFound);
  for (int32_t i = 0; i < NAVAID_TYPE_COUNT; ++i) io.I16(16 + 2 * static_cast<size_t>(i), r.navaidCounts[i]);
  io.I16(38, r.fixCount);
}

}  // namespace

bool EncodeIdentMatchCounts(const IdentMatchCounts& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, IDENT_MATCH_COUNTS_BYTES,
                      [](FieldEncoder& io, const IdentMatchCounts& r) { IdentMatchCountsFields(io, r); });
}

std::array<uint8_t, IDENT_MATCH_COUNTS_BYTES> EncodeIdentMatchCounts(const IdentMatchCounts& rec) {
  std::array<uint8_t, IDENT_MATCH_COUNTS_BYTES> image{};
  EncodeIdentMatchCounts(rec, image);
  return image;
}

bool DecodeIdentMatchCounts(std::span<const uint8_t> bytes, IdentMatchCounts& rec) {
  return DecodeFields(bytes, rec, IDENT_MATCH_COUNTS_BYTES,
                      [](FieldDecoder& io, IdentMatchCounts& r) { IdentMatchCountsFields(io, r); });
}
