// Procedure lists from the library and the narrowing of the DEPARTURES and
// ARRIVALS lists by the route's runway, SID and STAR.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/route_enums.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/leg_list.h"
#include "procs_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Walks by position from 1 until the lookup returns null, so an empty list gives no names. The
// list still belongs to the caller, who must free it or leave it in the page lists.
Names ListNames(ProcedureListNode* list) {
  Names names;
  for (int n = 1; ProcedureListItem(list, n) != nullptr; ++n) names.emplace_back(ProcedureListItem(list, n)->name);
  return names;
}

Names RunwayNames(RunwayListNode* list) {
  Names names;
  for (int n = 1; RunwayListItem(list, n) != nullptr; ++n) names.emplace_back(RunwayListItem(list, n));
  return names;
}

class ProcedureListTest : public procstest::SimFolderTest {
 protected:
  void SetUp() override {
    // The base must run first: it resets the module and makes the temporary folder that the two
    // loads copy their files into.
    SimFolderTest::SetUp();
    LoadSampleWorld();
    LoadProcedures();
  }
  void TearDown() override {
    // Only the route's legs are released here; the page lists filled by the tests are freed by the
    // base TearDown.
    ClearRoute(route_);
    SimFolderTest::TearDown();
  }
  RouteRecord route_{};
  // Refers to the module's own record, so whatever a test writes here is also what other code sees
  // through Fmc().
  FmcStateRecord& state_ = Fmc().fmcState;
};

TEST_F(ProcedureListTest, ItemCountsFromOneAndStopsAtTheEnd) {
  // Starts at -1, a value no list can have, so a call that forgets to write the count fails the
  // check.
  int32_t count = -1;
  ProcedureListNode* sids = GetProcedureList(Fmc().getXmlFileInfoEntry, "KSEA", 1, &count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(ListNames(sids), (Names{"SUMMA1", "SEA4", "MTN2", "NOLEG1"}));
  // Item 4 asked from the third node must be the same node as item 4 asked from the start:
  // positions count from the head of the list, not from the node passed in.
  ProcedureListNode* last = ProcedureListItem(sids, 3);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(ProcedureListItem(last, 4), ProcedureListItem(sids, 4));  // any node holds the list
  EXPECT_EQ(ProcedureListItem(sids, 5), nullptr);
  EXPECT_EQ(ProcedureListItem(sids, 0), nullptr);
  FreeProcedureList(last);
}

TEST_F(ProcedureListTest, TransitionsOfEachKind) {
  // The kind selects the procedure type: 1 for SIDs, 2 for STARs, 3 for approaches. Kind 4 gives
  // nothing even for ILS10R, which has two transitions under kind 3.
  const struct { const char* airport; const char* procedure; int32_t kind; Names names; } cases[] = {
      {"KSEA", "SUMMA1", 1, {"OLM", "YKM"}},
      {"KPDX", "OLM5", 2, {"SEA", "HQM"}},
      {"KPDX", "UBG1", 2, {"BTG"}},
      {"KPDX", "ILS10R", 3, {"BTG", "UBG"}},
      {"KPDX", "ILS10R", 4, {}},
      {"KPDX", "NONE", 2, {}},
  };
  for (const auto& c : cases) {
    int32_t count = -1;
    ProcedureListNode* list = GetTransitionList(Fmc().getXmlFileInfoEntry, c.airport, c.procedure, c.kind, &count);
    EXPECT_EQ(ListNames(list), c.names) << c.procedure;
    EXPECT_EQ(count, static_cast<int32_t>(c.names.size()));
    FreeProcedureList(list);
  }
}

TEST_F(ProcedureListTest, ApproachesThenRunwaysHeadingTheRunwaysInOrder) {
  int32_t count = 0;
  ProcedureListNode* list = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "KPDX", &count);
  // The pointer returned is the heading node, not the first one: item 1 is ILS10R and the heading
  // is item 3. Item lookups still count from the head.
  EXPECT_STREQ(list->name, "RUNWAYS");
  EXPECT_EQ(ListNames(list), (Names{"ILS10R", "ILS28L", "RUNWAYS", "03", "10L", "10R", "21", "28L", "28R"}));
  // Two approaches, the heading and six runways make 9, so the heading is counted too.
  EXPECT_EQ(count, 9);
  // The selected field tells approaches (1) from plain runways (0); item 4 is runway 03.
  EXPECT_EQ(ProcedureListItem(list, 1)->selected, 1);
  EXPECT_EQ(ProcedureListItem(list, 4)->selected, 0);
  FreeProcedureList(list);

  // With no approaches for the airport the heading comes first, and for an unknown airport it is
  // the only entry, so the list is never empty in these cases.
  list = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "EGLL", &count);
  EXPECT_EQ(ListNames(list), (Names{"RUNWAYS", "09L", "09R", "27L", "27R"}));
  FreeProcedureList(list);
  list = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "ZZZZ", &count);
  EXPECT_EQ(ListNames(list), (Names{"RUNWAYS"}));
  FreeProcedureList(list);
}

TEST_F(ProcedureListTest, RouteRunwayFiltersTheSids) {
  std::strcpy(route_.origin, "KSEA");
  std::strcpy(route_.departureRunway, "RW34R");
  // The filter applies because the airport shown is the route's origin. Runway 34R then leaves two
  // of the four SIDs.
  std::strcpy(state_.depArrAirport, "KSEA");
  LoadDepartureLists(Fmc().pageLists, ProclibLinkOf(Fmc()), nullptr, route_, state_);
  EXPECT_EQ(ListNames(Fmc().pageLists.sidList), (Names{"SEA4", "MTN2"}));
  EXPECT_EQ(state_.depLeftCount, 2);
}

TEST_F(ProcedureListTest, SidRunwayTextNarrowsTheRunwayList) {
  std::strcpy(route_.origin, "KSEA");
  std::strcpy(route_.sidName, "SUMMA1");
  std::strcpy(state_.depArrAirport, "KSEA");
  // The list is handed to LoadDepartureLists, which leaves the narrowed result in the page lists,
  // so the test does not free it. The count set here is lowered to match, from 6 to 3.
  RunwayListNode* runways = ListAirportRunways(Fmc().navDb, "KSEA", &state_.depRunwayCount);
  LoadDepartureLists(Fmc().pageLists, ProclibLinkOf(Fmc()), runways, route_, state_);
  EXPECT_EQ(RunwayNames(Fmc().pageLists.departureRunwayList), (Names{"16C", "16L", "16R"}));
  EXPECT_EQ(state_.depRunwayCount, 3);
  // No departure runway is set, so the SID list itself stays complete while SUMMA1 narrows the
  // runways.
  EXPECT_EQ(state_.depLeftCount, 4);

  // Drops the first lists before the next load puts new ones in their place.
  FreeAllPageLists(Fmc().pageLists);
  std::strcpy(route_.sidName, "SEA4");  // serves every runway
  LoadDepartureLists(Fmc().pageLists, ProclibLinkOf(Fmc()),
                     ListAirportRunways(Fmc().navDb, "KSEA", &state_.depRunwayCount), route_, state_);
  EXPECT_EQ(RunwayNames(Fmc().pageLists.departureRunwayList).size(), 6u);
}

TEST_F(ProcedureListTest, AnotherAirportListsAllItsSids) {
  // The route leaves from KPDX while the page shows KSEA, so neither its runway nor its SID may
  // narrow the KSEA list.
  std::strcpy(route_.origin, "KPDX");
  std::strcpy(route_.departureRunway, "RW10R");
  std::strcpy(route_.sidName, "XYZ1");
  std::strcpy(state_.depArrAirport, "KSEA");
  LoadDepartureLists(Fmc().pageLists, ProclibLinkOf(Fmc()), nullptr, route_, state_);
  EXPECT_EQ(ListNames(Fmc().pageLists.sidList).size(), 4u);
}

TEST_F(ProcedureListTest, StarServingOneRunwayNarrowsArrivals) {
  std::strcpy(route_.destination, "KPDX");
  std::strcpy(route_.starName, "OLM5");
  std::strcpy(state_.depArrAirport, "KPDX");
  ProcedureListNode* arrivals = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "KPDX", &state_.arrRightCount);
  LoadArrivalLists(Fmc().pageLists, ProclibLinkOf(Fmc()), arrivals, route_, state_);
  // Nine entries shrink to three. The RUNWAYS heading goes as well, so code that reads a narrowed
  // list cannot rely on finding it.
  EXPECT_EQ(ListNames(Fmc().pageLists.approachList), (Names{"ILS10R", "10L", "10R"}));
  EXPECT_EQ(state_.arrRightCount, 3);
  EXPECT_EQ(ListNames(Fmc().pageLists.starList), (Names{"OLM5", "BTG2", "UBG1"}));
}

TEST_F(ProcedureListTest, ArrivalRunwayFiltersTheStars) {
  std::strcpy(route_.destination, "KPDX");
  std::strcpy(state_.depArrAirport, "KPDX");
  procstest::MakeRoute(route_, {"OLM", "RW28L"});
  // MakeRoute gives plain waypoints, so leg 2 is marked as a runway here. That leg is what
  // supplies the arrival runway; with 28L, OLM5 drops out of the three STARs.
  FindLeg(route_.legs, 2)->legKind = LEG_RUNWAY;
  LoadArrivalLists(Fmc().pageLists, ProclibLinkOf(Fmc()), nullptr, route_, state_);
  EXPECT_EQ(ListNames(Fmc().pageLists.starList), (Names{"BTG2", "UBG1"}));
  EXPECT_EQ(state_.arrLeftCount, 2);
}

TEST_F(ProcedureListTest, ApproachEntryStandsForItsRunway) {
  std::strcpy(route_.destination, "KPDX");
  // The count pointer may be null when the caller does not need the number.
  ProcedureListNode* list = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "KPDX", nullptr);
  // Eight bytes just hold the longest text expected here, the seven letters of RUNWAYS and the
  // terminator.
  char designator[8];
  ApproachEntryRunway(Fmc().getXmlFileInfoEntry, ProcedureListItem(list, 2), route_, designator);
  EXPECT_STREQ(designator, "28L");
  // The heading is no approach, so its own name comes back unchanged, whereas ILS28L is reduced to
  // 28L.
  ApproachEntryRunway(Fmc().getXmlFileInfoEntry, ProcedureListItem(list, 3), route_, designator);
  EXPECT_STREQ(designator, "RUNWAYS");
  FreeProcedureList(list);
}

// LoadProcedures is not called in this fixture, so no procedures library is loaded behind the
// queries.
class NoLibraryTest : public procstest::SimFolderTest {};

TEST_F(NoLibraryTest, ListsStayEmptyAndRunwaysComeFromTheDatabase) {
  LoadSampleWorld();
  int32_t count = -1;
  EXPECT_EQ(GetProcedureList(Fmc().getXmlFileInfoEntry, "KSEA", 1, &count), nullptr);
  EXPECT_EQ(count, 0);
  ProcedureListNode* list = GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "KPDX", &count);
  // The heading and the six database runways; the two approaches need the library.
  EXPECT_EQ(count, 7);
  FreeProcedureList(list);
  RouteRecord route{};
  std::strcpy(route.origin, "KSEA");
  std::strcpy(route.sidName, "SUMMA1");
  FmcStateRecord state{};
  std::strcpy(state.depArrAirport, "KSEA");
  LoadDepartureLists(Fmc().pageLists, ProclibLinkOf(Fmc()),
                     ListAirportRunways(Fmc().navDb, "KSEA", &state.depRunwayCount), route, state);
  EXPECT_EQ(Fmc().pageLists.sidList, nullptr);
  // SUMMA1 cuts this list to three when the library is loaded. Without its runway text nothing can
  // be ruled out, so all six stay.
  EXPECT_EQ(RunwayNames(Fmc().pageLists.departureRunwayList).size(), 6u);
}

}  // namespace
