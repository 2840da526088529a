#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "rte_via_to_fixture.h"

namespace {

// What is tried, with how many legs the route holds before it, and whether it
// must fit. Each route is that many legs: fillers far away, then SEA, then (for
// the airway cases) an airway-join leg of V23 at SEA.
enum class Try { kToIdent, kCopiedOnEndRow, kCopiedOnToRow, kAirwaySegment, kAirwayCrossing, kViaJoin };

struct Case {
  const char* what;
  Try what_;
  int legs;
  bool fits;
};

class RteViaToRoom : public ViaToTest, public ::testing::WithParamInterface<Case> {
 protected:
  void Build(int legs, bool join) {
    const int fillers = legs - 1 - (join ? 1 : 0);
    for (int i = 1; i <= fillers; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%03d", i);
      AppendLeg(Rte(1), 40.0 + 0.01 * i, -100.0, 0.0f, name);
    }
    AppendLeg(Rte(1), 47.4354, -122.3097, 116.8f, "SEA");
    if (join) {
      RouteLeg* j = AppendLeg(Rte(1), 47.4354, -122.3097, 0.0f, "SEA");
      j->legKind = LEG_AIRWAY_JOIN;
      std::strcpy(j->via, "V23");
    }
    ASSERT_EQ(Rte(1).legCount, legs);
  }
  // The line key of a segment's row, on its sub-page.
  void AtSegment(int segment, const std::string& text, bool right) {
    S().rtePage = (segment - 1) / 5 + 1;
    Type(text);
    Lsk((segment - 1) % 5 + 1, right);
  }
  // BTG copied down from RTE 2's row 1, then 6L back to RTE 1.
  void CopyBtgFromRte2() {
    AppendLeg(Rte(2), 45.7477, -122.5922, 116.6f, "BTG");
    S().rteRouteShown = 2;
    AtSegment(1, "", true);
    Lsk(6, false);
  }
};

TEST_P(RteViaToRoom, FitsOrRouteFullWithTheRouteUnchanged) {
  const Case& c = GetParam();
  const bool join = c.what_ == Try::kAirwaySegment || c.what_ == Try::kAirwayCrossing;
  Build(c.legs, join);
  const int seaSegment = c.legs - (join ? 1 : 0);
  const int endRow = c.legs + 1;
  if (c.what_ == Try::kCopiedOnEndRow || c.what_ == Try::kCopiedOnToRow) {
    CopyBtgFromRte2();
    ASSERT_EQ(Scratchpad(), "BTG");
    ASSERT_EQ(S().copiedLegFromRte2, 1);
    ASSERT_EQ(S().rteRouteShown, 1);
  }
  const auto before = RouteImage(Rte(1));
  switch (c.what_) {
    case Try::kToIdent: AtSegment(endRow, "BTG", true); break;
    case Try::kCopiedOnEndRow: AtSegment(endRow, "", true); break;
    case Try::kCopiedOnToRow: AtSegment(1, "", true); break;
    case Try::kAirwaySegment: AtSegment(seaSegment + 1, "BTG", true); break;
    case Try::kAirwayCrossing: AtSegment(seaSegment + 2, "W10", false); break;
    case Try::kViaJoin: AtSegment(endRow, "V23", false); break;
  }
  if (c.fits) {
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_LE(Rte(1).legCount, MAX_ROUTE_LEGS);
    EXPECT_GT(Rte(1).legCount, c.legs);
  } else {
    EXPECT_EQ(Scratchpad(), "ROUTE FULL");
    EXPECT_EQ(RouteImage(Rte(1)), before);
  }
}

// The splices and the VIA join leg used to add legs without a room test, and a
// copied leg in front of a TO leg (a leg and a discontinuity) was taken at 199.
const Case kCases[] = {
    {"ToIdentAt198", Try::kToIdent, 198, true},
    {"ToIdentAt199", Try::kToIdent, 199, false},
    {"CopiedOnTheEndRowAt199", Try::kCopiedOnEndRow, 199, true},
    {"CopiedOnTheEndRowAt200", Try::kCopiedOnEndRow, 200, false},
    {"CopiedOnAToRowAt198", Try::kCopiedOnToRow, 198, true},
    {"CopiedOnAToRowAt199", Try::kCopiedOnToRow, 199, false},
    {"AirwaySegmentTo200", Try::kAirwaySegment, 199, true},
    {"AirwaySegmentPast200", Try::kAirwaySegment, 200, false},
    {"AirwayCrossingTo200", Try::kAirwayCrossing, 198, true},
    {"AirwayCrossingPast200", Try::kAirwayCrossing, 199, false},
    {"ViaJoinLegTo200", Try::kViaJoin, 199, true},
    {"ViaJoinLegPast200", Try::kViaJoin, 200, false},
};

INSTANTIATE_TEST_SUITE_P(Routes, RteViaToRoom, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
