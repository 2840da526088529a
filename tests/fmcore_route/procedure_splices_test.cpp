// Joining procedure and transition leg lists to a route, leg by leg: the
// matching-fix joins, the discontinuities they leave, the fixes they pass over,
// and the numbering every splice leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/procedures/procedure_splices.h"
#include "fmcore/route/procedures/transition_splices.h"

namespace {

// Legs written "NAME[:KIND][@DLAT][!]": KIND the leg kind (0 by default), DLAT
// degrees added to the name's own latitude, "!" a hold; "----[:KIND]" a
// discontinuity.
// Equal names stand at equal positions.
void Build(RouteRecord& route, const std::string& legs) {
  std::istringstream in(legs);
  std::string token;
  while (in >> token) {
    if (token.rfind("----", 0) == 0) {
      RouteLeg* disco = AppendLeg(route, 0.0, 0.0, 0.0f, "temp");
      disco->discontinuity = 1;
      if (token.size() > 5) disco->legKind = std::atoi(token.c_str() + 5);
      continue;
    }
    const bool hold = token.back() == '!';
    if (hold) token.pop_back();
    double dlat = 0.0;
    if (const size_t at = token.find('@'); at != std::string::npos) {
      dlat = std::atof(token.c_str() + at + 1);
      token.resize(at);
    }
    int32_t kind = 0;
    if (const size_t colon = token.find(':'); colon != std::string::npos) {
      kind = std::atoi(token.c_str() + colon + 1);
      token.resize(colon);
    }
    double lat = 40.0, lon = -120.0;
    for (char c : token) lat += (c - 'A') * 0.37, lon -= (c - 'A') * 0.23;
    RouteLeg* leg = AppendLeg(route, lat + dlat, lon, 0.0f, token.c_str());
    leg->legKind = kind;
    leg->isHold = hold ? 1 : 0;
  }
}

// Names with their kinds (":KIND" unless 0), "----" for a discontinuity.
std::string Describe(const RouteRecord& route) {
  std::string text;
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    if (!text.empty()) text += ' ';
    if (leg->discontinuity) {
      text += "----";
      continue;
    }
    text += leg->name;
    if (leg->legKind != 0) text += ":" + std::to_string(leg->legKind);
  }
  return text;
}

enum class Op { kSid, kStar, kApproach, kStarTransition, kApproachTransition, kSidTransition, kSpliceAt3 };

struct SpliceCase {
  const char* name;
  Op op;
  const char* route;
  const char* list;
  const char* expected;
};

int32_t Splice(Op op, RouteRecord& list, RouteRecord& route) {
  switch (op) {
    case Op::kSid: return PrependSidLegs(list, route);
    case Op::kStar: return InsertArrivalLegs(list, route);
    case Op::kApproach: return AppendArrivalLegs(list, route);
    case Op::kStarTransition: return SpliceStarTransition(list, route);
    case Op::kApproachTransition: return SpliceApproachTransition(list, route);
    case Op::kSidTransition: return SpliceSidTransition(list, route);
    case Op::kSpliceAt3: return SpliceLegList(route, 3, list);
  }
  return 0;
}

class SpliceTest : public ::testing::TestWithParam<SpliceCase> {
 protected:
  void TearDown() override {
    ClearRoute(route_);
    ClearRoute(list_);
  }
  RouteRecord route_{};
  RouteRecord list_{};
};

TEST_P(SpliceTest, JoinsAndNumbersTheLegs) {
  const SpliceCase& c = GetParam();
  Build(route_, c.route);
  Build(list_, c.list);
  const int32_t listLegs = list_.legCount;
  ASSERT_NE(Splice(c.op, list_, route_), SPLICE_ROUTE_FULL);
  EXPECT_EQ(Describe(route_), c.expected);
  // The route owns the list's legs now.
  EXPECT_EQ(list_.legs, nullptr);
  EXPECT_EQ(list_.legCount, 0);
  EXPECT_GT(listLegs, 0);
  int16_t number = 0;
  for (const RouteLeg* leg = FirstLeg(route_.legs); leg != nullptr; leg = leg->next) {
    EXPECT_EQ(leg->legNumber, ++number) << Describe(route_);
    if (leg->next != nullptr) {
      EXPECT_EQ(leg->next->prev, leg);
    }
  }
  EXPECT_EQ(route_.legCount, number);
  EXPECT_EQ(FirstLeg(route_.legs)->prev, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, SpliceTest,
    ::testing::Values(
        // A SID whose last fix is leg 3 of the route takes the place of legs 1-3.
        SpliceCase{"SidJoinsAtItsLastFix", Op::kSid, "A B C D", "X:11 C:11", "X:11 C:11 D"},
        SpliceCase{"SidWithoutMatch", Op::kSid, "A B", "X:11 Y:11", "X:11 Y:11 ---- A B"},
        SpliceCase{"SidJoinDropsADiscontinuityLeft", Op::kSid, "A C ---- D", "X:11 C:11", "X:11 C:11 D"},
        SpliceCase{"SidIntoAnEmptyRoute", Op::kSid, "", "X:11 Y:11", "X:11 Y:11"},
        // 0.1 degree apart is the same fix; 0.15 is not.
        SpliceCase{"SidMatchWithinATenth", Op::kSid, "A C@0.1 D", "X:11 C:11", "X:11 C:11 D"},
        SpliceCase{"SidNoMatchAtFifteenHundredths", Op::kSid, "A C@0.15 D", "X:11 C:11",
                   "X:11 C:11 ---- A C D"},
        SpliceCase{"SidPassesOverAHold", Op::kSid, "A C! D", "X:11 C:11", "X:11 C:11 ---- A C D"},
        // A STAR with no approach joins at the latest matching fix and replaces
        // the route from there on; a discontinuity left last goes.
        SpliceCase{"StarAtTheEnd", Op::kStar, "A B C", "B:10 X:10", "A B:10 X:10"},
        SpliceCase{"StarAtTheEndDropsTheDiscontinuity", Op::kStar, "A ---- B C", "B:10 X:10", "A B:10 X:10"},
        SpliceCase{"StarWithoutMatchAtTheEnd", Op::kStar, "A B", "X:10 Y:10", "A B ---- X:10 Y:10"},
        // In front of the approach: joined at an earlier fix, never at an approach leg.
        SpliceCase{"StarJoinsBeforeTheApproach", Op::kStar, "A F B R:12 F:12", "F:10 X:10",
                   "A F:10 X:10 ---- R:12 F:12"},
        SpliceCase{"StarBetweenDiscontinuities", Op::kStar, "A B R:12 F:12", "F:10 X:10",
                   "A B ---- F:10 X:10 ---- R:12 F:12"},
        SpliceCase{"StarAfterADiscontinuityAddsNoSecond", Op::kStar, "A ---- R:12", "X:10", "A ---- X:10 ---- R:12"},
        SpliceCase{"StarInFrontOfTheRunwayLeg", Op::kStar, "A B RW:15", "X:10", "A B ---- X:10 ---- RW:15"},
        // Wrong-side merge: a fix of the missed approach (behind the approach's
        // start) is passed over; the STAR goes in front of the approach.
        SpliceCase{"StarPassesOverTheMissedApproach", Op::kStar, "A B R:12 F:22", "F:10 X:10",
                   "A B ---- F:10 X:10 ---- R:12 F:22"},
        // An approach behind the route: merged at its last fix, else behind a discontinuity.
        SpliceCase{"ApproachMergesAtTheLastFix", Op::kApproach, "A B F", "F:12 G:12", "A B F:12 G:12"},
        SpliceCase{"ApproachBehindADiscontinuity", Op::kApproach, "A B", "F:12 G:12", "A B ---- F:12 G:12"},
        SpliceCase{"ApproachNotMergedAtAHold", Op::kApproach, "A F!", "F:12 G:12", "A F ---- F:12 G:12"},
        // STAR transitions: searched backwards, in front of the STAR only.
        SpliceCase{"StarTransitionMergesEnRoute", Op::kStarTransition, "A B C S:10 T:10", "B:20",
                   "A B:20 S:10 T:10"},
        SpliceCase{"StarTransitionLatestFixWins", Op::kStarTransition, "B A B ---- S:10", "B:20", "B A B:20 S:10"},
        SpliceCase{"StarTransitionWithoutMatch", Op::kStarTransition, "A S:10 T:10", "X:20", "A ---- X:20 S:10 T:10"},
        SpliceCase{"StarTransitionAtTheRouteStart", Op::kStarTransition, "S:10 T:10", "X:20", "X:20 S:10 T:10"},
        SpliceCase{"StarTransitionAfterADiscontinuity", Op::kStarTransition, "A ---- S:10", "X:20",
                   "A ---- X:20 S:10"},
        SpliceCase{"StarTransitionPassesOverAHold", Op::kStarTransition, "B A B! S:10", "B:20", "B:20 S:10"},
        SpliceCase{"StarTransitionPassesOverItsOwnKind", Op::kStarTransition, "A ---- B:10 S:10", "B:20",
                   "A ---- B:20 B:10 S:10"},
        // Wrong-side merge: fixes behind the STAR's start (its runway part, the
        // approach, the missed approach) are passed over.
        SpliceCase{"StarTransitionPassesOverTheMissedApproach", Op::kStarTransition,
                   "A B ---- U:10 ---- R:12 B:12", "B:20", "A B:20 U:10 ---- R:12 B:12"},
        SpliceCase{"StarTransitionPassesOverTheStarRunwayPart", Op::kStarTransition, "A S:10 B:26", "B:20",
                   "A ---- B:20 S:10 B:26"},
        // Approach transitions likewise in front of the approach.
        SpliceCase{"ApproachTransitionMergesEnRoute", Op::kApproachTransition, "A B ---- R:12 M:12", "B:22",
                   "A B:22 R:12 M:12"},
        SpliceCase{"ApproachTransitionPassesOverTheMissedApproach", Op::kApproachTransition,
                   "A ---- R:12 RW:15 B:22", "B:22", "A ---- B:22 R:12 RW:15 B:22"},
        // SID transitions: searched forwards, behind the SID only.
        SpliceCase{"SidTransitionMergesEnRoute", Op::kSidTransition, "S:11 T:11 ---- A B C", "B:21",
                   "S:11 T:11 B:21 C"},
        SpliceCase{"SidTransitionEarliestFixWins", Op::kSidTransition, "S:11 ---- B A B", "B:21", "S:11 B:21 A B"},
        SpliceCase{"SidTransitionAtTheEnd", Op::kSidTransition, "S:11 T:11", "X:21", "S:11 T:11 X:21"},
        SpliceCase{"SidTransitionWithoutMatch", Op::kSidTransition, "S:11 A", "X:21", "S:11 X:21 ---- A"},
        // Wrong-side merge: a fix at or before the SID's last leg is passed over.
        SpliceCase{"SidTransitionPassesOverTheRunwayPart", Op::kSidTransition, "B:25 S:11 ---- B C", "B:21",
                   "B:25 S:11 B:21 C"},
        SpliceCase{"SidTransitionPassesOverItsOwnKind", Op::kSidTransition, "S:11 B:11 ---- C", "B:21",
                   "S:11 B:11 B:21 ---- C"},
        // A list in place of a leg just removed.
        SpliceCase{"ListInPlaceOfLegThree", Op::kSpliceAt3, "A B D", "C:30 E:30", "A B C:30 E:30 D"}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Removal { kStar, kSid, kSidRunway, kRunway, kApproach };

struct RemovalCase {
  const char* name;
  Removal op;
  const char* route;
  const char* expected;
};

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {
 protected:
  void TearDown() override { ClearRoute(route_); }
  RouteRecord route_{};
};

TEST_P(RemovalTest, RemovesItsKindsAndTidies) {
  const RemovalCase& c = GetParam();
  Build(route_, c.route);
  switch (c.op) {
    case Removal::kStar: RemoveStarLegs(route_); break;
    case Removal::kSid: RemoveSidLegs(route_); break;
    case Removal::kSidRunway: RemoveSidRunwayLegs(route_); break;
    case Removal::kRunway: RemoveRunwayLeg(route_); break;
    case Removal::kApproach: RemoveApproachLegs(route_); break;
  }
  EXPECT_EQ(Describe(route_), c.expected);
  int16_t number = 0;
  for (const RouteLeg* leg = FirstLeg(route_.legs); leg != nullptr; leg = leg->next) EXPECT_EQ(leg->legNumber, ++number);
  EXPECT_EQ(route_.legCount, number);
  if (number == 0) {
    EXPECT_EQ(route_.legs, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, RemovalTest,
    ::testing::Values(
        RemovalCase{"StarAtTheEndTakesItsDiscontinuity", Removal::kStar, "A B ---- S:10 T:26", "A B"},
        RemovalCase{"StarAtTheStartTakesItsDiscontinuity", Removal::kStar, "S:10 T:10 ---- A B", "A B"},
        RemovalCase{"AdjacentSecondLegsAllGo", Removal::kStar, "A X:20 Y:20 B", "A B"},
        // A discontinuity of kind 20 is not a STAR leg: it stays until tidying.
        RemovalCase{"SecondKindDiscontinuityStays", Removal::kStar, "A ----:20 B", "A ---- B"},
        RemovalCase{"SecondKindDiscontinuityLastIsTidied", Removal::kStar, "A S:10 ----:20", "A"},
        RemovalCase{"OnlyStarLegs", Removal::kStar, "S:10 T:10", ""},
        RemovalCase{"SidWithRunwayPartAndSecondLegs", Removal::kSid, "R:25 S:11 Z:21 ---- A", "A"},
        RemovalCase{"SidRunwayPartOnly", Removal::kSidRunway, "R:25 S:11 ---- A", "S:11 ---- A"},
        // The runway leg with its extension; the discontinuity before them stays.
        RemovalCase{"RunwayLegAndExtension", Removal::kRunway, "A ---- RX:50 RW:15", "A ----"},
        RemovalCase{"ApproachWithRunwayAndMissedApproach", Removal::kApproach, "A ---- R:12 F:12 RW:15 M:22", "A"},
        RemovalCase{"ApproachLeavesTheStar", Removal::kApproach, "A S:10 ---- R:12 RW:15", "A S:10"}),
    [](const auto& info) { return std::string(info.param.name); });

// Room: a splice that would pass the leg limit changes nothing; a "temp"
// discontinuity is never appended into a full route.
TEST(SpliceRoom, NoSpliceTakesTheRoutePastItsLimit) {
  for (const Op op : {Op::kSid, Op::kStar, Op::kApproach, Op::kStarTransition, Op::kSidTransition}) {
    for (const int32_t legs : {MAX_ROUTE_LEGS - 2, MAX_ROUTE_LEGS - 1, MAX_ROUTE_LEGS}) {
      RouteRecord route{}, list{};
      std::string text = op == Op::kStarTransition ? "S:10" : op == Op::kSidTransition ? "S:11" : "";
      for (int32_t i = static_cast<int32_t>(!text.empty()); i < legs; ++i) text += " W" + std::to_string(i);
      Build(route, text);
      Build(list, "X:20 Y:20");
      ASSERT_EQ(route.legCount, legs);
      const std::string before = Describe(route);
      const int32_t result = Splice(op, list, route);
      // Two legs and a discontinuity (none at the route's start or end).
      const bool discontinuity = op != Op::kStarTransition;
      const int32_t needed = legs + 2 + (discontinuity ? 1 : 0);
      if (needed <= MAX_ROUTE_LEGS) {
        EXPECT_NE(result, SPLICE_ROUTE_FULL);
        EXPECT_EQ(route.legCount, needed);
      } else {
        EXPECT_EQ(result, SPLICE_ROUTE_FULL) << static_cast<int>(op) << " " << legs;
        EXPECT_EQ(Describe(route), before);
        EXPECT_EQ(route.legCount, legs);
        EXPECT_EQ(list.legCount, 2);
      }
      ClearRoute(route);
      ClearRoute(list);
    }
  }
}

}  // namespace
