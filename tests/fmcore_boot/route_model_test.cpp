// Leg-list primitives: appending, finding, inserting, unlinking and copying legs,
// and the geometry between legs.
#include "fmcore/nav/leg_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/windows.h"

namespace {

// The name keeps a leg's starting place, so after an insert or unlink it tells which leg is meant
// while legNumber tells where that leg now stands.
std::string Name(int i) { return "L" + std::to_string(i); }

// A route of n legs named L1..Ln at (i, i); legs designates leg `at` (0: the last).
RouteRecord MakeRoute(int n, int at = 0) {
  // MakeRoute(9, 7) builds L1 to L9 and leaves legs on L7, so an operation that wrongly takes legs
  // for the first leg shows up in the result.
  RouteRecord route{};
  // ClearRoute also puts the unset markers, such as POSITION_NONE and COURSE_NONE, into fields
  // that the zero initialiser leaves at 0.
  ClearRoute(route);
  for (int i = 1; i <= n; ++i) AppendLeg(route, i, i, 1000.0f, Name(i).c_str());
  if (at > 0) route.legs = FindLeg(route.legs, static_cast<int16_t>(at));
  // The record goes back by value but its legs are separate global blocks; whoever receives it
  // takes them over and has to release them with ClearRoute.
  return route;
}

// The names from leg 1, checking that the numbers run 1..n and the links agree.
std::string Order(RouteLeg* any) {
  // Any leg of the list will do, since FirstLeg rewinds; a null gives an empty text. The checks
  // are EXPECTs, so a broken number or link is reported and the walk goes on to give the full
  // order.
  std::string text;
  int16_t expected = 1;
  const RouteLeg* prev = nullptr;
  for (RouteLeg* leg = FirstLeg(any); leg != nullptr; leg = leg->next, ++expected) {
    EXPECT_EQ(leg->legNumber, expected) << leg->name;
    // The first leg must have a null prev, and each later one must point at the leg just walked;
    // this catches an insert or unlink that mends only the next links.
    EXPECT_EQ(leg->prev, prev) << leg->name;
    prev = leg;
    if (!text.empty()) text += ' ';
    text += leg->name;
  }
  return text;
}

// The expected text for an untouched route: Names(3) gives "L1 L2 L3", the same form that Order
// builds.
std::string Names(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += (i > 1 ? " " : "") + Name(i);
  return text;
}

// Find, insert and unlink take ListCase.n as their leg number; append and copy ignore it.
enum class Op { kAppend, kFind, kInsertBefore, kUnlink, kCopy };

struct ListCase {
  const char* label;
  int legs;         // legs of the starting route
  int legsAt;       // leg that RouteRecord.legs designates (0: the last)
  Op op;
  // May name a missing leg for find and insert, which then give null. For unlink it has to exist,
  // because the leg found is handed straight to UnlinkLeg.
  int n;            // leg number the operation takes
  const char* result;  // name of the leg returned (copy: designated by the copy); "" = null
  int count;           // legCount afterwards (unlink: as the caller keeps it)
  const char* order;   // names from leg 1 afterwards; null = unchanged
};

// The fixture owns both lists. TearDown clears them whatever the case did, including a copy_ that
// was never filled and is still all zero.
class LegListTest : public ::testing::TestWithParam<ListCase> {
 protected:
  void TearDown() override {
    ClearRoute(route_);
    ClearRoute(copy_);
  }
  RouteRecord route_{};
  RouteRecord copy_{};
};

TEST_P(LegListTest, ChangesTheListAsDocumented) {
  const ListCase& c = GetParam();
  route_ = MakeRoute(c.legs, c.legsAt);
  RouteLeg* result = nullptr;
  // The checks below look at the route that the operation wrote: route_ itself, except for a copy,
  // where copy_ is shown.
  RouteRecord* shown = &route_;
  switch (c.op) {
    case Op::kAppend:
      result = AppendLeg(route_, 50.0, 60.0, 2000.0f, "NEW");
      break;
    case Op::kFind:
      result = FindLeg(route_.legs, static_cast<int16_t>(c.n));
      break;
    case Op::kInsertBefore:
      result = InsertLegBefore(route_, 50.0, 60.0, 2000.0f, "NEW", static_cast<int16_t>(c.n));
      break;
    case Op::kUnlink: {
      // UnlinkLeg receives a leg and not the record, so the caller must store the returned leg and
      // lower legCount. After UnlinkTheLastLeg, route_.legs would otherwise still designate the
      // leg taken out; the call returns L2 instead.
      result = UnlinkLeg(FindLeg(route_.legs, static_cast<int16_t>(c.n)));
      route_.legs = result;
      route_.legCount -= 1;
      break;
    }
    case Op::kCopy:
      // CopyRoute frees the destination's old legs, so the destination is put into the cleared
      // state first.
      ClearRoute(copy_);
      CopyRoute(route_, copy_);
      result = copy_.legs;
      shown = &copy_;
      break;
  }
  // A null result is compared as the empty string, because a std::string must not be built from a
  // null pointer.
  EXPECT_EQ(result != nullptr ? std::string(result->name) : std::string(), c.result);
  EXPECT_EQ(shown->legCount, c.count);
  EXPECT_EQ(Order(shown->legs), c.order != nullptr ? c.order : Names(c.legs));
  // An empty route has to show it both ways: no leg designated and a count of 0.
  EXPECT_EQ(shown->legs == nullptr, shown->legCount == 0);
}

// AppendAfterTheLastLeg starts with legs on L1, so the append must find the end itself; inserting
// behind legs would give L1 NEW L2 L3. The full route holds MAX_ROUTE_LEGS legs and must refuse
// one more with null and an unchanged count.
const ListCase kListCases[] = {
    {"AppendOnAFullRouteChangesNothing", MAX_ROUTE_LEGS, 0, Op::kAppend, 0, "", MAX_ROUTE_LEGS, nullptr},
    {"AppendToAnEmptyRoute", 0, 0, Op::kAppend, 0, "NEW", 1, "NEW"},
    {"AppendAfterTheLastLeg", 3, 1, Op::kAppend, 0, "NEW", 4, "L1 L2 L3 NEW"},
    {"FindOneOnAOneLegList", 1, 0, Op::kFind, 1, "L1", 1, nullptr},
    {"FindBeyondTheLastLeg", 1, 0, Op::kFind, 2, "", 1, nullptr},
    {"FindInAnEmptyList", 0, 0, Op::kFind, 1, "", 0, ""},
    {"FindRewindsFromAnyLeg", 5, 5, Op::kFind, 3, "L3", 5, nullptr},
    {"InsertBeforeTheSecondLeg", 3, 0, Op::kInsertBefore, 2, "NEW", 4, "L1 NEW L2 L3"},
    {"InsertBeforeTheFirstLeg", 2, 0, Op::kInsertBefore, 1, "NEW", 3, "NEW L1 L2"},
    {"InsertBeforeAMissingLeg", 2, 0, Op::kInsertBefore, 3, "", 2, nullptr},
    {"UnlinkTheSecondOfFive", 5, 0, Op::kUnlink, 2, "L5", 4, "L1 L3 L4 L5"},
    {"UnlinkTheLastLeg", 3, 0, Op::kUnlink, 3, "L2", 2, "L1 L2"},
    {"UnlinkTheOnlyLeg", 1, 0, Op::kUnlink, 1, "", 0, ""},
    {"CopyFromLegSevenStartsAtLegOne", 9, 7, Op::kCopy, 0, "L1", 9, nullptr},
    {"CopyOfAnEmptyRoute", 0, 0, Op::kCopy, 0, "", 0, ""},
};

// The label becomes part of the test's name, so each must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LegListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The module state is global and holds offsetPathDirty, which these tests pass to
// RecomputeLegGeometry; resetting it on both sides keeps one test's flag out of the next.
class RouteModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFmcModule(Fmc()); }
  void TearDown() override {
    ClearRoute(a_);
    ClearRoute(b_);
    ResetFmcModule(Fmc());
  }
  RouteRecord a_{};
  RouteRecord b_{};
};

TEST_F(RouteModelTest, DiscontinuityFollowsTheNextLegByOneTenThousandthDegree) {
  ClearRoute(a_);
  AppendLeg(a_, 0.0, 0.0, 1000.0f, "DISC");
  AppendLeg(a_, 10.0, 20.0, 1000.0f, "NEXT");
  RouteLeg* disc = FindLeg(a_.legs, 1);
  disc->discontinuity = 1;
  EXPECT_EQ(RecomputeLegGeometry(a_, Fmc().offsetPathDirty), 0);
  EXPECT_DOUBLE_EQ(disc->lat, 10.0001);
  EXPECT_DOUBLE_EQ(disc->lon, 20.0001);
  // The gap is 0.0001 degree each way, about 0.006 nautical miles north and 0.0059 east at
  // latitude 10, so roughly 0.0084 in all: small but not zero.
  EXPECT_LT(disc->distance, 0.01f);
  EXPECT_GT(disc->distance, 0.0f);
}

TEST_F(RouteModelTest, GeometryRunsToEachSuccessorAndLeavesTheLastLeg) {
  ClearRoute(a_);
  AppendLeg(a_, 0.0, 0.0, 1000.0f, "A");
  AppendLeg(a_, 0.0, 1.0, 1000.0f, "B");
  AppendLeg(a_, 1.0, 1.0, 1000.0f, "C");
  RouteLeg* last = FindLeg(a_.legs, 3);
  // A marker value: the last leg has no successor to measure to, so the recomputation must leave
  // it as it is.
  last->distance = 123.0f;
  RecomputeLegGeometry(a_, Fmc().offsetPathDirty);
  const RouteLeg* first = FindLeg(a_.legs, 1);
  EXPECT_NEAR(first->distance, 60.0044, 1e-3);
  // B lies due east of A on the equator, which is a quarter turn from north in radians.
  EXPECT_NEAR(first->course, M_PI / 2, 1e-5);
  EXPECT_NEAR(FindLeg(a_.legs, 2)->distance, 60.0044, 1e-3);
  EXPECT_EQ(last->distance, 123.0f);
  EXPECT_EQ(Fmc().offsetPathDirty, 0);
  // Any effect on the flag comes from the offset alone: with offset 0 it stayed 0 above, and
  // nothing else changes before the second call.
  a_.offset = -2;
  RecomputeLegGeometry(a_, Fmc().offsetPathDirty);
  EXPECT_EQ(Fmc().offsetPathDirty, 1);
}

TEST_F(RouteModelTest, VectorsLegsMeasureFromTheirStartPosition) {
  ClearRoute(a_);
  // The leg's own position is far off on purpose. Measured from 40/40 the distance would be
  // thousands of miles; from procLat/procLon at 0/0 it is the one degree to B.
  AppendLeg(a_, 40.0, 40.0, 1000.0f, "VECT");
  AppendLeg(a_, 0.0, 1.0, 1000.0f, "B");
  RouteLeg* vectors = FindLeg(a_.legs, 1);
  vectors->procLegType = PROC_VECTORS;
  vectors->procLat = 0.0;
  vectors->procLon = 0.0;
  RecomputeLegGeometry(a_, Fmc().offsetPathDirty);
  EXPECT_NEAR(vectors->distance, 60.0044, 1e-3);
}

TEST_F(RouteModelTest, NewLegsInheritTheWindsAsPropagated) {
  ClearRoute(a_);
  RouteLeg* first = AppendLeg(a_, 0.0, 0.0, 1000.0f, "A");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->winds[0].altitude, WIND_ALTITUDE_NONE);
  EXPECT_EQ(first->winds[3].speed, WIND_SPEED_NONE);
  EXPECT_EQ(first->temperature, TEMPERATURE_NONE);
  EXPECT_EQ(first->temperatureAltitude, TEMPERATURE_NONE);
  EXPECT_EQ(first->constraintFlags, NO_CONSTRAINT);
  first->windCount = 2;
  first->enteredWindCount = 2;
  first->winds[0] = {35000, 80, 270, -50, 0};
  first->temperature = -40;

  // The braced list is evaluated left to right, so B becomes leg 2 before MID is inserted ahead of
  // it. Both therefore have A as predecessor when they are made; in the other order there would be
  // no leg 2 to insert before.
  for (RouteLeg* leg : {AppendLeg(a_, 1.0, 1.0, 1000.0f, "B"),
                        InsertLegBefore(a_, 0.5, 0.5, 1000.0f, "MID", 2)}) {
    ASSERT_NE(leg, nullptr);
    SCOPED_TRACE(leg->name);
    EXPECT_EQ(leg->windCount, 2);
    // The winds come along marked as propagated, so none of them counts as entered on the new leg.
    EXPECT_EQ(leg->enteredWindCount, 0);
    EXPECT_EQ(leg->winds[0].altitude, 35000);
    EXPECT_EQ(leg->winds[0].speed, 80);
    EXPECT_EQ(leg->winds[0].propagated, 1);
    // The temperature inside a wind entry is not passed on, while the leg's own temperature is.
    EXPECT_EQ(leg->winds[0].temperature, TEMPERATURE_NONE);
    EXPECT_EQ(leg->temperature, -40);
    EXPECT_EQ(leg->constraintFlags, NO_CONSTRAINT);
  }
}

TEST_F(RouteModelTest, LongNamesAreCutToTheField) {
  ClearRoute(a_);
  RouteLeg* leg = AppendLeg(a_, 0.0, 0.0, 1000.0f, "ABCDEFGHIJKL");
  EXPECT_STREQ(leg->name, "ABCDEFG");
}

TEST_F(RouteModelTest, CopyFreesTheDestinationsOldLegs) {
  // The source has no legs, so no new block can take the old legs' addresses.
  ClearRoute(a_);
  ClearRoute(b_);
  RouteLeg* old1 = AppendLeg(b_, 2.0, 2.0, 1000.0f, "OLD1");
  RouteLeg* old2 = AppendLeg(b_, 3.0, 3.0, 1000.0f, "OLD2");
  // Shows that GlobalSize reports a live block's size, which gives the 0 after the copy its
  // meaning as freed.
  ASSERT_EQ(GlobalSize(old1), sizeof(RouteLeg));
  CopyRoute(a_, b_);
  EXPECT_EQ(GlobalSize(old1), 0u);
  EXPECT_EQ(GlobalSize(old2), 0u);
  EXPECT_EQ(b_.legs, nullptr);
  EXPECT_EQ(b_.legCount, 0);
}

TEST_F(RouteModelTest, CopyOwnsItsLegs) {
  ClearRoute(a_);
  AppendLeg(a_, 1.0, 1.0, 1000.0f, "SRC");
  CopyRoute(a_, b_);
  EXPECT_EQ(Order(b_.legs), "SRC");
  EXPECT_NE(b_.legs, a_.legs);
  ClearRoute(a_);
  // The source's legs are gone by now, so a copy that shared them would report 0 here.
  EXPECT_EQ(GlobalSize(b_.legs), sizeof(RouteLeg));
}

TEST_F(RouteModelTest, CopyStopsAtTheListEndWhateverLegCountSays) {
  ClearRoute(a_);
  for (int i = 1; i <= 3; ++i) AppendLeg(a_, i, i, 1000.0f, Name(i).c_str());
  a_.legCount = 5;
  CopyRoute(a_, b_);
  // The copy ends at whichever comes first, the list's end or legCount: 3 legs with a count of 5
  // give 3, and with a count of 2 give 2.
  EXPECT_EQ(b_.legCount, 3);
  EXPECT_EQ(Order(b_.legs), "L1 L2 L3");
  a_.legCount = 2;
  CopyRoute(a_, b_);
  EXPECT_EQ(b_.legCount, 2);
  EXPECT_EQ(Order(b_.legs), "L1 L2");
}

TEST_F(RouteModelTest, ClearAndFreeMarkThePointsUnset) {
  ClearRoute(a_);
  AppendLeg(a_, 1.0, 1.0, 1000.0f, "A");
  std::snprintf(a_.origin, sizeof a_.origin, "KSEA");
  a_.destRunway.runwayLength = 9000;
  a_.fromLat = 5.0;

  FreeRouteLegs(a_);
  EXPECT_EQ(a_.legs, nullptr);
  EXPECT_EQ(a_.legCount, 0);
  EXPECT_EQ(RouteHasLegs(a_), 0);
  // FreeRouteLegs drops the legs and unsets the destination runway but keeps the origin; only
  // ClearRoute empties that as well.
  EXPECT_STREQ(a_.origin, "KSEA");
  EXPECT_EQ(a_.destRunway.runwayLength, 0);

  // A route emptied by FreeRouteLegs takes new legs without a ClearRoute in between.
  AppendLeg(a_, 1.0, 1.0, 1000.0f, "A");
  EXPECT_EQ(RouteHasLegs(a_), 1);
  ClearRoute(a_);
  EXPECT_EQ(a_.origin[0], '\0');
  EXPECT_EQ(a_.legs, nullptr);
  EXPECT_EQ(a_.fromLat, POSITION_NONE);
  EXPECT_EQ(a_.fromLon, POSITION_NONE);
  EXPECT_EQ(a_.offsetStartLat, POSITION_NONE);
  EXPECT_EQ(a_.offsetStartLon, POSITION_NONE);
  EXPECT_EQ(a_.interceptCourse, COURSE_NONE);
}

TEST_F(RouteModelTest, LastLegNumberFromAnyLeg) {
  ClearRoute(a_);
  for (int i = 1; i <= 4; ++i) AppendLeg(a_, i, i, 1000.0f, Name(i).c_str());
  EXPECT_EQ(LastLegNumber(FindLeg(a_.legs, 1)), 4);
  EXPECT_EQ(LastLegNumber(FindLeg(a_.legs, 4)), 4);
}

}  // namespace
