// A field of each smaller record, set to a known value, appears at its
// stored offset in the image.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/fmc/approach_ref_codec.h"
#include "common/fmc/fix_info_codec.h"
#include "common/fmc/hold_path_codec.h"
#include "common/fmc/nav_radio_codec.h"
#include "common/fmc/perf_record_codec.h"
#include "tests/support/bytes.h"

namespace {

using avtest::ByteWriter;

// One row of the table. The encoder is held as a function without arguments that returns a vector,
// because the records have different types and image sizes and could not share one list otherwise.
struct FieldCase {
  std::string name;
  std::function<std::vector<uint8_t>()> encode;  // record with one field set
  size_t offset;
  std::vector<uint8_t> expected;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of
// dumping the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// Callers name Rec explicitly so that a lambda can convert to the setter type, while N is deduced
// from the encoder's return type.
template <class Rec, size_t N>
std::function<std::vector<uint8_t>()> With(std::array<uint8_t, N> (*encode)(const Rec&),
                                           std::function<void(Rec&)> set) {
  // Captures by value because the function runs later, inside the test, when the arguments of With
  // are gone.
  return [=] {
    // Starts from zero, so that the setter's field is the only source of nonzero bytes in the
    // image. The test relies on this when it checks the remaining bytes.
    Rec r{};
    set(r);
    auto image = encode(r);
    return std::vector<uint8_t>(image.begin(), image.end());
  };
}

// Offsets inside nested parts are written as sums to show their origin. The fourth longitude is 56
// + 3 * 8 = 80, and the kind of the second fix entry is 448 + 32 + 28 = 508, with 448 the start of
// the entries and 32 the size of one. When adding a row, set a single field to a nonzero value and
// make sure a strcpy text fits with its terminator.
std::vector<FieldCase> FieldCases() {
  return {
      {"PerfFuel", With<PerfRecord>(EncodePerfRecord, [](PerfRecord& p) { p.fuel = 96.4; }), 8,
       ByteWriter().F64(96.4)},
      {"PerfCostIndex", With<PerfRecord>(EncodePerfRecord, [](PerfRecord& p) { p.costIndex = 10000; }), 32,
       ByteWriter().I32(10000)},
      {"PerfTakeoffRunway",
       With<PerfRecord>(EncodePerfRecord, [](PerfRecord& p) { std::strcpy(p.takeoffRunway, "16L"); }), 128,
       ByteWriter().Text("16L", 4)},
      {"PerfClimbMach", With<PerfRecord>(EncodePerfRecord, [](PerfRecord& p) { p.climbMach = 0.8f; }), 168,
       ByteWriter().F32(0.8f)},
      {"PerfEndOfDescentAltitude",
       With<PerfRecord>(EncodePerfRecord, [](PerfRecord& p) { p.endOfDescentAltitude = -9999; }), 344,
       ByteWriter().I32(-9999)},
      {"PerfDestinationFuel",
       With<PerfRecord>(EncodePerfRecord, [](PerfRecord& p) { p.destinationFuel = 12.5f; }), 356,
       ByteWriter().F32(12.5f)},
      {"ApproachRunwayIcao",
       With<ApproachRefRecord>(EncodeApproachRefRecord,
                               [](ApproachRefRecord& a) { std::strcpy(a.runway.icao, "KPDX"); }),
       24 + 25, ByteWriter().Text("KPDX", 5)},
      {"ApproachVref", With<ApproachRefRecord>(EncodeApproachRefRecord, [](ApproachRefRecord& a) { a.vref = 400; }),
       108, ByteWriter().I32(400)},
      {"NavRadioRightIdent",
       With<NavRadioRecord>(EncodeNavRadioRecord, [](NavRadioRecord& n) { std::strcpy(n.rightIdent, "BTG"); }),
       32, ByteWriter().Text("BTG", 4)},
      {"NavRadioPreselectRight",
       With<NavRadioRecord>(EncodeNavRadioRecord,
                            [](NavRadioRecord& n) { std::strcpy(n.preselectRight, "116.80"); }),
       67, ByteWriter().Text("116.80", 17)},
      {"HoldPathPointLon3",
       With<HoldPathRecord>(EncodeHoldPathRecord, [](HoldPathRecord& h) { h.pointLon[3] = -122.5; }),
       56 + 24, ByteWriter().F64(-122.5)},
      {"HoldPathPhase", With<HoldPathRecord>(EncodeHoldPathRecord, [](HoldPathRecord& h) { h.phase = 4; }), 112,
       ByteWriter().I32(4)},
      {"FixInfoFixName",
       With<FixInfoRecord>(EncodeFixInfoRecord, [](FixInfoRecord& f) { std::strcpy(f.fix.name, "SEA"); }), 0,
       ByteWriter().Text("SEA", 8)},
      {"FixInfoSecondEntryKind",
       With<FixInfoRecord>(EncodeFixInfoRecord, [](FixInfoRecord& f) { f.entries[1].kind = FIX_ENTRY_RADIAL; }),
       448 + 32 + 28, ByteWriter().I32(1)},
      {"FixInfoAbeamEta",
       With<FixInfoRecord>(EncodeFixInfoRecord, [](FixInfoRecord& f) { f.abeam.eta = -1.0f; }), 544 + 8,
       ByteWriter().F32(-1.0f)},
      {"FixInfoRecompute",
       With<FixInfoRecord>(EncodeFixInfoRecord, [](FixInfoRecord& f) { f.recomputeFixInfo = 1; }), 592,
       ByteWriter().I32(1)},
  };
}

// Holds no state; it only ties the table rows to the test below.
class StoredFieldOffset : public ::testing::TestWithParam<FieldCase> {};

TEST_P(StoredFieldOffset, ValueAppearsAtItsOffsetAndNowhereElse) {
  const FieldCase& c = GetParam();
  std::vector<uint8_t> image = c.encode();
  // Has to stop the test on failure, since the iterators built next would run past the end of a
  // shorter image.
  ASSERT_LE(c.offset + c.expected.size(), image.size());
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + c.offset, image.begin() + c.offset + c.expected.size()),
            c.expected);
  // Everything else of an otherwise zero record stays zero.
  for (size_t i = 0; i < image.size(); ++i) {
    // Skips the bytes already compared. For HoldPathPhase these are 112 to 115; a copy of the
    // value anywhere else in the image fails the check below.
    if (i >= c.offset && i < c.offset + c.expected.size()) continue;
    // Stops at the first stray byte, so one misplaced field does not produce a message for every
    // byte it touches.
    ASSERT_EQ(image[i], 0) << "byte " << i;
  }
}

// The row name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SmallRecords, StoredFieldOffset, ::testing::ValuesIn(FieldCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
