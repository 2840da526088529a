#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/lateral_offset.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

namespace {

// RTE 1 KSEA-KPDX (SEA, OLM, BTG) active and airborne, RTE page 1 shown.
class RteOffset : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    BuildActiveRoute(1);
    S().onGround = 0;
    S().fmcLat = 47.6;
    S().fmcLon = -122.3;
    Show(PAGE_RTE);
    S().rteRouteShown = 1;
  }
  void Enter(const std::string& text) {
    Type(text);
    Lsk(6, true);
  }
};

TEST_F(RteOffset, LeftAndRightOffsetsAreAModificationThatExecKeeps) {
  // Coming from the north-east, in line with SEA-OLM.
  Rte(1).fromLat = 47.80;
  Rte(1).fromLon = -121.84;
  Enter("L05");
  EXPECT_EQ(Rte(1).offset, 5);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(Cell(12, 4), "L05 > ");
  EXPECT_NE(Rte(1).offsetStartLat, 200.0);
  // 5 nm left of the straight SEA-OLM leg at SEA.
  const RouteLeg& sea = *FindLeg(Rte(1).legs, 1);
  EXPECT_NEAR(GreatCircleDistance(sea.lat, sea.lon, sea.offsetLat, sea.offsetLon), 5.0, 0.3);
  Enter("R15");
  EXPECT_EQ(Rte(1).offset, -15);
  Key(FK_EXEC);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(Rte(1).offset, -15);
  EXPECT_EQ(Cell(12, 4), "R15 > ");
  Lsk(6, true);  // copy-down
  EXPECT_EQ(Scratchpad(), "R15");
}

// An offset with nothing ahead to fly it on is refused when it is entered:
// leg 1 an approach leg, a hold or the fix of the hold behind it, or a STAR
// leg past the STAR's first fix. The route stays as it was, without a
// modification. Toward the STAR's first fix it is taken.
TEST_F(RteOffset, AnOffsetThatCannotBeFlownIsRefusedWhenEntered) {
  const struct {
    const char* what;
    void (*make)(RouteRecord&);
    bool taken;
  } cases[] = {
      {"leg 1 an approach leg", [](RouteRecord& r) { FindLeg(r.legs, 1)->legKind = LEG_APPROACH; }, false},
      {"leg 1 a hold", [](RouteRecord& r) { FindLeg(r.legs, 1)->isHold = 1; }, false},
      {"a hold at leg 1's fix", [](RouteRecord& r) { FindLeg(r.legs, 2)->isHold = 1; }, false},
      {"leg 1 a STAR leg after another", [](RouteRecord& r) {
         FindLeg(r.legs, 1)->legKind = LEG_STAR;
         r.fromLeg.legNumber = 1;
         r.fromLeg.legKind = LEG_STAR;
       }, false},
      {"leg 1 the STAR's first fix", [](RouteRecord& r) {
         FindLeg(r.legs, 1)->legKind = LEG_STAR;
         r.fromLeg.legNumber = 1;
         r.fromLeg.legKind = LEG_SID;
       }, true}};
  RouteLeg& leg1 = *FindLeg(Rte(1).legs, 1);
  RouteLeg& leg2 = *FindLeg(Rte(1).legs, 2);
  const RouteLeg saved1 = leg1, saved2 = leg2, savedFrom = Rte(1).fromLeg;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(Rte(1));
    Enter("L08");
    if (c.taken) {
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_EQ(Rte(1).offset, 8);
      EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
      Key(FK_EXEC);
    } else {
      EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
      EXPECT_EQ(Rte(1).offset, 0);
      EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
      Key(FK_CLR_ALL);
      Key(FK_CLR_ALL);
    }
    leg1.legKind = saved1.legKind;
    leg1.isHold = saved1.isHold;
    leg2.isHold = saved2.isHold;
    Rte(1).fromLeg = savedFrom;
  }
}

TEST_F(RteOffset, WrongFormsAreRefused) {
  for (const char* entry : {"X05", "L5", "L005", "R1A", "5"}) {
    SCOPED_TRACE(entry);
    Enter(entry);
    EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
    Key(FK_CLR_ALL);  // the message, then the refused text
    Key(FK_CLR_ALL);
    EXPECT_EQ(Rte(1).offset, 0);
    EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  }
  Enter("DELETE");  // no offset set: still a modification
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(Scratchpad(), "");
}

// Offset path on hand-made legs from a FROM point due south of leg 1.
class OffsetPath : public RouteTest {
 protected:
  // Legs along the courses (true degrees), 60 nm apart, from 40N 100W.
  void Build(const std::vector<double>& courses) {
    ClearRoute(route_);
    double lat = 40.0, lon = -100.0;
    AppendLeg(route_, lat, lon, 0.0f, "P1");
    int i = 2;
    for (double c : courses) {
      ProjectGreatCircle(lat, lon, 60.0, c, lat, lon);
      AppendLeg(route_, lat, lon, 0.0f, ("P" + std::to_string(i++)).c_str());
    }
    ProjectGreatCircle(40.0, -100.0, 60.0, courses.front() + 180.0, route_.fromLat, route_.fromLon);
    route_.offset = 5;
  }
  RouteLeg& L(int i) { return *FindLeg(route_.legs, static_cast<int16_t>(i)); }
  bool HasPoint(int i) { return L(i).offsetLat != 200.0; }
  void TearDown() override {
    ClearRoute(route_);
    RouteTest::TearDown();
  }
  RouteRecord route_{};
};

TEST_F(OffsetPath, ASixtyDegreeTurnPutsThePointOnTheBisector) {
  Build({90.0, 150.0});
  ComputeOffsetPath(route_, nullptr, 0.0, 0.0, 0.0f);
  EXPECT_NEAR(GreatCircleDistance(L(1).lat, L(1).lon, L(1).offsetLat, L(1).offsetLon), 5.0, 0.05);
  EXPECT_NEAR(GreatCircleDistance(L(2).lat, L(2).lon, L(2).offsetLat, L(2).offsetLon), 5.0 / std::cos(M_PI / 6), 0.05);
  EXPECT_FALSE(HasPoint(3));  // the last leg has none
}

// The path ends abeam the last fix before a turn of more than 90 degrees: the
// offset is flown up to there, then the route's leg.
TEST_F(OffsetPath, ATurnOfMoreThanNinetyDegreesEndsThePathAbeamItsFix) {
  Build({90.0, 90.0, 190.0, 190.0});
  ComputeOffsetPath(route_, nullptr, 0.0, 0.0, 0.0f);
  EXPECT_TRUE(HasPoint(1));
  EXPECT_TRUE(HasPoint(2));
  ASSERT_TRUE(HasPoint(3));
  EXPECT_NEAR(GreatCircleDistance(L(3).lat, L(3).lon, L(3).offsetLat, L(3).offsetLon), 5.0, 0.05);
  EXPECT_FALSE(HasPoint(4));
}

// Where the offset must end, by what P4 of five legs due east is: a STAR
// begins at P4, so the path ends abeam P4; an approach, the runway or a
// discontinuity at P4 end it abeam P3, square to the course in (north of it for
// a left offset); a hold at P4 ends it before P3 too, since the hold's fix is
// reached on the route.
TEST_F(OffsetPath, EndsWhereTheArrivalIsJoinedOrAtADiscontinuity) {
  const struct {
    const char* what;
    int32_t kind;
    bool discontinuity, hold;
    int lastWithPoint;
  } cases[] = {{"STAR", LEG_STAR, false, false, 4},          {"STAR transition", LEG_STAR_SECOND, false, false, 4},
               {"approach", LEG_APPROACH, false, false, 3},  {"approach transition", LEG_APPROACH_SECOND, false, false, 3},
               {"runway", LEG_RUNWAY, false, false, 3},      {"discontinuity", LEG_WAYPOINT, true, false, 3},
               {"hold", LEG_WAYPOINT, false, true, 2},       {"en-route fix", LEG_WAYPOINT, false, false, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build({90.0, 90.0, 90.0, 90.0});
    L(4).legKind = c.kind;
    L(4).discontinuity = c.discontinuity ? 1 : 0;
    L(4).isHold = c.hold ? 1 : 0;
    ComputeOffsetPath(route_, nullptr, 0.0, 0.0, 0.0f);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(HasPoint(i), i <= c.lastWithPoint) << "leg " << i;
    const RouteLeg& last = L(c.lastWithPoint);
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(last.lat, last.lon, last.offsetLat, last.offsetLon, d, course);
    EXPECT_NEAR(d, 5.0, 0.05);
    // Square to the course in (090 true), on the left: 000 true.
    EXPECT_NEAR(std::remainder(course * 180.0 / M_PI, 360.0), 0.0, 1.0);
  }
}

// A turn across north (350 to 010) is a 20 degree turn, not one of 340: the
// path goes on.
TEST_F(OffsetPath, ATurnAcrossNorthContinues) {
  Build({350.0, 10.0, 10.0});
  ComputeOffsetPath(route_, nullptr, 0.0, 0.0, 0.0f);
  EXPECT_TRUE(HasPoint(2));
  EXPECT_TRUE(HasPoint(3));
  EXPECT_NEAR(GreatCircleDistance(L(2).lat, L(2).lon, L(2).offsetLat, L(2).offsetLon), 5.0 / std::cos(M_PI / 18), 0.05);
}

TEST_F(OffsetPath, OldPointsBeyondANewStopAreCleared) {
  Build({90.0, 90.0, 90.0, 90.0});
  ComputeOffsetPath(route_, nullptr, 0.0, 0.0, 0.0f);
  ASSERT_TRUE(HasPoint(4));
  L(3).isHold = 1;
  ComputeOffsetPath(route_, nullptr, 0.0, 0.0, 0.0f);
  EXPECT_TRUE(HasPoint(1));
  EXPECT_FALSE(HasPoint(2));
  EXPECT_FALSE(HasPoint(4));
}

}  // namespace
