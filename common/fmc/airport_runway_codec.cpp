/*
 * Turns a runway record into its 80-byte stored image and back through one field table, so both
 * directions share the same offsets.
 */
#include "common/fmc/airport_runway_codec.h"

#include "common/fmc/field_io.h"

namespace {

template <class Io, class Rec>
void AirportRunwayFields(Io& io, Rec& r) {
  io.Chars(0, r.name);
  io.Chars(25, r.icao);
  io.Chars(30, r.runway);
  io.I16(34, r.runwayLength);
  io.I16(36, r.runwayHeading);
  // Reserved bytes are listed so that they survive a round trip; a byte no entry covers would be
  // stored as 0.
  io.Raw(38, r.reserved38);
  io.F64(40, r.lat);
  io.F64(48, r.lon);
  io.F32(56, r.ilsFrequency);
  io.I16(60, r.ilsCourse);
  io.Raw(62, r.reserved62);
  io.I32(64, r.elevation);
  io.Link(68, r.next);
  io.Link(72, r.prev);
  io.Raw(76, r.reserved76);
}

}  // namespace

bool EncodeAirportRunwayRecord(const AirportRunwayRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, AIRPORT_RUNWAY_RECORD_BYTES,
                      [](FieldEncoder& io, const AirportRunwayRecord& r) { AirportRunwayFields(io, r); });
}

std::array<uint8_t, AIRPORT_RUNWAY_RECORD_BYTES> EncodeAirportRunwayRecord(
    const AirportRunwayRecord& rec) {
  std::array<uint8_t, AIRPORT_RUNWAY_RECORD_BYTES> image{};
  // The result can go unchecked: the array has exactly the size that the span overload requires,
  // so the call can't fail.
  EncodeAirportRunwayRecord(rec, image);
  return image;
}

bool DecodeAirportRunwayRecord(std::span<const uint8_t> bytes, AirportRunwayRecord& rec) {
  return DecodeFields(bytes, rec, AIRPORT_RUNWAY_RECORD_BYTES,
                      [](FieldDecoder& io, AirportRunwayRecord& r) { AirportRunwayFields(io, r); });
}
