/*
 * Maps the APPROACH REF record to and from its 112-byte stored image through one field table, with
 * the runway passing through its own codec.
 */
#include "common/fmc/approach_ref_codec.h"

#include "common/fmc/airport_runway_codec.h"
#include "common/fmc/field_io.h"

namespace {

template <class Io, class Rec>
void ApproachRefRecordFields(Io& io, Rec& r) {
  io.F32(0, r.grossWeight);
  io.I32(4, r.weightEntered);
  io.I32(8, r.vref20);
  io.I32(12, r.vref25);
  io.I32(16, r.vref30);
  io.Raw(20, r.reserved20);
  // The runway fills bytes 24 to 103, since 24 + 80 = 104, where selectedFlaps starts. Both
  // functions are passed and the io calls the one for its direction; Embedded's parameter types
  // pick the span overload of the encoder.
  io.Embedded(24, AIRPORT_RUNWAY_RECORD_BYTES, r.runway, EncodeAirportRunwayRecord,
              DecodeAirportRunwayRecord);
  io.I32(104, r.selectedFlaps);
  io.I32(108, r.vref);
}

}  // namespace

bool EncodeApproachRefRecord(const ApproachRefRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, APPROACH_REF_RECORD_BYTES,
                      [](FieldEncoder& io, const ApproachRefRecord& r) { ApproachRefRecordFields(io, r); });
}

std::array<uint8_t, APPROACH_REF_RECORD_BYTES> EncodeApproachRefRecord(const ApproachRefRecord& rec) {
  std::array<uint8_t, APPROACH_REF_RECORD_BYTES> image{};
  EncodeApproachRefRecord(rec, image);
  return image;
}

bool DecodeApproachRefRecord(std::span<const uint8_t> bytes, ApproachRefRecord& rec) {
  return DecodeFields(bytes, rec, APPROACH_REF_RECORD_BYTES,
                      [](FieldDecoder& io, ApproachRefRecord& r) { ApproachRefRecordFields(io, r); });
}
