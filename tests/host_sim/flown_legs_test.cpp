// The record of the legs a flight passes: leg 1 at each change beside the leg
// list taken at the start, and the legs passed compared with that list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "simhost/flown_legs.h"

namespace {

using sim::FlownLeg;
using Names = std::vector<std::string>;

const FlownLeg kSea{"SEA", 47.43, -122.31};
const FlownLeg kOlm{"OLM", 46.97, -122.90};
const FlownLeg kBtg{"BTG", 45.75, -122.59};

TEST(FlownLegRecord, LegsPassedInOrderMatchTheListAtTheStart) {
  sim::FlownLegRecord record;
  record.Start({kSea, kOlm, kBtg}, 1000);
  EXPECT_EQ(record.CapturedNames(), (Names{"SEA", "OLM", "BTG"}));
  EXPECT_TRUE(record.PassedNames().empty());  // SEA is leg 1: nothing passed yet
  // Every frame sees leg 1; only a change makes an entry.
  for (uint64_t t = 1100; t < 5000; t += 100) record.Observe(kSea, t);
  record.Observe(kOlm, 5000);
  record.Observe(kOlm, 5100);
  EXPECT_EQ(record.PassedNames(), (Names{"SEA"}));
  record.Observe(kBtg, 9000);
  record.Observe(std::nullopt, 12000);  // END OF ROUTE took the last leg
  record.Observe(std::nullopt, 12100);
  EXPECT_EQ(record.PassedNames(), record.CapturedNames());
  ASSERT_EQ(record.Leg1History().size(), 4u);
  EXPECT_EQ(record.Leg1History()[1].timeMs, 5000u);
  EXPECT_EQ(record.Leg1History()[3].name, "");
  const std::vector<std::string> lines = record.Describe();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "legs at the start: SEA OLM BTG");
  EXPECT_EQ(lines[1], "leg 1 at 1.0 s: SEA 47.43000 -122.31000");
  EXPECT_EQ(lines[3], "leg 1 at 9.0 s: BTG 45.75000 -122.59000");
  EXPECT_EQ(lines[4], "leg 1 at 12.0 s: (none) 0.00000 0.00000");
  EXPECT_EQ(lines[5], "legs passed: SEA OLM BTG");
}

TEST(FlownLegRecord, ASkippedLegOrAReturnShowsInThePassedLegs) {
  struct Case {
    const char* what;
    std::vector<std::optional<FlownLeg>> leg1;
    Names passed;
  };
  const FlownLeg olmAgain{"OLM", 46.97, -122.90};
  const FlownLeg holdAtOlm{"OLM", 46.97, -122.91};  // same name elsewhere: another leg
  const Case cases[] = {
      {"OLM skipped", {kBtg, std::nullopt}, {"SEA", "BTG"}},
      {"back to OLM", {kOlm, kBtg, olmAgain, std::nullopt}, {"SEA", "OLM", "BTG", "OLM"}},
      {"same name, new place", {kOlm, holdAtOlm, kBtg}, {"SEA", "OLM", "OLM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::FlownLegRecord record;
    record.Start({kSea, kOlm, kBtg}, 0);
    uint64_t t = 0;
    for (const auto& leg : c.leg1) record.Observe(leg, t += 500);
    EXPECT_EQ(record.PassedNames(), c.passed);
    EXPECT_NE(record.PassedNames(), record.CapturedNames());
  }
}

// An altitude leg's end point is recomputed as the aircraft climbs: it stays
// one leg passed, not one a frame. A fix of the same name is still new.
TEST(FlownLegRecord, AConditionalLegWhoseEndMovesIsOneLeg) {
  FlownLeg climb{"(1000)", 47.46, -122.31};
  climb.conditional = true;
  const FlownLeg elmaa{"ELMAA", 47.30, -122.31};
  sim::FlownLegRecord record;
  record.Start({climb, elmaa}, 0);
  for (int i = 1; i <= 50; ++i) {
    FlownLeg moved = climb;
    moved.lat -= 0.001 * i;
    record.Observe(moved, 100u * i);
  }
  record.Observe(elmaa, 6000);
  EXPECT_EQ(record.PassedNames(), (Names{"(1000)"}));
  FlownLeg fixNamedLikeIt{"(1000)", 47.0, -122.0};
  record.Observe(fixNamedLikeIt, 7000);
  record.Observe(climb, 8000);
  EXPECT_EQ(record.PassedNames(), (Names{"(1000)", "ELMAA", "(1000)"}));
}

TEST(FlownLegRecord, StoppedOrNeverStartedRecordsNothing) {
  sim::FlownLegRecord record;
  record.Observe(kSea, 0);
  EXPECT_TRUE(record.Leg1History().empty());
  record.Start({kSea, kOlm}, 0);
  record.Stop();
  record.Observe(kOlm, 100);
  EXPECT_TRUE(record.PassedNames().empty());
  EXPECT_EQ(sim::JoinNames(record.PassedNames()), "(none)");
  // No route at the start: an empty leg 1 first.
  record.Start({}, 0);
  record.Observe(kSea, 100);
  EXPECT_EQ(record.PassedNames(), (Names{""}));
}

}  // namespace
