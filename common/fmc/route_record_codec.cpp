/*
 * Maps a route record to and from its fixed-size byte image. One list of offsets serves both
 * directions: EncodeFields and DecodeFields each pass an io object to it, and the kind of io
 * decides whether a field is written or read. A field moved or resized here therefore changes both
 * at once, and with them the meaning of images already stored.
 */
#include "common/fmc/route_record_codec.h"

#include "common/fmc/airport_runway_codec.h"
#include "common/fmc/field_io.h"
#include "common/fmc/route_leg_codec.h"

namespace {

// Route is deduced as const RouteRecord when encoding and as RouteRecord when decoding, so one
// body compiles for both.
template <class Io, class Route>
void RouteRecordFields(Io& io, Route& r) {
  io.Chars(0, r.origin);
  io.Chars(5, r.destination);
  io.Chars(10, r.departureRunway);
  io.Chars(17, r.coRouteName);
  io.I32(28, r.legCount);
  io.Link(32, r.legs);
  io.Chars(36, r.arrivalRunway);
  io.Chars(43, r.sidName);
  io.Chars(54, r.starName);
  io.I32(68, r.offset);
  io.I32(72, r.legsChanged);
  io.I32(76, r.interceptCourse);
  io.F64(80, r.offsetStartLat);
  io.F64(88, r.offsetStartLon);
  io.F64(96, r.originLat);
  io.F64(104, r.originLon);
  io.F64(112, r.destLat);
  io.F64(120, r.destLon);
  io.I32(128, r.destElevation);
  io.Raw(132, r.reserved132);
  // The offsets leave 80 bytes for each runway record (136 to 216, 216 to 296) and 448 for the leg
  // (312 to 760); a larger embedded image would run into the next field.
  io.Embedded(136, AIRPORT_RUNWAY_RECORD_BYTES, r.originRunway, EncodeAirportRunwayRecord,
              DecodeAirportRunwayRecord);
  io.Embedded(216, AIRPORT_RUNWAY_RECORD_BYTES, r.destRunway, EncodeAirportRunwayRecord,
              DecodeAirportRunwayRecord);
  io.F64(296, r.fromLat);
  io.F64(304, r.fromLon);
  io.Embedded(312, ROUTE_LEG_BYTES, r.fromLeg, EncodeRouteLeg, DecodeRouteLeg);
  io.F64(760, r.fromMarkLat);
  io.F64(768, r.fromMarkLon);
  io.Chars(776, r.approachName);
}

}  // namespace

bool EncodeRouteRecord(const RouteRecord& route, std::span<uint8_t> out) {
  return EncodeFields(route, out, ROUTE_RECORD_BYTES,
                      [](FieldEncoder& io, const RouteRecord& r) { RouteRecordFields(io, r); });
}

std::array<uint8_t, ROUTE_RECORD_BYTES> EncodeRouteRecord(const RouteRecord& route) {
  // Starts zeroed, so bytes the encoder leaves untouched are 0.
  std::array<uint8_t, ROUTE_RECORD_BYTES> image{};
  EncodeRouteRecord(route, image);
  return image;
}

bool DecodeRouteRecord(std::span<const uint8_t> bytes, RouteRecord& route) {
  return DecodeFields(bytes, route, ROUTE_RECORD_BYTES,
                      [](FieldDecoder& io, RouteRecord& r) { RouteRecordFields(io, r); });
}
