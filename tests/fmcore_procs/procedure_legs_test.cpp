// Procedure legs loaded into work routes, their names, the STAR runway part and
// the runway checks of SID and STAR.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/procedure_removal.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/state/fmc_module_state.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using Names = std::vector<std::string>;

TEST(NameProcedureLegsTest, NamingTable) {
  // The fix is padded to four characters and the whole name cut to seven. SEA with 15 fills all
  // seven as SEA /15, so 115 loses its last digit, and ELMAA/15 and ELMAA270 are cut the same way.
  // An intercept or vectors leg gets a fixed text and ignores the fix.
  const struct { int32_t type; const char* fix; float value; const char* name; } cases[] = {
      {PROC_FIX_DME, "SEA", 15, "SEA /15"},   {PROC_FIX_RADIAL, "SEA", 90, "SEA 090"},
      {PROC_INTERCEPT, "SEA", 0, "(INTC)"},   {PROC_VECTORS, "X", 0, "VECTORS"},
      {PROC_FIX_DME, "ELMAA", 15, "ELMAA/1"}, {PROC_FIX_DME, "SEA", 115, "SEA /11"},
      {PROC_FIX_RADIAL, "ELMAA", 270, "ELMAA27"}, {PROC_NONE, "SUMMA", 3, "SUMMA"},
  };
  for (const auto& c : cases) {
    RouteRecord work{};
    RouteLeg* leg = AppendLeg(work, 47.0, -122.0, 0, c.fix);
    leg->procLegType = c.type;
    leg->procValue = c.value;
    NameProcedureLegs(leg);
    EXPECT_STREQ(leg->name, c.name) << c.type << " " << c.fix;
    ClearRoute(work);
  }
}

TEST(NameProcedureLegsTest, AltitudeLegKeepsItsNameAndTakesItsAltitude) {
  RouteRecord work{};
  AppendLeg(work, 47.0, -122.0, 0, "A");
  RouteLeg* leg = AppendLeg(work, 47.0, -122.0, 0, "1000");
  leg->procLegType = PROC_ALTITUDE;
  // The altitude is the source of procValue for this leg type, while the name 1000 is already
  // right and must not be rebuilt.
  leg->altitude = 1000;
  NameProcedureLegs(work.legs);
  EXPECT_STREQ(leg->name, "1000");
  EXPECT_EQ(leg->procValue, 1000.0f);
  ClearRoute(work);
}

TEST(NameProcedureLegsTest, RadialDistanceFixBecomesAnOrdinaryWaypoint) {
  RouteRecord work{};
  RouteLeg* leg = AppendLeg(work, 47.4354, -122.3097, 0, "SEA");
  // The leg starts at the navaid itself, with the radial in procCourse and the distance in
  // procValue. Naming moves it 20 nm out along the radial, keeps the place, bearing and distance
  // in the ref fields, and clears the type, so the leg is then a plain position.
  leg->procLegType = PROC_RADIAL_DISTANCE_FIX;
  leg->procCourse = 200;
  leg->procValue = 20;
  NameProcedureLegs(leg);
  EXPECT_EQ(leg->procLegType, PROC_NONE);
  EXPECT_STREQ(leg->name, "SEA 20");
  EXPECT_STREQ(leg->refPlace, "SEA");
  EXPECT_EQ(leg->refBearing, 200.0f);
  EXPECT_EQ(leg->refDistance, 20.0f);
  EXPECT_NEAR(GreatCircleDistance(47.4354, -122.3097, leg->lat, leg->lon), 20.0, 0.01);
  // The radial is magnetic: about 20 degrees east of it in true.
  float distance = 0, course = 0;
  DistanceAndCourse(47.4354, -122.3097, leg->lat, leg->lon, distance, course);
  // The course comes back in radians, hence the conversion. Radial 200 plus about 20 degrees of
  // easterly variation gives 220 true, and the tolerance leaves room for the exact variation.
  EXPECT_NEAR(course * 180.0 / M_PI, 220.0, 1.5);
  ClearRoute(work);
}

TEST(LegListHelpersTest, ReverseAndMatch) {
  RouteRecord route{}, other{};
  procstest::MakeRoute(route, {"A", "B", "C"});
  ReverseRouteLegs(route);
  EXPECT_EQ(LegNames(route), (Names{"C", "B", "A"}));
  std::vector<int> numbers;
  for (const RouteLeg* l : procstest::Legs(route)) numbers.push_back(l->legNumber);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

  const RouteLeg* b = FindLeg(route.legs, 2);
  // The first B is 0.2 degrees off and the second only 0.05, so the match is leg 2 of the other
  // route: the name alone does not decide. A leg with no partner there, or a leg number that does
  // not exist, gives 0.
  AppendLeg(other, b->lat + 0.2, b->lon, 0, "B");
  AppendLeg(other, b->lat + 0.05, b->lon - 0.05, 0, "B");
  EXPECT_EQ(FindMatchingLeg(route, other, 2), 2);
  EXPECT_EQ(FindMatchingLeg(route, other, 1), 0);
  EXPECT_EQ(FindMatchingLeg(route, other, 9), 0);
  ClearRoute(route);
  ClearRoute(other);
}

class ProcedureLegTest : public procstest::SimFolderTest {
 protected:
  // The base fixture comes first because the sample files are loaded from the folder it sets up.
  void SetUp() override {
    SimFolderTest::SetUp();
    LoadSampleWorld();
    LoadProcedures();
  }
  void TearDown() override {
    ClearRoute(work_);
    ClearRoute(route_);
    ClearRoute(backup_);
    SimFolderTest::TearDown();
  }
  // KPDX route ending in the OLM5 STAR and the ILS10R approach.
  void MakeArrival(const char* runway) {
    std::strcpy(route_.destination, "KPDX");
    std::strcpy(route_.starName, "OLM5");
    procstest::MakeRoute(route_, {"SEA"});
    RouteRecord star{};
    // The STAR is loaded into a route of its own and then copied leg by leg behind SEA. The copies
    // take only position, name and kind; the kind matters most, since the runway part is placed
    // behind the last STAR leg.
    LoadStarLegs(Fmc().getXmlFileInfoEntry, star, "KPDX", "OLM5", 0);
    for (const RouteLeg* l : procstest::Legs(star)) {
      RouteLeg* copy = AppendLeg(route_, l->lat, l->lon, 0, l->name);
      copy->legKind = l->legKind;
    }
    ClearRoute(star);
    char name[8];
    std::snprintf(name, sizeof name, "RW%s", runway);
    // For 10R the leg is called RW10R. Its kind marks it as the arrival runway, and the tests
    // change that runway by editing characters of this name.
    AppendLeg(route_, 45.6, -122.6, 0, name)->legKind = LEG_RUNWAY;
  }
  RouteRecord work_{}, route_{}, backup_{};
  // A reference into the shared module state, not a copy, so what a test sets here is seen through
  // Fmc() as well.
  FmcStateRecord& state_ = Fmc().fmcState;
};

TEST_F(ProcedureLegTest, SidLegsAreNamedAndTagged) {
  // The load functions return the number of legs they added, and 0 when there is nothing to load.
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "SEA4", 0), 5);
  EXPECT_EQ(LegNames(work_), (Names{"VECTORS", "SEA /15", "SEA 090", "SEA 20", "(INTC)"}));
  for (const RouteLeg* l : procstest::Legs(work_)) EXPECT_EQ(l->legKind, LEG_SID);
  // The route is emptied between loads so that each check sees the legs of one load only.
  ClearRoute(work_);
  EXPECT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "SUMMA1", "YKM", 0, TRANSITION_SID), 2);
  // The transition's name is kept in via behind the mark @Sd., which ties the leg to the SID
  // transition it came from.
  EXPECT_STREQ(FirstLeg(work_.legs)->via, "@Sd.YKM");
  ClearRoute(work_);
  EXPECT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "SUMMA1", "16L", 0, TRANSITION_SID_RUNWAY), 1);
  EXPECT_EQ(work_.legs->legKind, LEG_SID_RUNWAY);
  ClearRoute(work_);
  // The last argument picks the kind of transition; 9 is none of the known kinds and loads
  // nothing, even though 16L exists.
  EXPECT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "SUMMA1", "16L", 0, 9), 0);
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "SEA4", 1), 0);
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "NOLEG1", 0), 0);
}

// The sample SID's intercept leg, flown on its course from the radial/distance
// fix before it, meets its radial within 30 nm: the bearing from the reference
// navaid sweeps across the radial instead of away from it.
TEST_F(ProcedureLegTest, SidInterceptRadialIsReachedFromTheFixBeforeIt) {
  ASSERT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work_, "KSEA", "SEA4", 0), 5);
  const RouteLeg* fix = FindLeg(work_.legs, 4);
  const RouteLeg* intercept = FindLeg(work_.legs, 5);
  ASSERT_STREQ(fix->name, "SEA 20");
  ASSERT_EQ(intercept->procLegType, PROC_INTERCEPT);
  EXPECT_EQ(intercept->procCourse, 250);
  EXPECT_EQ(intercept->procValue, 220.0f);
  // The leg's radial 220 and course 250 are magnetic, while the projection and the bearings below
  // are true. The variation at the navaid is added to both, so they are compared on the same
  // footing.
  const double variation = ModelVariationDeg(intercept->procLat, intercept->procLon);
  const double radial = intercept->procValue + variation;
  const double course = intercept->procCourse + variation;
  // The negative value means not crossed yet: it keeps the loop running and, if the radial is
  // never met, fails the check for more than 5 nm.
  double crossedAtNm = -1.0;
  double previous = 0.0;
  for (double nm = 0.0; nm <= 30.0 && crossedAtNm < 0.0; nm += 0.1) {
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(fix->lat, fix->lon, nm, course, lat, lon);
    float distance = 0.0f, bearing = 0.0f;
    DistanceAndCourse(intercept->procLat, intercept->procLon, lat, lon, distance, bearing);
    // Folds the difference into -180 to 180 degrees, so a bearing of 359 against a radial of 1
    // counts as -2 and not as 358.
    const double offRadial = std::remainder(bearing * 180.0 / M_PI - radial, 360.0);
    // A crossing is a step from below the radial to on or past it. The first step has no earlier
    // value to compare with, so it is left out.
    if (nm > 0.0 && previous < 0.0 && offRadial >= 0.0) crossedAtNm = nm;
    previous = offRadial;
  }
  EXPECT_GT(crossedAtNm, 5.0);
  EXPECT_LT(crossedAtNm, 30.0);
}

TEST_F(ProcedureLegTest, ApproachLegsAttachTheArrivalRunway) {
  EXPECT_EQ(LoadApproachLegs(Fmc().navDb, Fmc().getXmlFileInfoEntry, work_, "KPDX", "ILS10R", 0), 5);
  EXPECT_STREQ(work_.destination, "KPDX");
  EXPECT_STREQ(work_.destRunway.runway, "10R");
  // The runway is the third of the five legs; the two behind it belong to the same approach.
  const RouteLeg* runway = FindLeg(work_.legs, 3);
  EXPECT_EQ(runway->legKind, LEG_RUNWAY);
  EXPECT_EQ(runway->altitude, 31);  // the runway elevation becomes the constraint
  // The low half of the flags holds the altitude part. It must be 0, or the 31 feet would be
  // stored but still count as no constraint.
  EXPECT_EQ(runway->constraintFlags & 0xFFFFu, 0u);
}

TEST_F(ProcedureLegTest, StarRunwayPartFollowsTheLastStarLeg) {
  MakeArrival("10R");
  // The no-message result is the success case. TROUT goes between KRATR, the last STAR leg, and
  // the runway.
  EXPECT_EQ(LoadStarRunwayTransition(Fmc().getXmlFileInfoEntry, route_), NO_PROCEDURE_MESSAGE);
  EXPECT_EQ(LegNames(route_), (Names{"SEA", "OLM", "KRATR", "TROUT", "RW10R"}));
  EXPECT_EQ(route_.legCount, 5);
  EXPECT_EQ(FindLeg(route_.legs, 4)->legKind, LEG_STAR_RUNWAY);
  // Only the leg of the runway part goes; the STAR's own legs and the runway stay.
  RemoveStarRunwayTransition(route_);
  EXPECT_EQ(LegNames(route_), (Names{"SEA", "OLM", "KRATR", "RW10R"}));
}

TEST_F(ProcedureLegTest, StarRunwayPartThatWouldOverfillTheRouteIsRefused) {
  MakeArrival("10R");
  while (route_.legCount < MAX_ROUTE_LEGS) AppendLeg(route_, 0, 0, 0, "PAD");
  // The names are kept to show that the refusal is complete: no leg of the runway part may be
  // added before the lack of room is noticed.
  const Names before = LegNames(route_);
  EXPECT_EQ(LoadStarRunwayTransition(Fmc().getXmlFileInfoEntry, route_), PROCEDURE_ROUTE_FULL);
  EXPECT_EQ(LegNames(route_), before);
  EXPECT_EQ(route_.legCount, MAX_ROUTE_LEGS);
}

TEST_F(ProcedureLegTest, SidRunwayChecks) {
  std::strcpy(route_.origin, "KSEA");
  std::strcpy(route_.sidName, "SUMMA1");
  std::strcpy(route_.departureRunway, "RW16L");
  procstest::MakeRoute(route_, {"ELMAA", "SUMMA"});
  // The legs are marked as SID legs because the check works on the legs by their kind, and plain
  // waypoints would not go with the SID.
  for (RouteLeg* l = FirstLeg(route_.legs); l != nullptr; l = l->next) l->legKind = LEG_SID;
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, route_, "16C"), 1);
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, route_, "34R"), 0);

  // A served runway: the runway part is loaded in front.
  EXPECT_EQ(CheckSidAgainstRunway(Fmc().getXmlFileInfoEntry, Fmc().offsetPathDirty, route_, backup_, state_, 0),
            NO_PROCEDURE_MESSAGE);
  // The runway part for 16L is the single leg 1000. It goes ahead of ELMAA, since it is flown
  // first.
  EXPECT_EQ(LegNames(route_), (Names{"1000", "ELMAA", "SUMMA"}));
  EXPECT_EQ(route_.legs != nullptr && FirstLeg(route_.legs)->legKind == LEG_SID_RUNWAY, true);

  // A runway it does not serve: SID and legs go; the active route is no longer active.
  std::strcpy(route_.departureRunway, "RW34R");
  std::strcpy(state_.sidTransition, "OLM");
  // All of these are set beforehand so that each reset below can be seen. Dropping the SID empties
  // this route, so the pending change and its backup route have to go with it.
  state_.sidSelected = 1;
  state_.activeRouteState = 1;
  state_.pendingExec = 1;
  state_.modBackupValid = 1;
  procstest::MakeRoute(backup_, {"X"});
  CheckSidAgainstRunway(Fmc().getXmlFileInfoEntry, Fmc().offsetPathDirty, route_, backup_, state_, 1);
  EXPECT_STREQ(route_.sidName, "");
  EXPECT_STREQ(state_.sidTransition, "");
  EXPECT_EQ(route_.legs, nullptr);
  EXPECT_EQ(state_.activeRouteState, 0);
  EXPECT_EQ(state_.pendingExec, 0);
  EXPECT_EQ(state_.modBackupValid, 0);
  EXPECT_EQ(backup_.legs, nullptr);
  EXPECT_EQ(route_.interceptCourse, COURSE_NONE);
}

// SEA4 is kept for 34C, and no runway part is put in front of A and B.
TEST_F(ProcedureLegTest, SidServingAllRunwaysStays) {
  std::strcpy(route_.origin, "KSEA");
  std::strcpy(route_.sidName, "SEA4");
  std::strcpy(route_.departureRunway, "RW34C");
  procstest::MakeRoute(route_, {"A", "B"});
  CheckSidAgainstRunway(Fmc().getXmlFileInfoEntry, Fmc().offsetPathDirty, route_, backup_, state_, 0);
  EXPECT_STREQ(route_.sidName, "SEA4");
  EXPECT_EQ(LegNames(route_), (Names{"A", "B"}));
}

TEST_F(ProcedureLegTest, StarRunwayCheckSwapsTheRunwayPart) {
  MakeArrival("10R");
  LoadStarRunwayTransition(Fmc().getXmlFileInfoEntry, route_);
  // Index 4 of RW10R is the side letter, so only L and R change.
  FindLeg(route_.legs, 5)->name[4] = 'L';  // the arrival runway becomes 10L
  CheckStarAgainstRunway(Fmc().getXmlFileInfoEntry, Fmc().offsetPathDirty, route_, backup_, state_, 0);
  // TROUT, the part for 10R, is exchanged for GORGE, the part for 10L. The leg count stays at
  // five, so the runway is still leg 5 for the edits below.
  EXPECT_EQ(LegNames(route_), (Names{"SEA", "OLM", "KRATR", "GORGE", "RW10L"}));
  FindLeg(route_.legs, 5)->name[2] = '2';
  FindLeg(route_.legs, 5)->name[3] = '8';  // 28L: not served
  CheckStarAgainstRunway(Fmc().getXmlFileInfoEntry, Fmc().offsetPathDirty, route_, backup_, state_, 0);
  EXPECT_STREQ(route_.starName, "");
  // OLM, where the STAR follows SEA, stays as a route waypoint before a discontinuity.
  EXPECT_EQ(LegNames(route_), (Names{"SEA", "OLM", "-", "RW28L"}));
  EXPECT_EQ(FindLeg(route_.legs, 2)->legKind, LEG_WAYPOINT);
}

TEST(NoLibraryLegsTest, NothingLoadsAndSidsServeNoRunway) {
  // The reset leaves the module without a procedure library, whatever an earlier test had loaded.
  ResetFmcModule(Fmc());
  RouteRecord work{};
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work, "KSEA", "SUMMA1", 0), 0);
  std::strcpy(work.sidName, "SUMMA1");
  // A named SID that cannot be looked up serves no runway.
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, work, "16L"), 0);
  work.sidName[0] = '\0';
  // Without a SID name nothing limits the runway, so the answer is 1 and no library is needed for
  // it.
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, work, "16L"), 1);
}

}  // namespace
