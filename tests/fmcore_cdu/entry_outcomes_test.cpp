// What a typed entry leaves in the scratchpad and the records, by keys on the
// sample world, across pages: an accepted entry empties the scratchpad and
// changes its record; a refused one shows its message with the entry put aside
// (CLR brings it back) and changes nothing; a refused DELETE puts nothing aside;
// a key pressed on an empty scratchpad copies its field down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cdu_harness.h"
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
