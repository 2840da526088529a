// The ALTN list and detail pages by keys on the sample world: RTE 1 KSEA-KPDX by
// the company route SEAPDX1 (SEA, OLM, BTG) active, 40.0 thousand lb in the
// tanks, the sample aircraft's performance model, airborne near Seattle with the
// guidance's targets FL250 and 300 kt.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "route_legs_in_test.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/irs_record.h"
#include "common/systems/systems_record.h"

namespace {

constexpr int kPageAltn = 25;
constexpr int kPageAltnDetail = 26;
constexpr int kPageRte = 8;

// SetUp leaves RTE 1 active with the aircraft on the ground. A test then calls GoAirborne if it
// needs arrivals, OpenList to reach the page, and EnterFourAlternates to fill it; the order
// matters because entries go to whatever page is shown.
class AltnPagesTest : public ::testing::Test {
 protected:
  AltnPagesTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    // The model is static and shared by the tests, so it is built from zeros each time and nothing
    // carries over.
    std::memset(&model_, 0, sizeof model_);
    acsys::BuildPerformanceModel(&model_);
    cdu.SetToken(simtoken::kOutsideAirTemperature, 15);
    // The two filled tanks hold 2000 each at a density of 10, which makes 40000 lb, the 40.0
    // checked at the end of SetUp.
    cdu.SetToken(simtoken::kFuelTank1, 2000);
    cdu.SetToken(simtoken::kFuelTank3, 2000);
    cdu.SetToken(simtoken::kFuelTank2, 0);
    cdu.SetToken(simtoken::kFuelDensity, 10);
    cdu.Tick(3);
    cdu.Press("RTE");
    cdu.Enter("KSEA", "1L");
    cdu.Enter("KPDX", "1R");
    cdu.Enter("16L", "2L");
    cdu.Enter("SEAPDX1", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    ASSERT_DOUBLE_EQ(cdu.PerfAct().fuel, 40.0) << cdu.Screen();
  }

  void TearDown() override {
    // The systems block holds only a pointer to the model, so it is taken away again before the
    // next test rebuilds it.
    cdu.Block().systems()->performanceData = nullptr;
  }

  // In the air near 47.45N 122.31W at FL250, the guidance's targets set.
  void GoAirborne() {
    cdu.Block().systems()->performanceData = &model_;
    cdu.AirData().altitude = 25000.0;
    cdu.AirData().grossWeight = 300.0;
    // Gross weight 300.0 less 260.0 leaves 40.0, in agreement with the fuel in the tanks.
    cdu.PerfAct().zfw = 260.0f;
    cdu.SetToken(simtoken::kOnGround, 0);
    IrsRecord& irs = *cdu.Block().irs();
    // Every IRS gets the same mode and position, so the FMC position does not depend on which of
    // them is used.
    for (int i = 0; i < IRS_COUNT; ++i) {
      irs.irsMode[i] = IRS_MODE_NAV;
      irs.irsLatitude[i] = 47.45;
      irs.irsLongitude[i] = -122.31;
    }
    // These targets are what the detail page falls back to while no altitude or speed is entered.
    cdu.Block().systems()->vnavTargetAltitude = 25000;
    cdu.Block().systems()->vnavTargetSpeed = 300;
    cdu.Tick();
  }

  void OpenList() {
    cdu.Press("RTE");
    cdu.Press("5R");
    cdu.Tick();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(cdu.PageId(), kPageAltn) << cdu.Screen();
  }

  // The list with KBFI, KOLM, KPAE and EGLL entered on 1L, one after another.
  void EnterFourAlternates() {
    for (const char* code : {"KBFI", "KOLM", "KPAE", "EGLL"}) {
      // Each entry on 1L adds an alternate rather than replacing the one shown there. An empty
      // scratchpad afterwards means that it was accepted.
      cdu.Enter(code, "1L");
      ASSERT_EQ(cdu.Scratchpad(), "") << code << "\n" << cdu.Screen();
    }
    cdu.Tick();
  }

  // Typed on the key pad, "-" by the +/- key.
  void EnterSigned(const std::string& text, const std::string& key) {
    // The pad has no plain minus key: "350/-40" is pressed as 3, 5, 0, /, +/-, 4, 0.
    for (char c : text) cdu.Press(c == '-' ? "+/-" : std::string(1, c));
    cdu.Press(key);
  }

  // In these tests font 0 marks what the crew entered or selected, and font 1 what the FMC
  // supplied, such as <A> or the default FL250.
  int32_t Font(int r, int c) { return cdu.Block().cduScreen()->cells[r][c].font; }
  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  std::vector<std::string> LegNames() { return RouteLegNames(Rte1()); }

  CduHarness cdu;
  static inline PerformanceModel model_;
};

TEST_F(AltnPagesTest, ListFrameFromRtePage) {
  OpenList();
  EXPECT_EQ(cdu.Cell(0, 2), "ALTN");
  EXPECT_EQ(cdu.Cell(0, 4), "1/1    ");
  EXPECT_EQ(cdu.Cell(1, 3), "ETA");
  EXPECT_EQ(cdu.Cell(1, 4), "FUEL");
  EXPECT_EQ(cdu.Cell(9, 4), "ALTN INHIBT ");
  // Dashes stand for an empty ALTN INHIBIT field.
  EXPECT_EQ(cdu.Cell(10, 4), "- - - - / - - - - ");
}

TEST_F(AltnPagesTest, EnteredAlternatesAreSortedByArrival) {
  GoAirborne();
  OpenList();
  for (const char* code : {"KBFI", "KOLM"}) {
    cdu.Enter(code, "1L");
    const std::string screen = cdu.Screen();
    EXPECT_NE(screen.find(std::string(" ") + code), std::string::npos) << code << "\n" << screen;
  }
  cdu.Enter("KPAE", "1L");
  cdu.Enter("EGLL", "1L");
  cdu.Tick();
  // The entry order was KBFI, KOLM, KPAE, EGLL, so KPAE has to move ahead of KOLM.
  const std::vector<std::string> order{" KBFI", " KPAE", " KOLM", " EGLL"};
  const std::regex eta("[0-9]{4} z");
  const std::regex fuel(" [0-9]+\\.[0-9]");
  for (int i = 0; i < 4; ++i) {
    // Alternates stand on every second row: 1L to 4L belong to rows 2, 4, 6 and 8.
    const int row = 2 + 2 * i;
    EXPECT_EQ(cdu.Cell(row, 0), order[i]) << cdu.Screen();
    EXPECT_EQ(Font(row, 0), 0);
    // EGLL is out of reach with the fuel on board, so its row has no ETA and shows UNABLE FUEL in
    // place of a figure.
    if (i < 3) {
      EXPECT_TRUE(std::regex_match(cdu.Cell(row, 3), eta)) << cdu.Screen();
      EXPECT_TRUE(std::regex_match(cdu.Cell(row, 4), fuel)) << cdu.Screen();
    }
  }
  EXPECT_EQ(cdu.Cell(8, 3), "");
  EXPECT_EQ(cdu.Cell(8, 4), "UNABLE FUEL ");
  EXPECT_EQ(cdu.Cell(2, 1), "<A>");
  EXPECT_EQ(Font(2, 1), 1);
}

TEST_F(AltnPagesTest, OnTheGroundNoArrivalIsShown) {
  // The model and the targets are set as in flight, so the blank cells below cannot come from
  // their absence.
  cdu.Block().systems()->performanceData = &model_;
  cdu.Block().systems()->vnavTargetAltitude = 25000;
  cdu.Block().systems()->vnavTargetSpeed = 300;
  OpenList();
  EnterFourAlternates();
  for (int row : {2, 4, 6, 8}) {
    EXPECT_NE(cdu.Cell(row, 0), "") << cdu.Screen();
    EXPECT_EQ(cdu.Cell(row, 3), "") << cdu.Screen();
    EXPECT_EQ(cdu.Cell(row, 4), "") << cdu.Screen();
  }
  EXPECT_EQ(cdu.Cell(2, 1), "<A>");
}

TEST_F(AltnPagesTest, SelectionInhibitsAndRefusedEntries) {
  GoAirborne();
  OpenList();
  EnterFourAlternates();
  // After the sort 2L is KPAE. Selecting it moves the mark from <A> on the first row to <SEL> on
  // this one, and DIVERT NOW then names it.
  cdu.Press("2L");
  EXPECT_EQ(cdu.Cell(4, 1), "<SEL>") << cdu.Screen();
  EXPECT_EQ(Font(4, 1), 0);
  EXPECT_EQ(cdu.Cell(2, 1), "");
  EXPECT_EQ(cdu.Cell(11, 4), "KPAE ");
  EXPECT_EQ(cdu.Cell(12, 4), "DIVERT NOW > ");
  // DELETE on the selected row cancels the selection, and the automatic <A> returns to the first
  // row.
  cdu.Press("DEL");
  cdu.Press("2L");
  EXPECT_EQ(cdu.Cell(2, 1), "<A>") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 1), "");

  // KZZZ has the form of an airport code and fails only in the lookup; KSE is too short and is
  // refused for its form.
  const struct {
    const char* text;
    const char* message;
  } refused[] = {{"KZZZ", "NOT IN DATABASE"}, {"KSE", "INVALID ENTRY"}};
  for (const auto& c : refused) {
    cdu.Enter(c.text, "1L");
    EXPECT_EQ(cdu.Scratchpad(), c.message) << c.text;
    cdu.Press("CLR");
    cdu.Press("SP");
  }
  cdu.Enter("KBFI/KRNT", "5R");
  EXPECT_EQ(cdu.Cell(10, 4), "KBFI / KRNT ") << cdu.Screen();
}

TEST_F(AltnPagesTest, DetailPageEntries) {
  GoAirborne();
  OpenList();
  EnterFourAlternates();
  cdu.Press("1R");
  ASSERT_EQ(cdu.PageId(), kPageAltnDetail);
  EXPECT_EQ(cdu.Cell(0, 2), "KBFI ALTN") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 4), "1/4    ");
  EXPECT_EQ(cdu.Cell(2, 4), "FL250");
  EXPECT_EQ(Font(2, 4), 1);
  EXPECT_EQ(cdu.Cell(4, 4), "300");
  EXPECT_EQ(Font(4, 4), 1);

  cdu.Enter("FL310", "1R");
  // Four presses of NEXT PAGE visit all four alternates and wrap to the first. The altitude
  // entered on one page must show on each, unlike the wind further down.
  for (int page = 0; page < 4; ++page) {
    EXPECT_EQ(cdu.Cell(2, 4), "FL310") << cdu.Screen();
    EXPECT_EQ(Font(2, 4), 0);
    cdu.Press("NEXT_PAGE");
  }
  EXPECT_EQ(cdu.Cell(0, 4), "1/4    ") << "NEXT PAGE on 4/4 shows 1/4";

  cdu.Enter(".84", "2R");
  EXPECT_EQ(cdu.Cell(4, 4), ".840") << cdu.Screen();
  // ECON replaces the entered Mach: the label changes and the FMC computes the speed, so only its
  // form is checked.
  cdu.Enter("ECON", "2R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(3, 4), "ECON");
  EXPECT_TRUE(std::regex_match(cdu.Cell(4, 4), std::regex("\\.[0-9]{3}"))) << cdu.Screen();

  cdu.Enter("270/45", "3R");
  EXPECT_EQ(cdu.Cell(6, 4), "270/45") << cdu.Screen();
  cdu.Press("NEXT_PAGE");
  EXPECT_EQ(cdu.Cell(6, 4), "- - - / - -") << "the wind is this alternate's only";
  cdu.Press("PREV_PAGE");

  EnterSigned("FL350/-40", "4R");
  EXPECT_EQ(cdu.Cell(8, 4), "FL350 / -40 \xB0" "C") << cdu.Screen();
  // The same altitude with +20 is refused, while -40 was taken.
  cdu.Enter("FL350/20", "4R");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  cdu.Press("CLR");
  cdu.Press("SP");

  cdu.Enter("R05", "2L");
  EXPECT_EQ(cdu.Cell(4, 0), " R05 OFFSET") << cdu.Screen();
  // With an empty scratchpad the key selects the offset entered before; the first press of 2L only
  // stored it.
  cdu.Press("2L");
  EXPECT_EQ(cdu.Cell(4, 0), " R05 OFFSET <SEL>") << cdu.Screen();
  cdu.Press("3L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << "no VIA waypoint entered";
  cdu.Press("CLR");
  cdu.Press("SP");
  cdu.Enter("OLM", "3L");
  EXPECT_EQ(cdu.Cell(6, 0), "OLM") << cdu.Screen();
  // As with the offset, the first press enters the waypoint and the second selects the route by
  // it.
  cdu.Press("3L");
  EXPECT_EQ(cdu.Cell(6, 0), " OLM <SEL>") << cdu.Screen();
}

// 1R-4R of the detail page with an empty scratchpad copy the entered value
// down in the entry's own form; after DELETE they copy what the page falls back
// to: the guidance's FL250 and 300 kt, no wind and no ALT/OAT.
TEST_F(AltnPagesTest, DetailEntriesCopyDownAndDelete) {
  // key, entry, what the key then copies down, what it copies after DELETE
  struct Case {
    const char *key, *entry, *copied, *afterDelete;
  };
  // FL310 is copied down in feet as 31000, and .84 with three decimals. The cases share one page,
  // so each 2R entry is deleted before the next is made.
  const Case cases[] = {
      {"1R", "FL310", "31000", "25000"},
      {"2R", "280", "280", "300"},
      {"2R", ".84", ".840", "300"},
      {"3R", "270/45", "270/45", ""},
      {"4R", "FL350/20", "INVALID ENTRY", ""},
      {"4R", "350/-40", "350/-40", ""},
  };
  GoAirborne();
  OpenList();
  EnterFourAlternates();
  cdu.Press("1R");
  ASSERT_EQ(cdu.PageId(), kPageAltnDetail);
  const auto clear = [&] {
    // The limit of 24 presses keeps a scratchpad that will not empty from hanging the test.
    for (int i = 0; i < 24 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.entry);
    EnterSigned(c.entry, c.key);
    // The text marks an entry that must be refused; nothing was stored, so the copy-down and
    // DELETE steps are skipped.
    if (std::string(c.copied) == "INVALID ENTRY") {
      EXPECT_EQ(cdu.Scratchpad(), c.copied);
      clear();
      continue;
    }
    // The scratchpad must be empty before the next press, or the key would enter its text instead
    // of copying the value down.
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
    cdu.Press(c.key);
    EXPECT_EQ(cdu.Scratchpad(), c.copied);
    clear();
    cdu.Press("DEL");
    // This press carries out the DELETE; the one after it copies down the fallback value.
    cdu.Press(c.key);
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
    cdu.Press(c.key);
    EXPECT_EQ(cdu.Scratchpad(), c.afterDelete);
    clear();
  }
}

TEST_F(AltnPagesTest, DivertViaWaypointThenExec) {
  GoAirborne();
  OpenList();
  EnterFourAlternates();
  ASSERT_EQ(cdu.Cell(6, 0), " KOLM") << "row 3 after the sort\n" << cdu.Screen();
  // 3L selects KOLM on the list and 3R opens its detail page, where 3L then has another meaning:
  // the VIA waypoint.
  cdu.Press("3L");
  cdu.Press("3R");
  cdu.Enter("OLM", "3L");
  cdu.Press("3L");
  ASSERT_EQ(cdu.Cell(6, 0), " OLM <SEL>") << cdu.Screen();
  cdu.Press("6R");
  EXPECT_EQ(cdu.Cell(0, 2), "MOD KOLM ALTN") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(11, 4), "DIVERT KOLM ");
  EXPECT_EQ(cdu.Cell(12, 0), " < ERASE");
  EXPECT_EQ(cdu.Cell(12, 4), "SELECTED ");
  // The diversion already changes the route while it is still a modification: it ends at the VIA
  // waypoint, with KOLM as destination, and EXEC lights up for confirmation.
  EXPECT_EQ(LegNames().back(), "OLM");
  EXPECT_STREQ(Rte1().destination, "KOLM");
  EXPECT_EQ(*cdu.Input().execLit, 1);
  cdu.Press("EXEC");
  EXPECT_EQ(cdu.Cell(0, 2), "ACT KOLM ALTN") << cdu.Screen();
  // EXEC makes the modified route active and also reports the diversion to the autoflight record.
  EXPECT_EQ(cdu.Block().autoflight()->divertExecuted, 1) << cdu.Screen();
  cdu.Press("RTE");
  cdu.Press("5R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(12, 4), "DIVERT NOW > ") << "automatic again\n" << cdu.Screen();
}
}  // namespace

namespace {

TEST_F(AltnPagesTest, WithoutActiveRouteTheAltnPagesGiveWayToRtePage) {
  for (const int page : {kPageAltn, kPageAltnDetail}) {
    OpenList();
    // No alternate has been entered, yet 1R must still open the detail page.
    if (page == kPageAltnDetail) cdu.Press("1R");
    ASSERT_EQ(cdu.PageId(), page);
    // The state is written directly, so only the pages' own check on the next tick can lead back
    // to RTE.
    cdu.State().activeRouteState = ROUTE_STATE_NONE;
    cdu.Tick();
    EXPECT_EQ(cdu.PageId(), kPageRte) << page;
    // Made active again so that the second round can reach the ALTN pages.
    cdu.State().activeRouteState = RTE1_ACTIVE;
  }
}

}  // namespace
