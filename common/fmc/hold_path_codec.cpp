#include "common/fmc/hold_path_codec.h"

#include "common/fmc/field_io.h"

namespace {

template <class Io, class Rec>
void HoldPathRecordFields(Io& io, Rec& r) {
  io.I32(0, r.state);
  io.Raw(4, r.reserved4);
  io.F64s(8, r.pointLat);
  io.F64s(56, r.pointLon);
  io.F64(104, r.distanceToFix);
  io.I32(112, r.phase);
  io.I32(116, r.turnDirection);
  io.F32(120, r.legLength);
  io.F32(124, r.turnLength);
}

}  // namespace

bool EncodeHoldPathRecord(const HoldPathRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, HOLD_PATH_RECORD_BYTES,
                      [](FieldEncoder& io, const HoldPathRecord& r) { HoldPathRecordFields(io, r); });
}

std::array<uint8_t, HOLD_PATH_RECORD_BYTES> EncodeHoldPathRecord(const HoldPathRecord& rec) {
  std::array<uint8_t, HOLD_PATH_RECORD_BYTES> image{};
  EncodeHoldPathRecord(rec, image);
  return image;
}

bool DecodeHoldPathRecord(std::span<const uint8_t> bytes, HoldPathRecord& rec) {
  return DecodeFields(bytes, rec, HOLD_PATH_RECORD_BYTES,
                      [](FieldDecoder& io, HoldPathRecord& r) { HoldPathRecordFields(io, r); });
}
