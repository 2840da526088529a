// The DEPARTURES and ARRIVALS pages on the route harness: every transition of a
// long transition list can be shown and chosen, names are copied within their
// fields, and a page for RTE 2 changes RTE 2 only.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/page_data.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

namespace {

// EGLL gets a procedure file of its own: a SID with five transitions and STARs
// with five and nine, so that some transitions fall on later sub-pages.
std::string Transitions(const char* prefix, int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    const std::string name = prefix + std::to_string(i);
    text += "    <Transition Name=\"" + name + "\">\n      <Leg Name=\"" + name + "\" Lat=\"" +
            std::to_string(52.0 + i * 0.1) + "\" Lon=\"-1.0\"/>\n    </Transition>\n";
  }
  return text;
}

class DepArrPages : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    const std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"EGLL\">\n"
                             "  <Sid Name=\"MANY5\">\n    <Leg Name=\"BNN\" Lat=\"51.7262\" Lon=\"-0.5500\"/>\n" +
                             Transitions("T", 5) +
                             "  </Sid>\n  <Star Name=\"FIVE5\">\n    <Leg Name=\"LAM\" Lat=\"51.6462\" Lon=\"0.1517\"/>\n" +
                             Transitions("F", 5) +
                             "  </Star>\n  <Star Name=\"MANY9\">\n    <Leg Name=\"LAM\" Lat=\"51.6462\" Lon=\"0.1517\"/>\n" +
                             Transitions("S", 9) +
                             "  </Star>\n  <Approach Name=\"ILS27L\">\n"
                             "    <Leg Name=\"CHT\" Lat=\"51.62\" Lon=\"-0.52\"/>\n"
                             "    <Transition Name=\"BARE1\"/>\n    <Transition Name=\"BARE2\"/>\n"
                             "  </Approach>\n</Airport>\n";
    avtest::WriteFileBytes(NavFolder() / "EGLL.xml", file);
  }
  // Route n from origin to destination on RTE page 1, then DEP/ARR INDEX.
  void Route(int n, const char* origin, const char* destination) {
    Show(PAGE_RTE);
    S().rteRouteShown = n;
    Type(origin);
    Lsk(1, false);
    Type(destination);
    Lsk(1, true);
    Show(PAGE_DEP_ARR_INDEX);
    Tick();
  }
  void Next() {
    Key(FK_NEXT_PAGE);
    Tick();
  }
  // The transitions the left column lists on this sub-page.
  std::set<std::string> LeftTransitions() {
    std::set<std::string> names;
    for (int row : {4, 6, 8, 10}) {
      const std::string name = Cell(row, 0);
      if (!name.empty()) names.insert(name);
    }
    return names;
  }
};

struct TransitionCase {
  const char* name;
  bool arrivals;
  int procedureRow;
  const char* prefix;
  int transitions;
  const char* firstPageCount;
};

class TransitionPages : public DepArrPages, public ::testing::WithParamInterface<TransitionCase> {};

// Transitions stand four to a sub-page under the chosen procedure: the page count
// counts them so, and NEXT PAGE reaches the last one (with five to a sub-page a
// SID's fifth and a STAR's ninth transition were never shown).
TEST_P(TransitionPages, EveryTransitionIsShownAndCanBeChosen) {
  const TransitionCase& c = GetParam();
  if (c.arrivals) {
    Route(1, "KSEA", "EGLL");
    Lsk(2, true);
  } else {
    Route(1, "EGLL", "KPDX");
    Lsk(1, false);
  }
  ASSERT_EQ(M().PageId, c.arrivals ? PAGE_ARRIVALS : PAGE_DEPARTURES);
  Lsk(c.procedureRow, false);
  Tick();
  ASSERT_EQ(c.arrivals ? S().starSelected : S().sidSelected, 1) << Row(2);
  const int pages = (c.transitions + 3) / 4;
  EXPECT_NE(Row(0).find(c.firstPageCount), std::string::npos) << Row(0);
  std::set<std::string> seen;
  for (int page = 1; page <= pages; ++page) {
    EXPECT_NE(Row(0).find(std::to_string(page) + "/" + std::to_string(pages)), std::string::npos) << Row(0);
    const std::set<std::string> here = LeftTransitions();
    seen.insert(here.begin(), here.end());
    if (page < pages) Next();
  }
  EXPECT_EQ(static_cast<int>(seen.size()), c.transitions);
  // The last transition from its own sub-page (still the last one shown).
  const std::string last = c.prefix + std::to_string(c.transitions);
  const int row = (c.transitions - 1) % 4 + 2;
  EXPECT_EQ(Cell(2 * row, 0), last);
  Lsk(row, false);
  EXPECT_STREQ(c.arrivals ? S().starTransition : S().sidTransition, last.c_str());
  bool inRoute = false;
  for (const RouteLeg* leg = FirstLeg(Rte(1).legs); leg != nullptr; leg = leg->next)
    inRoute = inRoute || last == leg->name;
  EXPECT_TRUE(inRoute);
  // NEXT PAGE goes round to the first sub-page.
  Next();
  EXPECT_NE(Row(0).find("1/"), std::string::npos) << Row(0);
}

INSTANTIATE_TEST_SUITE_P(Lists, TransitionPages,
                         ::testing::Values(TransitionCase{"SidWithFive", false, 1, "T", 5, "1/2"},
                                           TransitionCase{"StarWithFive", true, 1, "F", 5, "1/2"},
                                           TransitionCase{"StarWithNine", true, 2, "S", 9, "1/3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Names: list names hold up to 11 characters, the SID name and the SID and STAR
// transitions 10; each copy stops at its field's end and leaves the next field alone.
TEST_F(DepArrPages, ProcedureNamesAreCutToTheirFields) {
  Route(1, "KSEA", "KPDX");
  Lsk(1, false);
  ASSERT_NE(M().pageLists.sidList, nullptr);
  std::strcpy(Rte(1).starName, "GUARD");
  std::memcpy(M().pageLists.sidList->name, "ABCDEFGHIJK", 12);
  Lsk(1, false);
  EXPECT_STREQ(Rte(1).sidName, "ABCDEFGHIJ");
  EXPECT_STREQ(Rte(1).starName, "GUARD");

  // SUMMA1, then a transition with a long name.
  Show(PAGE_DEP_ARR_INDEX);
  ReleasePageData(M());
  Tick();
  Lsk(1, false);
  Lsk(1, false);
  Tick();
  ASSERT_NE(M().pageLists.sidTransitionList, nullptr);
  std::strcpy(S().approachTransition, "GUARD");
  std::memcpy(M().pageLists.sidTransitionList->name, "KLMNOPQRSTU", 12);
  Lsk(2, false);
  EXPECT_STREQ(S().sidTransition, "KLMNOPQRST");
  EXPECT_STREQ(S().approachTransition, "GUARD");

  // A STAR transition likewise, beside the SID transition.
  Show(PAGE_DEP_ARR_INDEX);
  Tick();
  Lsk(2, true);
  Lsk(1, false);
  Tick();
  ASSERT_NE(M().pageLists.starTransitionList, nullptr);
  std::memcpy(M().pageLists.starTransitionList->name, "UVWXYZABCDE", 12);
  Lsk(2, false);
  EXPECT_STREQ(S().starTransition, "UVWXYZABCD");
  EXPECT_STREQ(S().sidTransition, "KLMNOPQRST");
}

// RTE 2's page while RTE 1 is flown: <SEL> marks, INDEX, and a choice that
// changes RTE 2 alone, without a modification.
TEST_F(DepArrPages, ARouteTwoPageChangesRouteTwoOnly) {
  BuildActiveRoute(1);
  ASSERT_EQ(S().activeRouteState, RTE1_ACTIVE);
  const std::vector<uint8_t> rte1 = RouteImage(Rte(1));
  Route(2, "KSEA", "KPDX");
  Type("16L");
  Show(PAGE_RTE);
  S().rteRouteShown = 2;
  Lsk(2, false);
  Show(PAGE_DEP_ARR_INDEX);
  Tick();
  EXPECT_NE(Row(1).find(" RTE 1 (ACT) "), std::string::npos) << Row(1);
  Lsk(3, false);
  ASSERT_EQ(M().PageId, PAGE_DEPARTURES);
  EXPECT_NE(Row(1).find("RTE2"), std::string::npos) << Row(1);
  EXPECT_NE(Row(4).find("<SEL>"), std::string::npos) << Row(4);
  Lsk(1, false);
  Tick();
  EXPECT_STREQ(Rte(2).sidName, "SUMMA1");
  EXPECT_EQ(Rte(2).legCount, 3);
  EXPECT_EQ(FirstLeg(Rte(2).legs)->activeFlag, 0);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().pendingExec, 0);
  EXPECT_EQ(RouteImage(Rte(1)), rte1);
  EXPECT_NE(Row(2).find("SUMMA1 | <SEL>"), std::string::npos) << Row(2);
  EXPECT_NE(Row(12).find(" < INDEX"), std::string::npos) << Row(12);
}

// An approach transition the library has no legs for: on 2R its name is not
// taken, on 3R-5R it is (and nothing is spliced either way).
TEST_F(DepArrPages, ApproachTransitionWithoutLegs) {
  Route(1, "KSEA", "EGLL");
  Lsk(2, true);
  ASSERT_EQ(Cell(2, 4), "ILS27L");
  Lsk(1, true);
  Tick();
  ASSERT_EQ(S().approachSelection, 1);
  const int32_t legs = Rte(1).legCount;
  EXPECT_EQ(Cell(4, 4), "BARE1");
  Lsk(2, true);
  EXPECT_STREQ(S().approachTransition, "");
  Lsk(3, true);
  EXPECT_STREQ(S().approachTransition, "BARE2");
  EXPECT_EQ(Rte(1).legCount, legs);
}

// ERASE on DEPARTURES after a SID, its transition and a runway: the active route
// is again what it was, byte for byte.
TEST_F(DepArrPages, EraseGivesBackTheRouteByteForByte) {
  BuildActiveRoute(1);
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Show(PAGE_DEP_ARR_INDEX);
  Tick();
  Lsk(1, false);
  Lsk(1, false);
  Lsk(2, false);
  Lsk(3, true);
  Tick();
  ASSERT_EQ(S().activeRouteState, RTE1_MODIFIED);
  ASSERT_NE(RouteImage(Rte(1)), before);
  EXPECT_NE(Row(12).find(" < ERASE"), std::string::npos) << Row(12);
  Lsk(6, false);
  Tick();
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().pendingExec, 0);
  EXPECT_EQ(S().modBackupValid, 0);
  EXPECT_EQ(S().sidSelected, 0);
  EXPECT_EQ(S().depRunwaySelected, 0);
  EXPECT_STREQ(S().sidTransition, "");
  EXPECT_EQ(M().PageId, PAGE_DEPARTURES);
}

// Leaving the pages frees their lists and clears the choices (the periodic
// release and FreeDepartureLists/FreeArrivalLists are one routine); a page shown
// again loads its lists afresh.
TEST_F(DepArrPages, LeavingThePagesFreesTheirLists) {
  Route(1, "KSEA", "KPDX");
  Lsk(1, false);
  Lsk(1, false);
  Tick();
  ASSERT_EQ(S().sidSelected, 1);
  ASSERT_NE(M().pageLists.sidTransitionList, nullptr);
  Show(PAGE_DEP_ARR_INDEX);
  Tick();
  Lsk(2, true);
  Lsk(1, false);
  Tick();
  ASSERT_EQ(S().starSelected, 1);
  ASSERT_NE(M().pageLists.starTransitionList, nullptr);
  Show(PAGE_LEGS);
  ReleasePageData(M());
  const ProcedurePageLists& l = M().pageLists;
  EXPECT_EQ(l.departureRunwayList, nullptr);
  EXPECT_EQ(l.sidList, nullptr);
  EXPECT_EQ(l.sidTransitionList, nullptr);
  EXPECT_EQ(l.starList, nullptr);
  EXPECT_EQ(l.starTransitionList, nullptr);
  EXPECT_EQ(l.approachList, nullptr);
  EXPECT_EQ(l.approachTransitionList, nullptr);
  EXPECT_FALSE(l.departureListsLoaded || l.sidTransitionsLoaded || l.arrivalListsLoaded ||
               l.starTransitionsLoaded || l.approachTransitionsLoaded);
  EXPECT_EQ(S().sidSelected, 0);
  EXPECT_EQ(S().starSelected, 0);
  // Back on ARRIVALS the route's STAR is marked by name.
  Show(PAGE_DEP_ARR_INDEX);
  Tick();
  Lsk(2, true);
  EXPECT_NE(M().pageLists.starList, nullptr);
  EXPECT_NE(Row(2).find("OLM5 | <SEL>"), std::string::npos) << Row(2);
}

}  // namespace
