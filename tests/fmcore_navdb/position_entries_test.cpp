/*
 * Checks which texts the position entry parsers accept, using tables of a text and the expected 1
 * or 0. The latitude/longitude and along-track forms depend on the text alone. The place/bearing
 * forms also look their places up in the database, so those tests load the sample world first.
 */
#include <gtest/gtest.h>

#include "fmcore/route/entry_parsing/position_entries.h"
#include "nav_world_fixture.h"
#include "fmcore/state/fmc_module_state.h"

namespace navtest {
namespace {

struct Case {
  const char* text;
  int valid;
};

TEST(PositionEntries, LatitudeLongitude) {
  // Minutes of exactly 60.0 are accepted and 61.0 is not, but the whole position must stay within
  // its limit: N8960.1 is 89 + 60.1 / 60, or about 90.002 degrees, and fails. Whole degrees and
  // degrees with minutes cannot be mixed between the two halves.
  Case cases[] = {
      {"N47W122", 1},         {"S33E151", 1},         {"N90W180", 1},         {"N91W000", 0},
      {"N47W181", 0},         {"N47X122", 0},         {"X47W122", 0},         {"N4W1223", 0},
      {"N4730.5W12218.3", 1}, {"N4730.5W1221835", 0}, {"N4760.0W12260.0", 1}, {"N4761.0W12218.3", 0},
      {"S0000.0E00000.0", 1}, {"N9000.0E18000.0", 1}, {"N4730.5W12218", 0},   {"N4730,5W12218.3", 0},
      {"n47w122", 0},         {"", 0},
      // Minutes may not take a position past 90 or 180 degrees.
      {"N9030.0W12218.3", 0}, {"N4730.5W18000.1", 0}, {"N8960.1W00000.0", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLatLonEntry(c.text), c.valid) << c.text;
}

TEST(PositionEntries, AlongTrackDistances) {
  // The limit is on the value, 999.9 with one decimal, and not on the number of characters:
  // "+0999.9" passes although it is longer than the refused "123456". A missing digit is allowed
  // before the point but not after it.
  Case cases[] = {{"-10", 1},   {"+12.5", 1},  {"12.55", 0},  {"1000", 0},  {"999.9", 1}, {"+999.9", 1},
                  {"-1000", 0}, {"+", 0},      {"-", 0},      {"", 0},      {"12.", 0},   {"1.2.3", 0},
                  {"123456", 0}, {"+12345", 0}, {"0", 1},     {"+0999.9", 1}, {"+12A", 0}, {".5", 1}};
  for (const Case& c : cases) EXPECT_EQ(IsAlongTrackDistance(c.text), c.valid) << c.text;
}

class PlaceBearingEntries : public NavWorldTest {
 protected:
  void SetUp() override {
    // The base must run first, because it frees the database and creates the folder that the
    // sample files are copied to.
    NavWorldTest::SetUp();
    LoadSampleWorld();
  }
};

TEST_F(PlaceBearingEntries, PlaceBearingPairs) {
  // A place may be a navaid (SEA), an airport (KSEA) or a fix (ELMAA). A bearing needs three
  // digits, with one decimal at most, and 359.5 and 360 are already too large.
  Case cases[] = {
      {"SEA270/OLM180", 1}, {"SEA270.5/OLM180.0", 1}, {"KSEA090/ELMAA359", 1}, {"SEA360/OLM180", 0},
      {"SEA359.5/OLM180", 0}, {"QQQ270/OLM180", 0},   {"SEA270/QQQ180", 0},    {"SEA270OLM180", 0},
      {"SEA27/OLM180", 0},   {"SEA270/OLM18", 0},     {"270/OLM180", 0},       {"ELMAAA270/OLM180", 0},
      {"SEA270.55/OLM180", 0}, {"SEA270/", 0},        {"/OLM180", 0},          {"SEA27A/OLM180", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlaceBearingPair(Fmc().navDb, c.text), c.valid) << c.text;
}

TEST_F(PlaceBearingEntries, PlaceBearingDistances) {
  // Unlike in the pairs above, bearing 360 is accepted here. The distance must be above 0 and at
  // most 999.9, and needs a digit on both sides of its point, so ".5" fails here although it is a
  // valid along-track distance.
  Case cases[] = {
      {"SEA270/10", 1},    {"SEA270.5/9.5", 1}, {"SEA360/1", 1},    {"SEA360.1/1", 0}, {"SEA270/0", 0},
      {"SEA270/0.0", 0},   {"SEA270/999.9", 1}, {"SEA270/1000", 0}, {"SEA270/.5", 0},  {"SEA270/5.", 0},
      {"SEA270/12.34", 0}, {"QQQ270/10", 0},    {"SEA270", 0},      {"SEA270/", 0},    {"UBG090/10", 1},
      {"SEA270/1/2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlaceBearingDistance(Fmc().navDb, c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace navtest
