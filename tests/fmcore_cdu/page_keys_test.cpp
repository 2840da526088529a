// NEXT PAGE and PREV PAGE over the sub-page counters, INIT REF's choice of page
// and DEP ARR's choice of airport.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fmcore/cdu/page_keys.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Calls the page key handlers directly on the global FMC module, without a harness or ticks. A
// test sets the page and its counter, calls a handler and reads the same fields back, or compares
// the page or code it returns. Since the module outlives each test, it is reset before and after,
// so that routes and counters don't leak from one test into the next.
class PageKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
  }
  void TearDown() override { ResetFmcModule(Fmc()); }
  // Expects an empty slot, because legCount is set to n and not added to.
  void Legs(RouteSlot slot, int n) {
    for (int i = 0; i < n; ++i) AppendLeg(m.Route(slot), 47.0 + i * 0.1, -122.0, 0.0f, "WPT");
    m.Route(slot).legCount = n;
  }
  // Must stay declared before s, which is bound through it: members are initialised in order of
  // declaration.
  FmcModule& m = Fmc();
  FmcStateRecord& s = m.fmcState;
};

TEST(SubPageCountTest, Table) {
  // With keepEnd the results match counting one item more and rounding up, the extra line holding
  // the end of the list: 10 items at 5 a page are 11 lines, so 3 pages. Without it, 12 items at 6
  // make 2 pages, and no items make none.
  struct {
    int32_t items, perPage;
    bool keepEnd;
    int32_t pages;
  } const cases[] = {{10, 5, true, 3}, {9, 5, true, 2}, {0, 5, true, 1}, {4, 5, true, 1}, {13, 6, false, 3},
                     {12, 6, false, 2}, {7, 6, false, 2}, {0, 6, false, 0}, {5, 5, false, 1}, {6, 5, false, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(SubPageCount(c.items, c.perPage, c.keepEnd), c.pages) << c.items << "/" << c.perPage;
}

TEST_F(PageKeysTest, LegsPagesWrapBothWays) {
  // Ten legs make three pages, as in the table above, so NEXT PAGE on page 3 wraps to 1.
  Legs(ROUTE_RTE1, 10);
  s.legsRouteShown = 1;
  m.PageId = PAGE_LEGS;
  s.legsPage = 3;
  OnNextPageKey(Fmc());
  EXPECT_EQ(s.legsPage, 1);
  OnPrevPageKey(Fmc());
  EXPECT_EQ(s.legsPage, 3);
  // Beyond the last page NEXT PAGE stays put, while PREV PAGE steps back into the valid range.
  s.legsPage = 4;  // left over after legs were deleted
  OnNextPageKey(Fmc());
  EXPECT_EQ(s.legsPage, 4);
  OnPrevPageKey(Fmc());
  EXPECT_EQ(s.legsPage, 3);
}

// An empty list could give a page count of 0, and wrapping to it would leave a counter that names
// no page. Counters that start at 0 or below are brought back to 1.
TEST_F(PageKeysTest, CountersNeverReachZero) {
  m.PageId = PAGE_SELECT_WPT;  // no candidates
  s.selectPage = 1;
  OnPrevPageKey(Fmc());
  EXPECT_EQ(s.selectPage, 1);
  s.selectPage = 0;
  OnNextPageKey(Fmc());
  EXPECT_EQ(s.selectPage, 1);
  m.PageId = PAGE_HOLD;  // no holds
  s.holdShown = 1;
  OnPrevPageKey(Fmc());
  EXPECT_EQ(s.holdShown, 1);
  s.holdShown = -3;
  OnNextPageKey(Fmc());
  EXPECT_EQ(s.holdShown, 1);
}

TEST_F(PageKeysTest, SelectPagesBySix) {
  Legs(ROUTE_SELECT_CANDIDATES, 13);
  m.PageId = PAGE_SELECT_WPT;
  s.selectPage = 1;
  for (int expected : {2, 3, 1}) {
    OnNextPageKey(Fmc());
    EXPECT_EQ(s.selectPage, expected);
  }
}

// RTE page 1 has a page id of its own, so the keys switch ids here as well as counting rtePage.
// With a single VIA/TO page, both directions enter it at 1 and leave it for RTE.
TEST_F(PageKeysTest, RtePageOneAndTheViaToPages) {
  m.PageId = PAGE_RTE;
  OnNextPageKey(Fmc());
  EXPECT_EQ(m.PageId, PAGE_RTE_VIA_TO);
  EXPECT_EQ(s.rtePage, 1);
  OnNextPageKey(Fmc());  // one VIA/TO page without segments
  EXPECT_EQ(m.PageId, PAGE_RTE);
  OnPrevPageKey(Fmc());
  EXPECT_EQ(m.PageId, PAGE_RTE_VIA_TO);
  EXPECT_EQ(s.rtePage, 1);
  OnPrevPageKey(Fmc());
  EXPECT_EQ(m.PageId, PAGE_RTE);
}

TEST_F(PageKeysTest, FixedCycles) {
  struct {
    int32_t page;
    // A pointer to member lets one loop check a different counter for each page.
    int32_t FmcStateRecord::*counter;
    std::vector<int> next, prev;
  } const cases[] = {
      {PAGE_POS, &FmcStateRecord::posPage, {2, 3, 1}, {3, 2, 1}},
      {PAGE_TAKEOFF_REF, &FmcStateRecord::takeoffRefPage, {2, 1}, {2, 1}},
      {PAGE_SAVE_ROUTE, &FmcStateRecord::saveRoutePage, {2, 3, 1}, {3, 2, 1}},
      {PAGE_VNAV, &FmcStateRecord::vnavPageShown, {2, 3, 1}, {3, 2, 1}},
      {PAGE_PROGRESS, &FmcStateRecord::progressPage, {2, 1}, {2, 1}},
  };
  for (const auto& c : cases) {
    m.PageId = c.page;
    s.*c.counter = 1;
    // The next list ends on 1 again, so the prev list starts from the first page.
    for (int v : c.next) {
      OnNextPageKey(Fmc());
      EXPECT_EQ(s.*c.counter, v) << "page " << c.page;
    }
    for (int v : c.prev) {
      OnPrevPageKey(Fmc());
      EXPECT_EQ(s.*c.counter, v) << "page " << c.page;
    }
  }
}

TEST_F(PageKeysTest, FixInfoMarksTheRecordShown) {
  m.PageId = PAGE_FIX_INFO;
  OnNextPageKey(Fmc());
  EXPECT_EQ(m.fixInfoShown, 2);
  // fixInfoShown counts from 1 and the array from 0, so record 2 is fixInfo[1].
  EXPECT_EQ(m.fixInfo[1].recomputeFixInfo, 1);
}

TEST_F(PageKeysTest, PagesWithoutSubPagesStay) {
  for (int32_t page : {0, 1, 3, 4, 6, 7, 12, 17, 20, 24, 25}) {
    m.PageId = page;
    OnNextPageKey(Fmc());
    OnPrevPageKey(Fmc());
    EXPECT_EQ(m.PageId, page);
  }
}

// The state is built up step by step, and each call depends on what the earlier lines set:
// airborne comes first, then aligning, then an active route with complete performance data.
TEST_F(PageKeysTest, InitRefChoosesTheNextPage) {
  IrsRecord irs{};
  // Points the module at a local object, which is valid only until this test returns.
  m.irs = &irs;
  // No real latitude reaches 200, so this can't pass for an entered position.
  s.setIrsLat = 200.0;
  s.onGround = 0;
  EXPECT_EQ(OnInitRefKey(Fmc()), PAGE_APPROACH_REF);
  s.onGround = 1;
  irs.irsMode[0] = irs.irsMode[1] = irs.irsMode[2] = IRS_MODE_ALIGN;
  // A page left on a later sub-page must open at its first one again; takeoffRefPage is checked
  // the same way below.
  s.posPage = 3;
  EXPECT_EQ(OnInitRefKey(Fmc()), PAGE_POS);
  EXPECT_EQ(s.posPage, 1);
  irs.irsMode[0] = irs.irsMode[1] = irs.irsMode[2] = IRS_MODE_NAV;
  EXPECT_EQ(OnInitRefKey(Fmc()), PAGE_PERF_INIT);  // no active route
  s.activeRouteState = 1;
  std::strcpy(m.Route(ROUTE_RTE1).origin, "KSEA");
  m.perfAct.grossWeight = 300;
  m.perfAct.reserves = 10;
  m.perfAct.costIndex = 80;
  m.perfAct.cruiseAltitude = 35000;
  s.takeoffRefPage = 2;
  EXPECT_EQ(OnInitRefKey(Fmc()), PAGE_TAKEOFF_REF);
  EXPECT_EQ(s.takeoffRefPage, 1);
  // Only the cost index changes, so this one value out of range is enough to send the pilot back
  // to PERF INIT.
  m.perfAct.costIndex = 10000;
  EXPECT_EQ(OnInitRefKey(Fmc()), PAGE_PERF_INIT);
}

TEST_F(PageKeysTest, DepArrWithoutARouteOpensTheIndex) {
  m.PageId = PAGE_MENU;
  OnDepArrKey(Fmc());
  EXPECT_EQ(m.PageId, PAGE_DEP_ARR_INDEX);
}

struct DepArrCase {
  const char* name;
  int32_t activeState;
  bool onGround, origin, destination;
  double milesFlown;  // on a 1000 nm route along the meridian
  // 0 when there is no airport to choose. Otherwise 1 is the origin's departures, 2 its arrivals
  // and 3 the destination's arrivals for RTE 1; RTE 2 adds 3, giving 4 to 6.
  int32_t code;
};

class DepArrTest : public PageKeysTest, public ::testing::WithParamInterface<DepArrCase> {};

TEST_P(DepArrTest, ChoosesTheAirport) {
  const DepArrCase& c = GetParam();
  // States from 3 up read the backup slot, so a route under modification doesn't decide the
  // airport.
  const RouteSlot slot = c.activeState == 2 ? ROUTE_RTE2 : (c.activeState >= 3 ? ROUTE_MOD_BACKUP : ROUTE_RTE1);
  RouteRecord& r = m.Route(slot);
  if (c.origin) std::strcpy(r.origin, "KAAA");
  if (c.destination) std::strcpy(r.destination, "KBBB");
  r.originLat = 0.0, r.originLon = 0.0;
  // A degree of latitude is taken as 60.0044 nm, so 1000 nm is 16.665 degrees. Staying on one
  // meridian makes milesFlown the exact distance from the origin.
  r.destLat = 1000.0 / 60.0044, r.destLon = 0.0;
  s.activeRouteState = c.activeState;
  s.onGround = c.onGround;
  s.fmcLat = c.milesFlown / 60.0044;
  s.fmcLon = 0.0;
  m.PageId = PAGE_MENU;
  EXPECT_EQ(ChooseDepArrCode(Fmc()), c.code);
}

// In flight the origin is kept at 399 nm but no longer at 450, although half of the 1000 nm route
// is 500: the 400 nm limit decides before the halfway point. With only one airport known, that one
// is taken whatever the distance.
INSTANTIATE_TEST_SUITE_P(
    Routes, DepArrTest,
    ::testing::Values(DepArrCase{"GroundDepartures", 1, true, true, true, 0, 1},
                      DepArrCase{"GroundNoOrigin", 1, true, false, true, 0, 3},
                      DepArrCase{"GroundNoDestination", 1, true, true, false, 0, 0},
                      DepArrCase{"GroundRte2", 2, true, true, true, 0, 4},
                      DepArrCase{"ModifiedRte2UsesTheBackup", 4, true, true, true, 0, 4},
                      DepArrCase{"AirborneEarly", 1, false, true, true, 150, 2},
                      DepArrCase{"AirborneJustUnder400", 1, false, true, true, 399, 2},
                      DepArrCase{"AirborneBeyond400", 1, false, true, true, 450, 3},
                      DepArrCase{"AirbornePastHalf", 1, false, true, true, 600, 3},
                      DepArrCase{"AirborneOnlyOrigin", 1, false, true, false, 10, 2},
                      DepArrCase{"AirborneOnlyDestination", 2, false, false, true, 10, 6},
                      DepArrCase{"AirborneNeither", 1, false, false, false, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageKeysTest, DepArrWithoutAnActiveRouteUsesTheShownRouteOnTheGround) {
  s.onGround = 1;
  std::strcpy(m.Route(ROUTE_RTE2).destination, "KBBB");
  // Route 2 is the one shown on LEGS and has only a destination, hence 6. MENU shows no route, so
  // the same state gives 0.
  s.legsRouteShown = 2;
  m.PageId = PAGE_LEGS;
  EXPECT_EQ(ChooseDepArrCode(Fmc()), 6);
  m.PageId = PAGE_MENU;
  EXPECT_EQ(ChooseDepArrCode(Fmc()), 0);
}

}  // namespace
