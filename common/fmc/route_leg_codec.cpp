/*
 * Converts a route leg to and from its 448-byte image, with one field list run by either the
 * encoder or the decoder. The winds go through a smaller list of their own, called once per wind.
 * The offsets are those of the stored image; from the links on, they match the struct only on a
 * 32-bit build, so elsewhere a leg cannot be stored by copying its memory.
 */
#include "common/fmc/route_leg_codec.h"

#include "common/fmc/field_io.h"

namespace {

template <class Io, class Wind>
void LegWindFields(Io& io, size_t off, Wind& w) {
  io.I32(off + 0, w.altitude);
  io.I32(off + 4, w.speed);
  io.I32(off + 8, w.direction);
  io.I32(off + 12, w.temperature);
  io.I32(off + 16, w.propagated);
}

template <class Io, class Leg>
void RouteLegFields(Io& io, Leg& leg) {
  io.Chars(0, leg.name);
  io.F64(8, leg.lat);
  io.F64(16, leg.lon);
  io.I32(24, leg.discontinuity);
  io.I32(28, leg.activeFlag);
  io.F32(32, leg.navFrequency);
  io.I16(36, leg.legNumber);
  io.Raw(38, leg.reserved38);
  io.F32(40, leg.speed);
  io.I32(44, leg.holdGroundSpeed);
  io.I32(48, leg.altitude);
  io.I32(52, leg.altitudeAbove);
  io.I32(56, leg.legKind);
  io.U32(60, leg.constraintFlags);
  io.I16(64, leg.altitudeKind);
  io.Raw(66, leg.reserved66);
  io.F32(68, leg.course);
  io.F32(72, leg.distance);
  io.Chars(76, leg.via);
  io.Chars(92, leg.refPlace);
  io.F32(108, leg.refBearing);
  io.F32(112, leg.refDistance);
  io.Raw(116, leg.reserved116);
  io.F64(120, leg.offsetLat);
  io.F64(128, leg.offsetLon);
  io.F32(136, leg.predictedTime);
  io.F32(140, leg.predictedFuel);
  io.I32(144, leg.holdQuadrant);
  io.I32(148, leg.holdRadial);
  io.I32(152, leg.holdInboundCourse);
  io.I32(156, leg.holdTurnLeft);
  io.F32(160, leg.holdLegTime);
  io.F32(164, leg.holdLegDistance);
  io.I32(168, leg.holdEfcTime);
  io.Raw(172, leg.reserved172);
  io.I32(176, leg.holdBestSpeed);
  io.I32(180, leg.holdGuidanceState);
  io.Raw(184, leg.reserved184);
  io.I32(188, leg.holdExitArmed);
  io.I32(192, leg.isHold);
  io.I32(196, leg.windCount);
  io.I16(200, leg.enteredWindCount);
  io.I16(202, leg.temperatureEntered);
  // A wind is five 4-byte fields, 20 bytes, so the four start at 204, 224, 244 and 264 and end at
  // 284, where temperature begins.
  for (size_t i = 0; i < 4; ++i) LegWindFields(io, 204 + LEG_WIND_BYTES * i, leg.winds[i]);
  io.I32(284, leg.temperature);
  io.I32(288, leg.temperatureAltitude);
  io.I32(292, leg.procLegType);
  io.I32(296, leg.procHeading);
  io.U32(300, leg.procTurn);
  io.I32(304, leg.procCourse);
  io.Raw(308, leg.reserved308);
  io.F64(312, leg.procLat);
  io.F64(320, leg.procLon);
  io.F32(328, leg.procValue);
  io.I32(332, leg.bankLimit);
  io.Raw(336, leg.reserved336);
  // Each link takes 4 bytes in the image whatever the pointer size, which keeps reserved444 at 444
  // on every build.
  io.Link(436, leg.next);
  io.Link(440, leg.prev);
  io.Raw(444, leg.reserved444);
}

}  // namespace

bool EncodeRouteLeg(const RouteLeg& leg, std::span<uint8_t> out) {
  return EncodeFields(leg, out, ROUTE_LEG_BYTES,
                      [](FieldEncoder& io, const RouteLeg& l) { RouteLegFields(io, l); });
}

std::array<uint8_t, ROUTE_LEG_BYTES> EncodeRouteLeg(const RouteLeg& leg) {
  std::array<uint8_t, ROUTE_LEG_BYTES> image{};
  EncodeRouteLeg(leg, image);
  return image;
}

// Decoding into a node that is already in a list clears its links, so the caller has to set next
// and prev afterwards.
bool DecodeRouteLeg(std::span<const uint8_t> bytes, RouteLeg& leg) {
  return DecodeFields(bytes, leg, ROUTE_LEG_BYTES,
                      [](FieldDecoder& io, RouteLeg& l) { RouteLegFields(io, l); });
}
