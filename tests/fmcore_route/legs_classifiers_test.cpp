/*
 * Checks which typed texts the LEGS entry classifiers and parsers accept, and under which code, by
 * calling them directly instead of pressing keys. The waypoint, fix and along-track tests run on
 * the LegsTest fixture, because they need its navigation data and, for two of them, the legs or
 * destination of route 1. The altitude and constraint tests judge the text alone and use no
 * fixture.
 */
#include <gtest/gtest.h>

#include "fmcore/route/leg_entries/constraint_entries.h"
#include "fmcore/route/leg_entries/entry_classifiers.h"
#include "fmcore/route/leg_entries/dot_leg_entries.h"
#include "legs_fixture.h"

namespace {

struct ClassifyCase {
  const char* entry;
  bool destination;
  // Zero stands for a refused entry, and the return value must then be 0 as well.
  int32_t code;
};

// Rows of one form sit on both sides of a limit: a .DMI distance of 98.9 is taken while 99 and 0
// are refused.
const ClassifyCase kClassify[] = {
    {"10R", true, WPT_ENTRY_RUNWAY},
    {"10R", false, WPT_ENTRY_IDENT},  // a runway only while the route has a destination
    {"RW10R", true, WPT_ENTRY_RUNWAY},
    {"SEA", true, WPT_ENTRY_IDENT},
    {"N47W122", true, WPT_ENTRY_LATLON},
    {"N4600.0W12230.0", true, WPT_ENTRY_LATLON},
    {"UBG090/10", true, WPT_ENTRY_PLACE_BEARING_DISTANCE},
    {"BTG000/HQM090", true, WPT_ENTRY_PLACE_BEARING_PAIR},
    {".DMI/12/090/L/H", true, WPT_ENTRY_DMI},
    {".DMI/98.9/090/L/H", true, WPT_ENTRY_DMI},
    {".DMI/99/090/L/H", true, WPT_ENTRY_NONE},
    {".DMI/0/090/L/H", true, WPT_ENTRY_NONE},
    {".DMIX/12/090/L/H", true, WPT_ENTRY_NONE},  // five characters before the slash
    {".VRI/270/090/A/T", true, WPT_ENTRY_VRI},
    {".VRI/27/090/A/T", true, WPT_ENTRY_NONE},  // 15 characters
    {".INT/270/090/R/H", true, WPT_ENTRY_INT},
    {".VEC/160/L/H", true, WPT_ENTRY_VEC},
    {".VEC/360/L/H", true, WPT_ENTRY_NONE},
    {".CHA/FL150/090/R/T", true, WPT_ENTRY_CHA},
    {".CHA/FL099/090/R/T", true, WPT_ENTRY_NONE},
    {".CHA/9/090/A/T", true, WPT_ENTRY_NONE},
    {".DAR/090/180", true, WPT_ENTRY_DAR},
    {".DAR/090/360", true, WPT_ENTRY_NONE},
    {".WPT/R/B", true, WPT_ENTRY_WPT},
    {".WPT/X/B", true, WPT_ENTRY_NONE},
    {"HQM090/BTG090", true, WPT_ENTRY_PLACE_BEARING_PAIR},
    {"SEA/12", true, WPT_ENTRY_NONE},
    {"12$", true, WPT_ENTRY_NONE},
};

class Classify : public LegsTest, public ::testing::WithParamInterface<ClassifyCase> {};

TEST_P(Classify, EntryFormsGiveTheirCodes) {
  const ClassifyCase& c = GetParam();
  // An all-zero destination is how the route has none, which turns 10R from a runway into an
  // ident. Each row has its own fixture object.
  if (!c.destination) std::memset(Rte(1).destination, 0, sizeof Rte(1).destination);
  // Starts at a value no row expects, so a refusal that leaves the code unwritten fails too.
  int32_t code = -1;
  EXPECT_EQ(ClassifyWaypointEntry(M().navDb, c.entry, &code, Rte(1)), c.code != 0 ? 1 : 0) << c.entry;
  EXPECT_EQ(code, c.code) << c.entry;
}

// Instances are numbered by row, so a row inserted in the middle shifts the test names after it.
INSTANTIATE_TEST_SUITE_P(Forms, Classify, ::testing::ValuesIn(kClassify));

// This classifier gets no route, so 10R takes the same code as OLM whether or not there is a
// destination.
TEST_F(LegsTest, HoldAtFixFormsInTheirOrder) {
  const struct {
    const char* entry;
    int32_t code;
  } cases[] = {{"OLM", 1}, {"N47W122", 2}, {"UBG090/10", 3}, {"BTG000/HQM090", 4}, {"10R", 1}, {".VEC/160/L/H", 0}, {"", 0}};
  for (const auto& c : cases) {
    int32_t code = -1;
    EXPECT_EQ(ClassifyFixEntry(M().navDb, c.entry, &code), c.code != 0 ? 1 : 0) << c.entry;
    EXPECT_EQ(code, c.code) << c.entry;
  }
}

TEST_F(LegsTest, AlongTrackNeedsTheLineLegsNameAndRoomOnItsLeg) {
  int32_t code = 0;
  const RouteLeg& btg = Leg(3);
  EXPECT_EQ(ClassifyAlongTrackEntry("BTG/-10", btg, &code, Rte(1)), 1);
  EXPECT_EQ(code, WPT_ENTRY_ALONG_TRACK);
  EXPECT_EQ(ClassifyAlongTrackEntry("BTG/-80", btg, &code, Rte(1)), 0);  // the leg from OLM is 75 nm
  EXPECT_EQ(ClassifyAlongTrackEntry("OLM/-10", btg, &code, Rte(1)), 0);
  EXPECT_EQ(ClassifyAlongTrackEntry("BTG/+10", btg, &code, Rte(1)), 0);  // nothing follows BTG
  // A plus offset is measured on the leg that follows: OLM to BTG is 75 nm, so 74 fits and 76 does
  // not.
  EXPECT_EQ(ClassifyAlongTrackEntry("OLM/+74", Leg(2), &code, Rte(1)), 1);
  EXPECT_EQ(ClassifyAlongTrackEntry("OLM/+76", Leg(2), &code, Rte(1)), 0);
  // A zero on leg 1 gives no direction to go in.
  EXPECT_EQ(ClassifyAlongTrackEntry("SEA/0", Leg(1), &code, Rte(1)), 0);
  EXPECT_EQ(ClassifyAlongTrackEntry("BTG/0", btg, &code, Rte(1)), 1);
}

TEST(ParseAltitude, FlightLevelsFromOneHundredAndFeetAboveNine) {
  int32_t feet = 0;
  EXPECT_EQ(ParseAltitude("FL150", &feet), 1);
  EXPECT_EQ(feet, 15000);
  EXPECT_EQ(ParseAltitude("FL099", &feet), 0);
  EXPECT_EQ(ParseAltitude("FL1500", &feet), 0);
  EXPECT_EQ(ParseAltitude("8000", &feet), 1);
  EXPECT_EQ(feet, 8000);
  EXPECT_EQ(ParseAltitude("9", &feet), 0);
  // Five digits are refused here, although 12000B passes as a constraint below.
  EXPECT_EQ(ParseAltitude("12000", &feet), 0);
}

struct ConstraintCase {
  const char* entry;
  int32_t valid;
};

// In a window the altitude before B is the upper one, so 10000B12000A is refused. 99/12000B10000A
// fails on its speed alone, as the same window passes with 250.
const ConstraintCase kConstraints[] = {
    {"250/", 1},         {"250/FL240", 1},     {"FL240A", 1},        {"12000B10000A", 1}, {"250/12000B10000A", 1},
    {"FL250BFL230A", 1}, {"8000", 1},          {"350B", 1},          {"250/8000A", 1},    {"10000B12000A", 0},
    {"99/FL240", 0},     {"450/FL240", 0},     {"99/12000B10000A", 0}, {"/FL240", 0},     {"FL240C", 0},
    {"12000B", 1},       {"250", 1},           {"9", 0},
};

TEST(ConstraintEntries, AcceptedAndRefusedForms) {
  for (const ConstraintCase& c : kConstraints) EXPECT_EQ(IsConstraintEntry(c.entry), c.valid) << c.entry;
  int32_t upper = 0, lower = 0;
  EXPECT_EQ(IsAltitudeWindowEntry("FL250BFL230A", &upper, &lower), 1);
  // The outputs are not feet: FL250 and FL230 both give 8.
  EXPECT_EQ(upper, 8);
  EXPECT_EQ(lower, 8);
  // No lower altitude stands between B and A.
  EXPECT_EQ(IsAltitudeWindowEntry("FL250BA", &upper, &lower), 0);
}

}  // namespace
