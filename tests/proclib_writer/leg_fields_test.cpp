// The fields of route legs written into a procedure and read back by the
// library's own reader: the legs the FMC gets are the legs it saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "common/fmc/route_enums.h"
#include "writer_fixture.h"

namespace {

using writertest::MakeLeg;
using writertest::TestRoute;

// One leg to write and read back. The last two members hold what may differ on return: the kind,
// and whether the reference position is the leg's own or the one set by edit.
struct LegCase {
  const char* label;
  std::function<void(RouteLeg&)> edit;  // applied to a plain leg at 47.2 N, 122.3 W
  int32_t kindBack;                     // kind the leg reads back with in a SID
  bool ownReference;                    // reads back with its own position as reference
};

const LegCase kCases[] = {
    {"plain", [](RouteLeg&) {}, LEG_SID, true},
    {"fine position", [](RouteLeg& l) { l.lat = 47.123456789012; l.lon = -122.987654321098; }, LEG_SID, true},
    {"altitude above",
     [](RouteLeg& l) {
       l.altitude = 10000;
       l.altitudeKind = ALT_ABOVE;
       // The mark for no speed constraint sits in the upper 16 bits, apart from the altitude flags
       // in the lower half.
       l.constraintFlags = NO_SPEED_CONSTRAINT << 16;
     },
     LEG_SID, true},
    {"window and speed",
     [](RouteLeg& l) {
       l.altitude = 12000;
       // The second altitude has meaning only for a window; for other kinds the test expects 0
       // back.
       l.altitudeAbove = 8000;
       l.altitudeKind = ALT_WINDOW;
       l.speed = 250.0f;
       l.constraintFlags = 0;
     },
     LEG_SID, true},
    {"mach below",
     [](RouteLeg& l) {
       l.altitude = 31000;
       l.altitudeKind = ALT_BELOW;
       // The same field carries knots or Mach: 250 in the case above, 0.78 here.
       l.speed = 0.78f;
       l.constraintFlags = 0;
     },
     LEG_SID, true},
    {"navaid", [](RouteLeg& l) { l.navFrequency = 113.4f; }, LEG_SID, true},
    {"fix dme",
     [](RouteLeg& l) {
       l.procLegType = PROC_FIX_DME;
       l.procCourse = 180;
       l.procValue = 15.0f;
       // Two 16-bit values packed in one word, here 1 and 1, or 65537. Both halves must survive;
       // the vectors case fills only the upper one.
       l.procTurn = (1u << 16) | 1u;
       // The reference lies away from the leg, so it must be stored and come back as given; this
       // is why the case ends with false.
       l.procLat = 47.4354;
       l.procLon = -122.3097;
     },
     LEG_SID, false},
    {"vectors",
     [](RouteLeg& l) {
       l.procLegType = PROC_VECTORS;
       l.procHeading = 1;
       l.procCourse = 160;
       l.procTurn = 2u << 16;
       l.procLat = 47.45;
       l.procLon = -122.31;
     },
     LEG_SID, false},
    {"altitude leg",
     [](RouteLeg& l) {
       l.procLegType = PROC_ALTITUDE;
       l.procHeading = 1;
       l.procCourse = 340;
       l.procValue = 1500.0f;
       l.altitude = 1500;
       l.altitudeKind = ALT_ABOVE;
       l.constraintFlags = NO_SPEED_CONSTRAINT << 16;
       l.procLat = l.lat;  // built on its own position
       l.procLon = l.lon;
     },
     LEG_SID, true},
    {"dar",
     [](RouteLeg& l) {
       l.procLegType = PROC_DAR;
       l.procCourse = 45;
       l.procValue = 12.5f;
       l.procLat = l.lat;
       l.procLon = l.lon;
     },
     LEG_SID, true},
    {"runway", [](RouteLeg& l) { l.legKind = LEG_RUNWAY; }, LEG_RUNWAY, true},
    {"placeholder", [](RouteLeg& l) { l.legKind = LEG_PLACEHOLDER; }, LEG_PLACEHOLDER, true},
    {"second sid form", [](RouteLeg& l) { l.legKind = LEG_SID_SECOND; }, LEG_SID_SECOND, true},
    {"airway leg with its stamp",
     [](RouteLeg& l) {
       l.legKind = LEG_AIRWAY;
       // Not a latitude: an airway leg can hold another number in this field. It must not be read
       // back as a position, so the leg's own is expected, and the kind turns into that of the
       // procedure.
       l.procLat = 12345.0;
     },
     LEG_SID, true},
};

class LegFieldsTest : public writertest::WriterTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(LegFieldsTest, LegReadsBackWithItsFields) {
  const LegCase& c = GetParam();
  RouteLeg in = MakeLeg("SEA", 47.2, -122.3);
  c.edit(in);
  TestRoute route({in});
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S1", nullptr, "All", route.record()), 1);
  const std::vector<RouteLeg> back = Legs(PROCLIB_SID_LEGS, "KSEA", "S1");
  // ASSERT, because back[0] below would be out of range if no leg came back.
  ASSERT_EQ(back.size(), 1u);
  const RouteLeg& out = back[0];
  EXPECT_STREQ(out.name, "SEA");
  // Compared without tolerance: the fine position case, with twelve decimals, fails if the writer
  // rounds.
  EXPECT_EQ(out.lat, in.lat);
  EXPECT_EQ(out.lon, in.lon);
  EXPECT_EQ(out.legKind, c.kindBack);
  EXPECT_EQ(out.procLegType, in.procLegType);
  EXPECT_EQ(out.procHeading, in.procHeading);
  EXPECT_EQ(out.procTurn, in.procTurn);
  EXPECT_EQ(out.procCourse, in.procCourse);
  EXPECT_EQ(out.procLat, c.ownReference ? in.lat : in.procLat);
  EXPECT_EQ(out.procLon, c.ownReference ? in.lon : in.procLon);
  EXPECT_EQ(out.procValue, in.procValue);
  EXPECT_EQ(out.constraintFlags, in.constraintFlags);
  // A predicted altitude is a computed value and no constraint, so it is not kept: 0 comes back,
  // with kind ALT_AT. Speed follows the same rule further down.
  EXPECT_EQ(out.altitude, AltitudeIsPredicted(in.constraintFlags) ? 0 : in.altitude);
  EXPECT_EQ(out.altitudeAbove, in.altitudeKind == ALT_WINDOW ? in.altitudeAbove : 0);
  EXPECT_EQ(out.altitudeKind, AltitudeIsPredicted(in.constraintFlags) ? int16_t{ALT_AT} : in.altitudeKind);
  EXPECT_EQ(out.speed, SpeedIsPredicted(in.constraintFlags) ? 0.0f : in.speed);
  EXPECT_EQ(out.navFrequency, in.navFrequency);
}

INSTANTIATE_TEST_SUITE_P(Legs, LegFieldsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LegCase>& info) {
                           std::string name = info.param.label;
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so the spaces of the labels are replaced.
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

class LegListTest : public writertest::WriterTest {};

TEST_F(LegListTest, DiscontinuitiesAreLeftOutAndOrderKeptFromAnyNode) {
  RouteLeg disco = MakeLeg("DISCO", 0.0, 0.0);
  // The discontinuity sits between A1 and B1, so leaving it out must not break the order or end
  // the list early.
  disco.discontinuity = 1;
  TestRoute route({MakeLeg("A1", 46.0, -122.0), disco, MakeLeg("B1", 47.0, -122.0), MakeLeg("C1", 48.0, -122.0)});
  RouteRecord& record = route.mutable_record();
  // Writing must first go back to the start of the list; beginning at the held node would lose the
  // legs before it.
  record.legs = record.legs->prev;  // the list is held by a middle node
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, "KPDX", "T1", nullptr, "All", &record), 1);
  std::vector<std::string> names;
  for (const RouteLeg& leg : Legs(PROCLIB_STAR_LEGS, "KPDX", "T1")) names.emplace_back(leg.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "B1", "C1"}));
}

TEST_F(LegListTest, UnprintableNameBytesAndOffEarthPositionsAreNotWritten) {
  // 95 is beyond the pole and the longitude is not a number; both must read back as 0.
  RouteLeg odd = MakeLeg("", 95.0, std::nan(""));
  // Of the eight bytes, the last is cut because the name has no terminator, and \x01 and \xE9 are
  // dropped as unprintable. That leaves five characters, of which the bracket, quote and ampersand
  // need escaping in XML to come back unchanged.
  const char raw[8] = {'A', '\x01', '<', '"', '\xE9', 'B', '&', 'C'};  // no terminator
  std::memcpy(odd.name, raw, sizeof raw);
  TestRoute route({odd});
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S1", nullptr, "All", route.record()), 1);
  const std::vector<RouteLeg> back = Legs(PROCLIB_SID_LEGS, "KSEA", "S1");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_STREQ(back[0].name, "A<\"B&");
  EXPECT_EQ(back[0].lat, 0.0);
  EXPECT_EQ(back[0].lon, 0.0);
}

}  // namespace
