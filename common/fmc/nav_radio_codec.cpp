#include "common/fmc/nav_radio_codec.h"

#include "common/fmc/field_io.h"

namespace {

template <class Io, class Rec>
void NavRadioRecordFields(Io& io, Rec& r) {
  io.F32(0, r.adfFrequency);
  io.F32(4, r.leftFrequency);
  io.I32(8, r.leftTuning);
  io.I32(12, r.leftCourse);
  io.Chars(16, r.leftIdent);
  io.F32(20, r.rightFrequency);
  io.I32(24, r.rightTuning);
  io.I32(28, r.rightCourse);
  io.Chars(32, r.rightIdent);
  io.F32(36, r.ilsFrequency);
  io.I32(40, r.ilsTuneState);
  io.I32(44, r.ilsCourse);
  io.I32(48, r.ilsRoute);
  io.Chars(52, r.preselectLeft);
  io.Chars(67, r.preselectRight);
}

}  // namespace

bool EncodeNavRadioRecord(const NavRadioRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, NAV_RADIO_RECORD_BYTES,
                      [](FieldEncoder& io, const NavRadioRecord& r) { NavRadioRecordFields(io, r); });
}

std::array<uint8_t, NAV_RADIO_RECORD_BYTES> EncodeNavRadioRecord(const NavRadioRecord& rec) {
  std::array<uint8_t, NAV_RADIO_RECORD_BYTES> image{};
  EncodeNavRadioRecord(rec, image);
  return image;
}

bool DecodeNavRadioRecord(std::span<const uint8_t> bytes, NavRadioRecord& rec) {
  return DecodeFields(bytes, rec, NAV_RADIO_RECORD_BYTES,
                      [](FieldDecoder& io, NavRadioRecord& r) { NavRadioRecordFields(io, r); });
}
