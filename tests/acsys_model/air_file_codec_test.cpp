/*
 * Checks how binary air files become a PerformanceModel and how a model is written back to bytes.
 * The tests assemble records with AirBytes and AirFileWriter, decode them from memory into a
 * zeroed model, then compare fields and the counts in the read result. Several put a plain engine
 * record after the one under test: if its thrust arrives, the decoder found the next record at the
 * right place. Malformed input must leave earlier fields intact and clip or empty the lists it
 * can't fill. The last test encodes a model and expects the same bytes in memory after decoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/aircraft/air_byte_source.h"
#include "common/aircraft/air_file_codec.h"
#include "air_file_test_writer.h"
#include "common/acsys/performance_model.h"

namespace {

using acsys::AirFileReadResult;

// The model is filled in place, so a field the file doesn't supply keeps what the caller put
// there.
AirFileReadResult Decode(const AirFileWriter& w, PerformanceModel& m) {
  acsys::MemoryAirSource source(w.bytes());
  return acsys::DecodeAirFile(source, &m);
}

AirBytes EngineRecord(double staticThrust, double inletArea) {
  AirBytes b;
  b.F64(staticThrust).F64(inletArea);
  return b;
}

// Each hex digit of an id is one decimal digit of the record number: 0x0430 is record 430, not
// 1072.
TEST(AirRecordNumber, DecodesBcdIds) {
  const struct {
    uint32_t id;
    int number;
  } cases[] = {{0x1101, 1101}, {0x0430, 430}, {0x0311, 311}, {0x1525, 1525}, {0x0000, 0}, {0x2009, 2009}};
  for (const auto& c : cases) {
    EXPECT_EQ(acsys::AirRecordNumber(c.id), c.number) << std::hex << c.id;
    EXPECT_EQ(acsys::AirRecordId(c.number), c.id) << c.number;
  }
}

TEST(AirFileDecode, TakesEveryDocumentedField) {
  AirBytes surfaces;
  // The zero runs hold the checked fields at their offsets: the first limit at 24, the flap limit
  // at 124, the spoiler limit at 132. The size check catches a miscounted gap, which would shift
  // all the fields after it.
  surfaces.F64(180).Zeros(16).F64(0.4).F64(0.3).F64(0.35).F64(0.25).Zeros(68).F64(0.52).F64(0.78);
  ASSERT_EQ(surfaces.size(), 140u);
  AirBytes coefficients;
  // The four 16-bit values after the weight are drag terms in units of 1/2048, so 38 is read as
  // about 0.0186.
  coefficients.Zeros(28).I32(190000).Zeros(16).I16(38).I16(286).I16(41).I16(102).Zeros(34);
  coefficients.I16(1200).I16(-300).F64(2.3).F64(-1.0).Zeros(60).F64(-1.25).F64(-0.12).F64(0.01).F64(-0.03);
  ASSERT_EQ(coefficients.size(), 202u);
  AirBytes wing;
  // Lengths are stored in inches; the decoder turns the span of 1873 into 156.08 ft but keeps the
  // root chord as it is.
  wing.I32(3050).I32(1873).I32(347).Zeros(6).I32(3072);
  AirBytes tail;
  tail.I32(836).I32(733).I32(-846).Zeros(4).I16(365);
  AirBytes drag;
  for (int i = 0; i < 17; ++i) drag.U16(static_cast<uint16_t>(i * 3));
  AirBytes engines;
  engines.I16(2);

  AirFileWriter w;
  w.Record(0x0311, engines)
      .Record(0x0320, surfaces)
      .Record(0x0404, AirFileWriter::Points(2, {{-0.1, -0.3}, {0.2, 1.3}}))
      .Record(0x0430, drag)
      .Record(0x1101, coefficients)
      .Record(0x1204, wing)
      .Record(0x1205, tail)
      .Record(0x1501, EngineRecord(60000, 47.8))
      .Record(0x1506, AirFileWriter::Table(3, 4));

  PerformanceModel m = ZeroedModel();
  const AirFileReadResult r = Decode(w, m);
  EXPECT_EQ(r.records, 9);
  EXPECT_EQ(r.recordsTaken, 9);
  EXPECT_FALSE(r.truncated);

  EXPECT_EQ(m.engineCount, 2);
  EXPECT_EQ(m.elevatorArea, 180);
  EXPECT_EQ(m.elevatorUpLimit, 0.4);
  EXPECT_EQ(m.elevatorDownLimit, 0.3);
  EXPECT_EQ(m.aileronUpLimit, 0.35);
  EXPECT_EQ(m.aileronDownLimit, 0.25);
  EXPECT_EQ(m.flapLimit, 0.52);
  EXPECT_EQ(m.spoilerLimit, 0.78);
  EXPECT_EQ(m.liftCurveTable.count, 2);
  EXPECT_EQ(m.liftCurveTable.points[1].y, 1.3);
  EXPECT_EQ(m.machDragTable[16], 48);
  EXPECT_EQ(m.emptyWeight, 190000);
  EXPECT_EQ(m.cdZeroLift, 38 / 2048.0);
  EXPECT_EQ(m.cdSpoilers, 102 / 2048.0);
  EXPECT_EQ(m.record1101ValueA, 1200);
  EXPECT_EQ(m.record1101ValueB, -300);
  EXPECT_EQ(m.clFlaps, 2.3);
  EXPECT_EQ(m.clSpoilers, -1.0);
  EXPECT_EQ(m.cmElevator, -1.25);
  EXPECT_EQ(m.cmSpoilers, -0.03);
  EXPECT_EQ(m.wingArea, 3050);
  EXPECT_DOUBLE_EQ(m.wingSpan, 1873 / 12.0);
  EXPECT_EQ(m.wingRootChord, 347);
  const double aspect = (1873 / 12.0) * (1873 / 12.0) / 3050;
  EXPECT_DOUBLE_EQ(m.aspectRatio, aspect);
  // The efficiency is derived from the last wing value and the aspect ratio of about 7.99: 65536 /
  // (7.99 * 3072 * pi) is about 0.85.
  EXPECT_DOUBLE_EQ(m.oswaldEfficiency, 65536 / (aspect * 3072 * 3.141592654));
  EXPECT_DOUBLE_EQ(m.htailSpan, 733 / 12.0);
  EXPECT_EQ(m.htailPosLon, -846);
  EXPECT_DOUBLE_EQ(m.htailIncidence, 2.0 * 3.141592654 / 180);  // 365 / 182.5 = 2 degrees
  EXPECT_EQ(m.staticThrust, 60000);
  EXPECT_EQ(m.inletArea, 47.8);
  EXPECT_EQ(m.thrustTable.rows, 3);
  EXPECT_EQ(m.thrustTable.columns, 4);
  // The writer fills a cell with 100 * row + column, so a value tells which cell it came from.
  EXPECT_EQ(m.thrustTable.grid[2][3], 203);
}

TEST(AirFileDecode, LongerRecordIsReadFromItsStartAndPassedOver) {
  // The record is 200 bytes where the known fields end at 140. The next one must be found by the
  // stored length, not by the fields read.
  AirBytes surfaces;
  surfaces.F64(181).Zeros(192);
  AirFileWriter w;
  w.Record(0x0320, surfaces).Record(0x1501, EngineRecord(55000, 40));
  ASSERT_EQ(surfaces.size(), 200u);
  PerformanceModel m = ZeroedModel();
  Decode(w, m);
  EXPECT_EQ(m.elevatorArea, 181);
  EXPECT_EQ(m.staticThrust, 55000);
}

TEST(AirFileDecode, UnknownLargeRecordIsPassedOver) {
  AirBytes big;
  big.Zeros(100000);
  AirFileWriter w;
  w.Record(0x9999, big).Record(0x1501, EngineRecord(55000, 40));
  PerformanceModel m = ZeroedModel();
  const AirFileReadResult r = Decode(w, m);
  // Every record met is counted, but only those the model uses count as taken.
  EXPECT_EQ(r.records, 2);
  EXPECT_EQ(r.recordsTaken, 1);
  EXPECT_EQ(m.staticThrust, 55000);
}

TEST(AirFileDecode, PointListKeepsFiftyPairs) {
  AirFileWriter w;
  // Each x equals its index, so x 49 in the last slot shows that the first fifty pairs were kept.
  w.Record(0x0401, AirFileWriter::PointsRamp(60, 60)).Record(0x1501, EngineRecord(1, 2));
  PerformanceModel m = ZeroedModel();
  Decode(w, m);
  EXPECT_EQ(m.liftMachTable.count, 50);
  EXPECT_EQ(m.liftMachTable.points[49].x, 49);
  EXPECT_EQ(m.staticThrust, 1);
}

TEST(AirFileDecode, TableKeepsTwentyFiveRowsOfTenColumnsAligned) {
  AirFileWriter w;
  // Each row must be stepped over by its stored 12 columns though only 10 are kept. Stepping by 10
  // would put the 10 from row 0, column 10 into grid[1][0] instead of 100.
  w.Record(0x1507, AirFileWriter::Table(30, 12)).Record(0x1501, EngineRecord(1, 2));
  PerformanceModel m = ZeroedModel();
  Decode(w, m);
  EXPECT_EQ(m.fuelFlowTable.rows, 25);
  EXPECT_EQ(m.fuelFlowTable.columns, 10);
  EXPECT_EQ(m.fuelFlowTable.grid[24][9], 2409);
  EXPECT_EQ(m.fuelFlowTable.grid[1][0], 100);
  EXPECT_EQ(m.staticThrust, 1);
}

TEST(AirFileDecode, OnlyTheFirstThrustTableCounts) {
  AirFileWriter w;
  w.Record(0x1506, AirFileWriter::Table(2, 3)).Record(0x1506, AirFileWriter::Table(4, 4));
  PerformanceModel m = ZeroedModel();
  const AirFileReadResult r = Decode(w, m);
  EXPECT_EQ(r.recordsTaken, 1);
  EXPECT_EQ(m.thrustTable.rows, 2);
  EXPECT_EQ(m.thrustTable.columns, 3);
  // The second table would have put 200 here, so 0 shows that none of its cells got in.
  EXPECT_EQ(m.thrustTable.grid[2][0], 0);
}

TEST(AirFileDecode, LaterRecordsOfOtherKindsReplaceEarlierOnes) {
  AirFileWriter w;
  w.Record(0x0401, AirFileWriter::PointsRamp(5, 5)).Record(0x0401, AirFileWriter::PointsRamp(2, 2));
  PerformanceModel m = ZeroedModel();
  Decode(w, m);
  EXPECT_EQ(m.liftMachTable.count, 2);
  EXPECT_EQ(m.liftMachTable.points[4].x, 0);  // nothing stale behind the new count
}

// ---- malformed files ----------------------------------------------------------------

TEST(AirFileMalformed, ShortRecordTakesOnlyTheFieldsInside) {
  AirBytes partial;
  partial.F64(52000).Zeros(4);  // 12 bytes: inletArea does not fit
  AirFileWriter w;
  w.Record(0x1501, partial).Record(0x0311, AirBytes().I16(2));
  PerformanceModel m = ZeroedModel();
  // The 7 is a marker: a field that doesn't fit in the record must be left alone, not zeroed or
  // half read.
  m.inletArea = 7;
  Decode(w, m);
  EXPECT_EQ(m.staticThrust, 52000);
  EXPECT_EQ(m.inletArea, 7);
  EXPECT_EQ(m.engineCount, 2);
}

TEST(AirFileMalformed, NegativeCountsGiveEmptyListsAndTables) {
  AirFileWriter w;
  w.Record(0x0404, AirFileWriter::Points(-5, {{1, 2}}))
      .Record(0x1502, AirBytes().I32(-3).I32(4).F64(1))
      .Record(0x1504, AirBytes().I32(3).I32(-1).F64(1));
  PerformanceModel m = ZeroedModel();
  // Counts start above zero, so the zeros checked below must have been written by the decoder.
  m.liftCurveTable.count = 3;
  m.thrustToN1Table.rows = 5;
  m.leverToThrustTable.rows = 5;
  Decode(w, m);
  EXPECT_EQ(m.liftCurveTable.count, 0);
  EXPECT_EQ(m.thrustToN1Table.rows, 0);
  EXPECT_EQ(m.leverToThrustTable.rows, 0);
  // One negative dimension empties the whole table, so the 3 promised rows are dropped as well.
  EXPECT_EQ(m.leverToThrustTable.columns, 0);
}

TEST(AirFileMalformed, CountsAreClippedToTheRecordLength) {
  AirFileWriter w;
  // 40 pairs promised, 3 present; a 2^31-1 x 2^31-1 table with one row present.
  w.Record(0x0473, AirFileWriter::Points(40, {{0, 1}, {1, 2}, {2, 3}}));
  AirBytes hugeTable;
  // The promised cells times 8 bytes overflow even 64 bits, so the size has to be bounded by the
  // record length. The 80 bytes present make one row of 10.
  hugeTable.I32(INT32_MAX).I32(INT32_MAX);
  for (int c = 0; c < 10; ++c) hugeTable.F64(c);
  w.Record(0x1502, hugeTable).Record(0x1501, EngineRecord(3, 4));
  PerformanceModel m = ZeroedModel();
  const AirFileReadResult r = Decode(w, m);
  EXPECT_EQ(m.momentAlphaTable.count, 3);
  EXPECT_EQ(m.thrustToN1Table.rows, 1);
  EXPECT_EQ(m.thrustToN1Table.columns, 10);
  EXPECT_EQ(m.thrustToN1Table.grid[0][9], 9);
  EXPECT_EQ(m.staticThrust, 3);
  // The counts inside the records are wrong but the record lengths are right, so the file isn't
  // truncated.
  EXPECT_FALSE(r.truncated);
}

// A record header is a 4-byte id and a 4-byte length. The tails break off inside the id, inside
// the length, 12 bytes into a promised 52, and after a length of 0xFFFFFFFF, which would wrap if
// added to an offset in 32 bits.
struct TruncationCase {
  const char* name;
  AirBytes tail;
};

class AirFileTruncated : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(AirFileTruncated, KeepsWhatCameBeforeAndStops) {
  AirFileWriter w;
  w.Record(0x1501, EngineRecord(42, 43)).Tail(GetParam().tail);
  PerformanceModel m = ZeroedModel();
  const AirFileReadResult r = Decode(w, m);
  EXPECT_TRUE(r.truncated);
  // A bad tail must not undo the complete record before it.
  EXPECT_EQ(m.staticThrust, 42);
  EXPECT_EQ(m.inletArea, 43);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, AirFileTruncated,
    ::testing::Values(TruncationCase{"PartialId", AirBytes().U16(0x1101)},
                      TruncationCase{"PartialLength", AirBytes().U32(0x1501).U16(16)},
                      TruncationCase{"RecordCutShort", AirBytes().U32(0x0404).U32(52).I32(3).F64(1)},
                      TruncationCase{"LengthBeyondTheFile", AirBytes().U32(0x1205).U32(0xFFFFFFFFu).I32(5)}),
    [](const auto& info) { return info.param.name; });

TEST(AirFileMalformed, EmptyFileAndNullModelAreHarmless) {
  PerformanceModel m = ZeroedModel();
  const AirFileReadResult empty = Decode(AirFileWriter(), m);
  // Ending exactly where a record would begin is a normal end, even with no record at all.
  EXPECT_EQ(empty.records, 0);
  EXPECT_FALSE(empty.truncated);

  AirFileWriter w;
  w.Record(0x1501, EngineRecord(1, 2));
  acsys::MemoryAirSource source(w.bytes());
  // Without a model the records are still walked and counted, with nowhere to store the fields.
  EXPECT_EQ(acsys::DecodeAirFile(source, nullptr).records, 1);
}

// ---- encoding ------------------------------------------------------------------------

TEST(AirFileEncode, DecodesBackToTheSameModel) {
  // Both models start zeroed because the memcmp at the end compares every byte, including unset
  // fields and any padding.
  PerformanceModel m = ZeroedModel();
  m.engineCount = 2;
  m.elevatorArea = 180;
  m.flapLimit = 0.5;
  m.aileronDownLimit = 0.25;
  m.liftCurveTable.count = 2;
  m.liftCurveTable.points[0] = {-0.1, -0.2};
  m.liftCurveTable.points[1] = {0.3, 1.5};
  m.pressureTable.count = 1;
  m.pressureTable.points[0] = {100, 1.1};
  // Values from 65535 down to 65519 use the top of the unsigned 16-bit range.
  for (int i = 0; i < 17; ++i) m.machMomentTable[i] = static_cast<uint16_t>(65535 - i);
  m.emptyWeight = 190000;
  // A whole multiple of 1/2048 survives the 16-bit storage exactly. A value such as 0.02 is 40.96
  // units and would not come back equal.
  m.cdGear = 41 / 2048.0;
  m.cmGear = 0.01;
  m.wingArea = 3000;
  m.wingSpan = 150;  // 1800 inches
  m.wingRootChord = 340;
  m.staticThrust = 60000;
  m.leverToThrustTable.rows = 3;
  m.leverToThrustTable.columns = 3;
  m.leverToThrustTable.grid[2][2] = 86;

  PerformanceModel back = ZeroedModel();
  const std::vector<uint8_t> bytes = acsys::EncodeAirFile(m);
  acsys::MemoryAirSource source(bytes);
  const AirFileReadResult r = acsys::DecodeAirFile(source, &back);
  // The encoder writes records for empty tables and unset fields too, so the count is far above
  // the few groups filled here.
  EXPECT_EQ(r.records, 17);
  EXPECT_FALSE(r.truncated);
  // The wing record derives these two on reading.
  m.aspectRatio = back.aspectRatio;
  // Neither value was set in m, so both are copied from the decoded model or the memcmp would
  // fail. The aspect ratio is checked on its own: 150 * 150 / 3000 = 7.5.
  m.oswaldEfficiency = back.oswaldEfficiency;
  EXPECT_DOUBLE_EQ(back.aspectRatio, 150.0 * 150.0 / 3000);
  EXPECT_EQ(std::memcmp(&m, &back, sizeof m), 0);
}

}  // namespace
