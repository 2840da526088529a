/*
 * Converts the FMC status record to and from its 832-byte stored image. FmcStateRecordFields is
 * the one list of fields and offsets; encoding runs it with a FieldEncoder and decoding with a
 * FieldDecoder, so a field added or moved there changes both directions together. The offsets are
 * written out instead of taken from the struct, because the record holds two pointers whose size
 * depends on the build.
 */
#include "common/fmc/fmc_state_codec.h"

#include "common/fmc/field_io.h"

namespace {

// Rec is deduced as const when encoding and as mutable when decoding, which lets one table serve
// both. Entries must not overlap: the later one would overwrite the earlier one's bytes in the
// image.
template <class Io, class Rec>
void FmcStateRecordFields(Io& io, Rec& r) {
  // Character fields travel at their full array length, with whatever follows the terminator, so
  // changing an array's size in the record changes how many bytes are stored.
  io.Chars(0, r.modelName);
  io.Chars(10, r.engineName);
  io.Raw(23, r.reserved23);
  io.Chars(24, r.utcHourText);
  io.Chars(27, r.utcMinuteText);
  io.Chars(30, r.utcSecondTenText);
  io.F64(32, r.fmcLat);
  io.F64(40, r.fmcLon);
  io.Chars(48, r.lastPosText);
  io.Chars(53, r.lastPosLatMinText);
  io.Chars(58, r.lastPosLonText);
  io.Chars(64, r.lastPosLonMinText);
  io.Raw(70, r.reserved70);
  io.I32(72, r.onGround);
  io.I32(76, r.messageShown);
  io.Chars(80, r.refAirport);
  io.Raw(104, r.reserved104);
  io.I32(108, r.rteRouteShown);
  io.I32(112, r.rtePage);
  io.I32(116, r.activeRouteState);
  io.I32(120, r.legsRouteShown);
  io.I32(124, r.legsPage);
  io.I32(128, r.selectPage);
  io.Chars(132, r.flightNumber);
  io.Raw(143, r.reserved143);
  io.F32(144, r.courseToActive);
  io.F32(148, r.distanceToActive);
  io.F32(152, r.magneticVariation);
  io.I32(156, r.pendingExec);
  io.I32(160, r.vnavPhase);
  io.I32(164, r.modBackupValid);
  io.I16(168, r.departuresRouteShown);
  io.I16(170, r.arrivalsRouteShown);
  io.I16(172, r.depPage);
  io.I16(174, r.arrPage);
  io.Chars(176, r.depArrAirport);
  io.I32(184, r.depLeftCount);
  io.I32(188, r.arrLeftCount);
  io.I32(192, r.arrRightCount);
  io.I32(196, r.depRunwayCount);
  io.I32s(200, r.legsStep);
  io.I32(208, r.efisModeCapt);
  io.I32(212, r.selectPurpose);
  io.F32(216, r.pendingDistance);
  io.F32(220, r.pendingBearing1);
  io.F32(224, r.pendingBearing2);
  // These bytes fill the gap up to 232, so that the next double starts at a multiple of 8; the
  // reserved bytes at 252, 388 and 524 do the same for 256, 392 and 528.
  io.Raw(228, r.reserved228);
  io.F64(232, r.pendingPlaceLat);
  io.F64(240, r.pendingPlaceLon);
  io.I32(248, r.copiedLegFromRte1);
  io.Raw(252, r.reserved252);
  io.F64(256, r.copiedLegLat);
  io.F64(264, r.copiedLegLon);
  io.F32(272, r.copiedLegFrequency);
  io.I32(276, r.copiedLegKind);
  io.F32(280, r.copiedLegBearing);
  io.F32(284, r.copiedLegDistance);
  io.I32(288, r.copiedLegFromRte2);
  io.Chars(292, r.copiedLegName);
  io.I32(300, r.pendingSave);
  io.Chars(304, r.rte1SaveName);
  io.Chars(315, r.rte2SaveName);
  io.Chars(326, r.procSaveName);
  io.Chars(337, r.arrivalSaveName);
  io.Chars(348, r.transSaveName);
  io.Raw(359, r.reserved359);
  io.I32(372, r.messageSubState);
  io.I32(376, r.selectFromRte);
  io.I32(380, r.takeoffRefPage);
  io.I32(384, r.vnavPageShown);
  io.Raw(388, r.reserved388);
  io.F64(392, r.utcHours);
  io.F64(400, r.setIrsLat);
  io.F64(408, r.setIrsLon);
  io.I32(416, r.posPage);
  io.I32(420, r.interceptEntered);
  io.I32(424, r.progressPage);
  // An address means nothing to a later run, so only the four-byte slot is kept and the offsets
  // after it stay the same on every build.
  io.Link(428, r.navRadio);
  io.I32(432, r.perfModPending);
  io.I32(436, r.approachSelection);
  io.I32(440, r.starSelected);
  io.I32(444, r.sidSelected);
  io.I32(448, r.depRunwaySelected);
  io.Chars(452, r.starTransition);
  io.Chars(463, r.sidTransition);
  io.Chars(474, r.approachTransition);
  io.I32(500, r.saveRoutePage);
  io.F64(504, r.lastPosLat);
  io.F64(512, r.lastPosLon);
  io.F32(520, r.irsHeadingShown);
  io.Raw(524, r.reserved524);
  io.F64(528, r.irsHeadingTime);
  io.I32(536, r.posRefToggle);
  io.F32(540, r.irsAverageLat);
  io.F32(544, r.irsAverageLon);
  io.F32(548, r.radioLat);
  io.F32(552, r.radioLon);
  io.I32(556, r.irsSelection);
  io.I32(560, r.positionSource);
  io.I32(564, r.abeamPointsMade);
  io.I32(568, r.routeCopyDone);
  io.I32(572, r.rteCopyComplete);
  io.I32(576, r.directToPrompts);
  io.I32(580, r.holdRouteShown);
  io.I32(584, r.holdShown);
  io.I32(588, r.holdAtPending);
  io.I32(592, r.copiedLegNumber);
  io.I32(596, r.holdAtFixEntered);
  io.Link(600, r.holdPath);
  io.I32(604, r.altitudeRounded);
  // Six floats fill bytes 608 to 631: the state file codec treats the first three as latitude
  // biases and the last three as longitude biases.
  io.F32s(608, r.irsBias);
  io.I32(632, r.windLegNumber);
  io.Raw(636, r.engineRan);
  io.Raw(638, r.reserved638);
}

}  // namespace

bool EncodeFmcStateRecord(const FmcStateRecord& rec, std::span<uint8_t> out) {
  return EncodeFields(rec, out, FMC_STATE_RECORD_BYTES,
                      [](FieldEncoder& io, const FmcStateRecord& r) { FmcStateRecordFields(io, r); });
}

std::array<uint8_t, FMC_STATE_RECORD_BYTES> EncodeFmcStateRecord(const FmcStateRecord& rec) {
  std::array<uint8_t, FMC_STATE_RECORD_BYTES> image{};
  EncodeFmcStateRecord(rec, image);
  return image;
}

// The record is replaced as a whole: a field missing from the table comes back as zero and doesn't
// keep its former value.
bool DecodeFmcStateRecord(std::span<const uint8_t> bytes, FmcStateRecord& rec) {
  return DecodeFields(bytes, rec, FMC_STATE_RECORD_BYTES,
                      [](FieldDecoder& io, FmcStateRecord& r) { FmcStateRecordFields(io, r); });
}
