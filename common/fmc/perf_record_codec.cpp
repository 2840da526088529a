/*
 * Converts a performance record to and from its 360-byte image. One field list serves both
 * directions: the public functions hand it to EncodeFields or DecodeFields with the matching
 * coder, so a field cannot be written at one offset and read at another. The offsets repeat those
 * asserted in perf_record.h, and changing one would make state files already stored read wrongly.
 */
#include "common/fmc/perf_record_codec.h"

#include "common/fmc/field_io.h"

namespace {

// Rec is const PerfRecord when encoding and PerfRecord when decoding, so the same calls either
// read the members or fill them. Each entry gives the stored offset and, by the method chosen, the
// stored type, which has to match the member. The entries, reserved bytes included, cover the
// image without a gap: the last float starts at 356 and ends at 360.
template <class Io, class Rec>
void PerfRecordFields(Io& io, Rec& r) {
  io.F32(0, r.grossWeight);
  // Bytes 4 to 7 bring fuel to offset 8, a multiple of its own size.
  io.Raw(4, r.reserved4);
  io.F64(8, r.fuel);
  io.I32(16, r.fuelSource);
  io.F32(20, r.zfw);
  io.F32(24, r.reserves);
  io.I32(28, r.stepSize);
  io.I32(32, r.costIndex);
  io.I32(36, r.cruiseAltitude);
  io.F32(40, r.cg);
  io.I32(44, r.takeoffFlaps);
  io.I32(48, r.positionShift);
  io.F32(52, r.takeoffGrossWeight);
  io.I32(56, r.v1);
  io.I32(60, r.vr);
  io.I32(64, r.v2);
  io.I32(68, r.refV1);
  io.I32(72, r.refVr);
  io.I32(76, r.refV2);
  io.F32(80, r.stabTrim);
  io.I32(84, r.assumedTemp);
  io.I32(88, r.assumedTempFahrenheit);
  io.I32(92, r.oat);
  io.I32(96, r.oatFahrenheit);
  io.I32(100, r.windDirection);
  io.I32(104, r.windSpeed);
  io.I32(108, r.headwind);
  io.I32(112, r.crosswind);
  io.I32(116, r.accelHeight);
  io.F32(120, r.runwaySlope);
  io.I32(124, r.runwayWet);
  io.Chars(128, r.takeoffRunway);
  io.I32(132, r.takeoffRunwayIsRouteRunway);
  io.I32(136, r.transitionAltitude);
  io.I32(140, r.maxAngleSpeed);
  io.I32(144, r.climbRestrictionAltitude);
  io.I32(148, r.climbRestrictionSpeed);
  io.I32(152, r.climbTransitionAltitude);
  io.I32(156, r.climbTransitionSpeed);
  io.I32(160, r.climbCas);
  io.I32(164, r.climbSpeedCap);
  io.F32(168, r.climbMach);
  io.I32(172, r.climbEcon);
  io.I32(176, r.climbEngineOut);
  io.I32(180, r.climbSpeedCapActive);
  io.Chars(184, r.climbConstraintFix);
  io.I32(192, r.climbConstraintAltitude);
  io.I32(196, r.climbConstraintAction);
  io.Raw(200, r.reserved200);
  io.F64(208, r.tocLat);
  io.F64(216, r.tocLon);
  io.F32(224, r.tocDistance);
  io.F32(228, r.tocTime);
  io.F32(232, r.tocFuel);
  io.F32(236, r.cruiseSpeed);
  io.I32(240, r.cruiseEcon);
  io.I32(244, r.cruiseLrc);
  io.I32(248, r.cruiseEngineOut);
  io.Raw(252, r.reserved252);
  io.F64(256, r.tdLat);
  io.F64(264, r.tdLon);
  io.F32(272, r.todDistance);
  io.F32(276, r.todTime);
  io.F32(280, r.tdFuel);
  io.I32(284, r.descentCas);
  io.Raw(288, r.reserved288);
  io.F32(292, r.descentMach);
  io.I32(296, r.descentRestrictionAltitude);
  io.I32(300, r.descentRestrictionSpeed);
  io.I32(304, r.descentTransitionAltitude);
  io.I32(308, r.descentTransitionSpeed);
  io.I32(312, r.descentEcon);
  io.Raw(316, r.reserved316);
  io.Chars(320, r.descentConstraintFix);
  io.I32(328, r.descentConstraintAltitude);
  io.I32(332, r.descentConstraintAction);
  io.Chars(336, r.endOfDescentFix);
  io.I32(344, r.endOfDescentAltitude);
  io.F32(348, r.destinationDistance);
  io.F32(352, r.destinationTime);
  io.F32(356, r.destinationFuel);
}

}  // namespace

bool EncodePerfRecord(const PerfRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, PERF_RECORD_BYTES,
                      [](FieldEncoder& io, const PerfRecord& r) { PerfRecordFields(io, r); });
}

std::array<uint8_t, PERF_RECORD_BYTES> EncodePerfRecord(const PerfRecord& rec) {
  std::array<uint8_t, PERF_RECORD_BYTES> image{};
  // The image has exactly the required size, so the result is not checked. The array converts to a
  // span, which selects the overload above.
  EncodePerfRecord(rec, image);
  return image;
}

bool DecodePerfRecord(std::span<const uint8_t> bytes, PerfRecord& rec) {
  return DecodeFields(bytes, rec, PERF_RECORD_BYTES,
                      [](FieldDecoder& io, PerfRecord& r) { PerfRecordFields(io, r); });
}
