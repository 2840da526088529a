// Entries far longer than any field takes, typed by keys on the sample world:
// each is refused with INVALID ENTRY and leaves every row of its page as it
// was. The numbers are chosen to overflow a 32-bit count of their digits (twelve
// nines), or to wrap round to a value the field would take (4294967386 is
// 2^32 + 90, a course of 090 once wrapped), so a check that adds the digits up
// before it looks at their number is caught here, and by the sanitizers in the
// sanitizer build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

constexpr int kOverlongScratchpadRow = 13;

// RTE 1 KSEA to KPDX (company route SEAPDX3) active; PERF INIT with GR WT
// 300.0, RESERVES 20, COST INDEX 100 and CRZ ALT FL350, shown.
class OverlongEntriesTest : public ::testing::Test {
 public:
  OverlongEntriesTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.LoadFuel();
    cdu.Tick(3);
    cdu.ActivateCompanyRoute("SEAPDX3");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.EnterPerfInit("300", "20", "100", "FL350");
    ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  }

  std::vector<std::string> PageRows() {
    std::vector<std::string> rows;
    for (int r = 0; r < kOverlongScratchpadRow; ++r) rows.push_back(cdu.Row(r));
    return rows;
  }

  CduHarness cdu;
};

// The keys that lead to the page from PERF INIT ("=TEXT" types TEXT), the
// page, the over-long text and its line-select key.
struct OverlongCase {
  const char* name;
  std::vector<std::string> keysToPage;
  int32_t page;
  const char* typed;
  const char* key;
};

const OverlongCase kOverlongCases[] = {
    // TAKEOFF REF 2/2: REF OAT, Celsius, Fahrenheit and negative.
    {"RefOat", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "999999999999", "5R"},
    {"RefOatFahrenheit", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "999999999999F", "5R"},
    {"RefOatNegative", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "-999999999999", "5R"},
    {"RefOatWrapped", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "4294967311", "5R"},
    // TAKEOFF REF 2/2: runway wind, slope, acceleration height, position shift.
    {"TakeoffWind", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "270/999999999999", "3L"},
    {"TakeoffSlope", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "U999999999999", "5L"},
    {"AccelHeight", {"6R", "NEXT_PAGE"}, PAGE_TAKEOFF_REF, "999999999999", "2R"},
    // TAKEOFF REF 1/2: flaps, V1, CG, runway position shift.
    {"TakeoffFlaps", {"6R"}, PAGE_TAKEOFF_REF, "999999999999", "1L"},
    {"TakeoffV1", {"6R"}, PAGE_TAKEOFF_REF, "999999999999", "1R"},
    {"TakeoffCg", {"6R"}, PAGE_TAKEOFF_REF, "999999999999", "3L"},
    {"TakeoffPositionShift", {"6R"}, PAGE_TAKEOFF_REF, "16L/999999999999", "4L"},
    // PERF INIT: cost index, cruise altitude, step size.
    {"CostIndex", {}, PAGE_PERF_INIT, "999999999999", "2R"},
    {"CruiseAltitude", {}, PAGE_PERF_INIT, "FL999999999999", "1R"},
    {"StepSize", {}, PAGE_PERF_INIT, "999999999999", "5R"},
    // VNAV CLB: speed and speed/altitude.
    {"ClimbSpeed", {"VNAV"}, PAGE_VNAV, "999999999999", "2L"},
    {"ClimbSpeedTransition", {"VNAV"}, PAGE_VNAV, "250/999999999999", "3L"},
    // LEGS: constraints and the dot legs' courses, wrapped round to 090.
    {"LegsConstraint", {"LEGS"}, PAGE_LEGS, "999999999999/FL350", "2R"},
    {"LegsClimbToAltitudeCourse", {"LEGS"}, PAGE_LEGS, ".CHA/150/4294967386/R/T", "2L"},
    {"LegsClimbToAltitude", {"LEGS"}, PAGE_LEGS, ".CHA/99999999999/090/R/T", "2L"},
    {"LegsDmeCourse", {"LEGS"}, PAGE_LEGS, ".DMI/5/4294967386/R/T", "2L"},
    // Leg winds, NAV RADIO, FIX INFO.
    {"LegWindAltitude", {"LEGS", "6R", "2R"}, PAGE_LEG_WIND, "999999999999", "1L"},
    {"NavRadioCourse", {"NAV_RAD"}, PAGE_NAV_RADIO, "117.95/4294967386", "1R"},
    {"FixInfoDistance", {"FIX", "=BTG", "1L"}, PAGE_FIX_INFO, "/999999999999", "2L"},
};

class OverlongEntries : public OverlongEntriesTest, public ::testing::WithParamInterface<OverlongCase> {};

TEST_P(OverlongEntries, RefusedAndThePageUnchanged) {
  const OverlongCase& c = GetParam();
  for (const std::string& key : c.keysToPage) {
    if (key[0] == '=') cdu.Type(key.substr(1));
    else cdu.Press(key);
  }
  // The page settles first: some fill in their predictions a few ticks on.
  std::vector<std::string> settled;
  for (int i = 0; i < 100 && settled != PageRows(); ++i) {
    settled = PageRows();
    cdu.Tick(10);
  }
  ASSERT_EQ(cdu.PageId(), c.page) << cdu.Screen();
  ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  const std::vector<std::string> before = PageRows();
  cdu.Type(c.typed);
  ASSERT_EQ(cdu.Scratchpad(), c.typed);
  cdu.Press(c.key);
  cdu.Tick(2);

  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << cdu.Screen();
  EXPECT_EQ(cdu.PageId(), c.page);
  EXPECT_EQ(PageRows(), before) << cdu.Screen();
  // CLR brings the entry back, as with any refusal.
  cdu.Press("CLR");
  EXPECT_EQ(cdu.Scratchpad(), c.typed);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlongEntries, ::testing::ValuesIn(kOverlongCases),
                         [](const ::testing::TestParamInfo<OverlongCase>& info) { return std::string(info.param.name); });

}  // namespace
