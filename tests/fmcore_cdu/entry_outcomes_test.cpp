// What a typed entry leaves in the scratchpad and the records, by keys on the
// sample world, across pages: an accepted entry empties the scratchpad and
// changes its record; a refused one shows its message with the entry put aside
// (CLR brings it back) and changes nothing; a refused DELETE puts nothing aside;
// a key pressed on an empty scratchpad copies its field down. Altitudes past
// the aircraft's ceiling (FL431, the top of its maximum-altitude table) are
// refused in every altitude field: UNABLE CRZ ALT for the cruise altitude,
// INVALID ENTRY elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "route_legs_in_test.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/fmc_pointer_table.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

// RTE 1 KSEA to KPDX (company route SEAPDX3) active; PERF INIT with GR WT
// 300.0, RESERVES 20, COST INDEX 100 and CRZ ALT FL350, shown.
class EntryOutcomesTest : public ::testing::Test {
 public:
  EntryOutcomesTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.LoadFuel();
    cdu.Tick(3);
    cdu.ActivateCompanyRoute("SEAPDX3");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.EnterPerfInit("300", "20", "100", "FL350");
    ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  }

  std::string Saved() { return cdu.Block().fmcPointers()->savedScratchpad; }
  std::string Origin() { return std::string(cdu.Block().fmcPointers()->rte1->origin, 4); }
  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  // The leg on LEGS line 2 of the first sub-page.
  const RouteLeg& Leg2() { return *FirstRouteLeg(Rte1())->next; }
  bool RouteUntouched() { return cdu.State().activeRouteState == RTE1_ACTIVE; }
  bool PerfUntouched() { return cdu.State().perfModPending == 0 && cdu.PerfAct().cruiseAltitude == 35000; }

  CduHarness cdu;
};

// One entry: the keys that lead to its page from PERF INIT, the page, the text
// typed ("" for none) and its line-select key; the scratchpad afterwards ("" for
// an accepted entry, else the message or the field copied down), whether a
// refusal put the entry aside, and the record the entry leaves.
struct EntryCase {
  const char* name;
  std::vector<std::string> keysToPage;
  int32_t page;
  const char* typed;
  const char* key;
  const char* scratchpadAfter;
  bool putAside;
  std::function<bool(EntryOutcomesTest&)> recordAfter;
};

const EntryCase kCases[] = {
    // PERF INIT: CRZ ALT as a flight level or feet; COST INDEX 0-9999.
    {"CruiseAltitudeTaken", {}, PAGE_PERF_INIT, "FL370", "1R", "", false,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().cruiseAltitude == 37000; }},
    {"CruiseAltitudeRefused", {}, PAGE_PERF_INIT, "3A0", "1R", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().cruiseAltitude == 35000; }},
    {"CostIndexTaken", {}, PAGE_PERF_INIT, "45", "2R", "", false,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().costIndex == 45; }},
    {"CostIndexOfFiveDigitsRefused", {}, PAGE_PERF_INIT, "12345", "2R", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().costIndex == 100; }},
    // TAKEOFF REF: FLAPS 1, 5, 15 or 20.
    {"TakeoffFlapsTaken", {"6R"}, PAGE_TAKEOFF_REF, "15", "1L", "", false,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().takeoffFlaps == 15; }},
    {"TakeoffFlapsRefused", {"6R"}, PAGE_TAKEOFF_REF, "7", "1L", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().takeoffFlaps == 0; }},
    // RTE: the origin copied down, an airport not in the database, DELETE refused.
    {"OriginCopiedDown", {"RTE"}, PAGE_RTE, "", "1L", "KSEA", false,
     [](EntryOutcomesTest& t) { return t.Origin() == "KSEA"; }},
    {"OriginNotInDatabase", {"RTE"}, PAGE_RTE, "ZZZZ", "1L", "NOT IN DATABASE", true,
     [](EntryOutcomesTest& t) { return t.Origin() == "KSEA"; }},
    {"OriginDeleteRefused", {"RTE"}, PAGE_RTE, "DELETE", "1L", "INVALID DELETE", false,
     [](EntryOutcomesTest& t) { return t.Origin() == "KSEA"; }},
    // The ceiling: the cruise altitude on PERF INIT and VNAV.
    {"CruiseAltitudeAtTheCeilingTaken", {}, PAGE_PERF_INIT, "FL431", "1R", "", false,
     [](EntryOutcomesTest& t) { return t.cdu.PerfAct().cruiseAltitude == 43100; }},
    {"CruiseAltitudePastTheCeilingUnable", {}, PAGE_PERF_INIT, "FL432", "1R", "UNABLE CRZ ALT", true,
     [](EntryOutcomesTest& t) { return t.PerfUntouched(); }},
    {"CruiseAltitudeInFeetPastTheCeilingUnable", {}, PAGE_PERF_INIT, "99999", "1R", "UNABLE CRZ ALT", true,
     [](EntryOutcomesTest& t) { return t.PerfUntouched(); }},
    {"VnavCruiseAltitudePastTheCeilingUnable", {"VNAV"}, PAGE_VNAV, "FL999", "1L", "UNABLE CRZ ALT", true,
     [](EntryOutcomesTest& t) { return t.PerfUntouched(); }},
    // The ceiling: the other altitudes of the VNAV pages (CLB 3L and 3R).
    {"VnavSpeedTransitionPastTheCeilingRefused", {"VNAV"}, PAGE_VNAV, "250/FL440", "3L", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.PerfUntouched() && t.cdu.PerfAct().climbTransitionAltitude != 44000; }},
    {"VnavTransitionAltitudePastTheCeilingRefused", {"VNAV"}, PAGE_VNAV, "FL440", "3R", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.PerfUntouched() && t.cdu.PerfAct().transitionAltitude != 44000; }},
    // The ceiling: LEGS speed/altitude, window and climb-to-altitude leg.
    {"LegsAltitudeAtTheCeilingTaken", {"LEGS"}, PAGE_LEGS, "250/FL431", "2R", "", false,
     [](EntryOutcomesTest& t) { return t.Leg2().altitude == 43100 && t.Leg2().speed == 250.0f; }},
    {"LegsSpeedAltitudePastTheCeilingRefused", {"LEGS"}, PAGE_LEGS, "250/FL999", "2R", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.RouteUntouched() && t.Leg2().altitude != 99900; }},
    {"LegsAltitudeInFeetPastTheCeilingRefused", {"LEGS"}, PAGE_LEGS, "43110", "2R", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.RouteUntouched() && t.Leg2().altitude != 43110; }},
    {"LegsWindowPastTheCeilingRefused", {"LEGS"}, PAGE_LEGS, "FL450B330A", "2R", "INVALID ENTRY", true,
     [](EntryOutcomesTest& t) { return t.RouteUntouched() && t.Leg2().altitude != 45000; }},
    {"LegsClimbToAltitudeTaken", {"LEGS"}, PAGE_LEGS, ".CHA/FL150/090/R/T", "2L", "", false,
     [](EntryOutcomesTest& t) { return RouteLegNamed(t.Rte1(), "(15000)") != nullptr; }},
    {"LegsClimbToAltitudePastTheCeilingRefused", {"LEGS"}, PAGE_LEGS, ".CHA/FL450/090/R/T", "2L", "INVALID ENTRY",
     true, [](EntryOutcomesTest& t) { return t.RouteUntouched() && RouteLegNamed(t.Rte1(), "(45000)") == nullptr; }},
    // The ceiling: the alternates' cruise altitude and ALT/OAT, the leg winds' altitude.
    {"AltnAltitudeAtTheCeilingTaken", {"RTE", "5R", "1R"}, PAGE_ALTN_DETAIL, "FL431", "1R", "", false,
     [](EntryOutcomesTest& t) { return t.cdu.Cell(2, 4) == "FL431"; }},
    {"AltnAltitudePastTheCeilingRefused", {"RTE", "5R", "1R"}, PAGE_ALTN_DETAIL, "FL999", "1R", "INVALID ENTRY",
     true, [](EntryOutcomesTest& t) { return t.cdu.Cell(2, 4) != "FL999"; }},
    {"AltnAltOatPastTheCeilingRefused", {"RTE", "5R", "1R"}, PAGE_ALTN_DETAIL, "FL450/-50", "4R", "INVALID ENTRY",
     true, [](EntryOutcomesTest& t) { return t.cdu.Cell(8, 4).find("FL450") == std::string::npos; }},
    {"LegWindAltitudePastTheCeilingRefused", {"LEGS", "6R", "2R"}, PAGE_LEG_WIND, "FL450", "1L", "INVALID ENTRY",
     true, [](EntryOutcomesTest& t) { return t.Leg2().windCount == 0; }},
    {"LegWindAltitudeAtTheCeilingTaken", {"LEGS", "6R", "2R"}, PAGE_LEG_WIND, "FL431", "1L", "", false,
     [](EntryOutcomesTest& t) { return t.Leg2().windCount == 1 && t.Leg2().winds[0].altitude == 43100; }},
};

class EntryOutcomes : public EntryOutcomesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryOutcomes, ScratchpadAndRecordAsTheEntryEarns) {
  const EntryCase& c = GetParam();
  for (const std::string& key : c.keysToPage) cdu.Press(key);
  ASSERT_EQ(cdu.PageId(), c.page) << cdu.Screen();
  const std::string typed = c.typed;
  if (typed == "DELETE") cdu.Press("DEL");
  else cdu.Type(typed);
  ASSERT_EQ(cdu.Scratchpad(), typed);
  cdu.Press(c.key);

  EXPECT_EQ(cdu.Scratchpad(), c.scratchpadAfter) << cdu.Screen();
  EXPECT_EQ(cdu.PageId(), c.page) << "no entry here leads to another page";
  EXPECT_TRUE(c.recordAfter(*this)) << cdu.Screen();
  const bool message = cdu.State().messageShown != 0;
  if (std::string(c.scratchpadAfter).empty() || !message) {
    // Taken or copied down: the length is the text's, no message waits.
    EXPECT_FALSE(message);
    EXPECT_EQ(cdu.ScratchpadLength(), static_cast<int32_t>(std::string(c.scratchpadAfter).size()));
    return;
  }
  // Refused: CLR takes the message off and brings back what was put aside.
  EXPECT_EQ(Saved(), c.putAside ? typed : "");
  cdu.Press("CLR");
  EXPECT_EQ(cdu.Scratchpad(), c.putAside ? typed : "") << cdu.Screen();
  EXPECT_EQ(cdu.State().messageShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EntryOutcomes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

}  // namespace
