// Bounds of what one save writes: leg count, name and runway text lengths.
#include <gtest/gtest.h>

#include "common/fmc/fmc_constants.h"
#include "writer_fixture.h"

namespace {

using writertest::MakeLeg;
using writertest::TestRoute;

// Numbers the names from W0 and moves each leg 0.01 degrees east, so a leg read back shows its
// place in the list by its name alone.
std::vector<RouteLeg> ManyLegs(int count) {
  std::vector<RouteLeg> legs;
  for (int i = 0; i < count; ++i) legs.push_back(MakeLeg(("W" + std::to_string(i)).c_str(), 45.0, -122.0 + i * 0.01));
  return legs;
}

class LimitsTest : public writertest::WriterTest {};

TEST_F(LimitsTest, AtMostTwoHundredLegsAreWritten) {
  // 250 legs are more than the writer takes: W0 to W199 are saved and the last fifty are dropped.
  // The record points at W249, so finding W0 in front also shows that the writer goes back to the
  // head before it counts.
  TestRoute route(ManyLegs(250));
  route.mutable_record().legCount = 5;  // the count is not what bounds the walk
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S1", nullptr, "All", route.record()), 1);
  const std::vector<RouteLeg> legs = Legs(PROCLIB_SID_LEGS, "KSEA", "S1");
  ASSERT_EQ(legs.size(), static_cast<size_t>(MAX_ROUTE_LEGS));
  EXPECT_STREQ(legs.front().name, "W0");
  EXPECT_STREQ(legs.back().name, "W199");
}

TEST_F(LimitsTest, ALegListThatLoopsIsCutToo) {
  TestRoute route(ManyLegs(3));
  // The record designates the last of the three legs, so two steps back reach W0. Joining both
  // ends makes a ring with no null link in either direction.
  RouteLeg* first = route.mutable_record().legs->prev->prev;
  RouteLeg* last = route.mutable_record().legs;
  last->next = first;
  first->prev = last;
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, "KSEA", "T1", nullptr, "All", route.record()), 1);
  // Only a limit on the number of steps can end this walk. The three legs are written over and
  // over until MAX_ROUTE_LEGS is reached.
  EXPECT_EQ(Legs(PROCLIB_STAR_LEGS, "KSEA", "T1").size(), static_cast<size_t>(MAX_ROUTE_LEGS));
}

TEST_F(LimitsTest, NamesAreCutToTheirFieldSizes) {
  TestRoute route(ManyLegs(1));
  // Eleven characters or more: the FMC's save names hold ten; what lies beyond is not looked at.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "ksea", "ABCDEFGHIJKL", nullptr, "All", route.record()),
            1);
  // The quote and the less-than sign stand in places eleven and twelve, past the cut. Inside the
  // first ten characters they would make the call fail, so the cut has to come before the
  // character check.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "QRSTUVWXYZ\"<", nullptr, "All", route.record()),
            1);
  EXPECT_EQ(List(PROCLIB_SIDS, "KSEA"), (std::vector<std::string>{"ABCDEFGHIJ", "QRSTUVWXYZ"}));
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID_TRANSITION, PROCLIB_WRITE_SID_TRANSITION, "KSEA", "ABCDEFGHIJ",
                     "TRANSITION12", nullptr, route.record()),
            1);
  EXPECT_EQ(List(PROCLIB_SID_TRANSITIONS, "KSEA", "ABCDEFGHIJ"), std::vector<std::string>{"TRANSITION"});
  // A runway holds three characters, so 16LX is stored as 16L and is found under that name below.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID_RUNWAY_LEGS, PROCLIB_WRITE_SID_RUNWAY_LEGS, "KSEA", "ABCDEFGHIJ", "16LX",
                     nullptr, route.record()),
            1);
  EXPECT_EQ(Legs(PROCLIB_SID_RUNWAY_LEGS, "KSEA", "ABCDEFGHIJ", "16L").size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(AirportFile("KSEA")));  // the file takes the code in capitals
}

TEST_F(LimitsTest, LongRunwayTextKeepsWholeDesignators) {
  TestRoute route(ManyLegs(1));
  // The items repeat every four characters. The prefixes move them by none, two or three places,
  // so the size limit meets a different part of an item on each pass.
  const std::string prefixes[] = {"", "1,", "12,"};  // three ways for the limit to fall on an item
  for (const std::string& prefix : prefixes) {
    std::string text = prefix;
    // Starts with 27R and alternates with 09L. Eighty items of three characters and 79 commas make
    // 319 characters before the prefix is counted.
    for (int i = 0; i < 80; ++i) text += (i > 0 ? "," : "") + std::string(i % 2 ? "09L" : "27R");
    ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S1", nullptr, text.c_str(), route.record()), 1);
    const std::string back = RunwayText(PROCLIB_SID_RUNWAYS, "KSEA", "S1");
    EXPECT_LE(back.size(), static_cast<size_t>(PROCLIB_TEXT_BYTES - 1));
    // Leaving out one item that does not fit costs only a few characters, so a much shorter text
    // would mean that whole items were lost without need.
    EXPECT_GT(back.size(), static_cast<size_t>(PROCLIB_TEXT_BYTES - 6));
    EXPECT_EQ(text.compare(0, back.size(), back), 0);
    // The kept text must stop just before a comma of the input. A cut inside 27R would leave 2 or
    // 27 and have a letter or digit here.
    EXPECT_EQ(text[back.size()], ',') << prefix;
  }
}

}  // namespace
