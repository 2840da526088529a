/*
 * Follows a route modification from its first edit to EXEC, ERASE or cancellation. The first edit
 * of the active route saves a copy in the backup route and marks the state modified; EXEC keeps
 * the edited legs, while ERASE or leaving the pages that show the route brings the copy back. One
 * field, pendingExec, says what EXEC will act on, so several tests start a second pending change
 * and check that EXEC returns to the route modification afterwards. Tick stands for the periodic
 * check that notices page changes and sets the EXEC light.
 */
#include <gtest/gtest.h>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/modification_altn_mode.h"
#include "route_fixture.h"

namespace {

class Modification : public RouteTest {
 protected:
  // The autoflight record belongs to the test object, so TearDown clears the pointer to it before
  // the base class takes the rest down. The alternate mode starts at AUTO because ending a
  // modification can change it.
  void SetUp() override {
    RouteTest::SetUp();
    M().autoflight = &autoflight_;
    BuildActiveRoute();
    Fmc().alternates.altnMode = ALTN_AUTO;
  }
  void TearDown() override {
    M().autoflight = nullptr;
    RouteTest::TearDown();
  }
  // A destination entry in the air: the first edit of the active RTE 1.
  void Modify() {
    S().onGround = 0;
    Type("KPDX");
    Lsk(1, true);
    ASSERT_EQ(S().activeRouteState, RTE1_MODIFIED);
  }
  AutoflightRecord autoflight_{};
};

TEST_F(Modification, ActivateThenExec) {
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(FindLeg(Rte(1).legs, 1)->activeFlag, 1);
  EXPECT_EQ(Rte(1).interceptCourse, 400);
}

// ERASE must also use up the backup: its valid flag drops and its leg list becomes null, so no
// second copy of the legs remains.
TEST_F(Modification, EraseGivesBackTheRouteByteForByte) {
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Modify();
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(RouteImage(M().Route(ROUTE_MOD_BACKUP)), before);
  Lsk(6, false);
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(S().modBackupValid, 0);
  EXPECT_EQ(M().Route(ROUTE_MOD_BACKUP).legs, nullptr);
}

// With no legs left there is nothing to fly, so EXEC ends the modification with no active route
// instead of an empty one.
TEST_F(Modification, ExecOfAModificationThatLostEveryLegLeavesNoActiveRoute) {
  Modify();
  FreeRouteLegs(Rte(1));
  Key(FK_EXEC);
  EXPECT_EQ(S().activeRouteState, ROUTE_STATE_NONE);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
}

// Where shown is 0, the page has no route number to set, and the test leaves both shown-route
// fields as they are.
struct PageCase {
  int32_t page;
  int32_t shown;
  bool kept;
};

const PageCase kPages[] = {
    {PAGE_RTE, 1, true},      {PAGE_RTE_VIA_TO, 1, true}, {PAGE_RTE, 2, false}, {PAGE_RTE_VIA_TO, 2, false},
    {PAGE_LEGS, 1, true},     {PAGE_RTE_DATA, 0, true},   {PAGE_PERF_INIT, 0, false},
    {PAGE_SELECT_WPT, 0, true}, {PAGE_MENU, 0, false},
};

class ModificationPages : public Modification, public ::testing::WithParamInterface<PageCase> {};

// RTE 1 is the modified route, so the RTE page keeps the modification while showing route 1 and
// cancels it while showing route 2. Nothing happens until Tick runs, and a cancelled modification
// must give back the route byte for byte.
TEST_P(ModificationPages, LeavingThePagesThatShowItCancelsIt) {
  const PageCase& c = GetParam();
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Modify();
  Show(c.page);
  if (c.shown) S().rteRouteShown = S().legsRouteShown = c.shown;
  Tick();
  EXPECT_EQ(S().activeRouteState, c.kept ? RTE1_MODIFIED : RTE1_ACTIVE);
  EXPECT_EQ(M().keys.execLit, c.kept ? 1 : 0);
  if (!c.kept) {
    EXPECT_EQ(RouteImage(Rte(1)), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ModificationPages, ::testing::ValuesIn(kPages));

// The first Tick, with RTE 2 still shown, proves that the activation is withdrawn by the change to
// RTE 1 and not just by time passing.
TEST_F(Modification, ActivationLastsOnlyOnTheRoutesPages) {
  S().rteRouteShown = 2;
  procstest::MakeRoute(Rte(2), {"SEA", "PAE"});
  Lsk(6, true);
  EXPECT_EQ(S().pendingExec, EXEC_ACTIVATE_RTE2);
  Tick();
  EXPECT_EQ(S().pendingExec, EXEC_ACTIVATE_RTE2);
  S().rteRouteShown = 1;
  Tick();
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(M().keys.execLit, 0);
}

// Fault pinned: EXEC made a route active that had lost its legs since ACTIVATE;
// EXEC now refuses it even before the tick has withdrawn the activation, and
// hands EXEC back to the pending modification of the other route.
TEST_F(Modification, ExecRefusesAnActivationWhoseRouteLostItsLegs) {
  Modify();
  procstest::MakeRoute(Rte(2), {"SEA", "PAE"});
  S().rteRouteShown = 2;
  Lsk(6, true);
  ASSERT_EQ(S().pendingExec, EXEC_ACTIVATE_RTE2);
  FreeRouteLegs(Rte(2));
  Key(FK_EXEC);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(Rte(2).legs, nullptr);
}

// The same destination entry is executed twice. With the mode at AUTO the autoflight flag stays 0;
// with the mode set to a modified divert, EXEC raises the flag and moves the mode on to an active
// divert.
TEST_F(Modification, DivertIsReportedOnlyByTheExecOfADivert) {
  Modify();
  Fmc().alternates.altnMode = ALTN_DIVERT_MOD;
  Lsk(6, false);  // ERASE ends the divert
  EXPECT_EQ(Fmc().alternates.altnMode, ALTN_AUTO);
  Type("KPDX");
  Lsk(1, true);
  Key(FK_EXEC);
  EXPECT_EQ(autoflight_.divertExecuted, 0);
  Type("KPDX");
  Lsk(1, true);
  Fmc().alternates.altnMode = ALTN_DIVERT_MOD;
  Key(FK_EXEC);
  EXPECT_EQ(autoflight_.divertExecuted, 1);
  EXPECT_EQ(Fmc().alternates.altnMode, ALTN_DIVERT_ACT);
}

// Cancelling resets the mode of a pending divert, as the test above shows with ERASE, but must not
// touch an alternate the pilot has selected.
TEST_F(Modification, ThePilotsAlternateSelectionSurvivesACancelledModification) {
  Fmc().alternates.altnMode = ALTN_SELECTED;
  Modify();
  Show(PAGE_MENU);
  Tick();
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(Fmc().alternates.altnMode, ALTN_SELECTED);
}

// The VNAV change takes over pendingExec while the route modification is still open. The first
// EXEC therefore copies just the cost index, and a further EXEC is needed to make the route
// active.
TEST_F(Modification, AVnavModificationHandsExecBackToTheRouteModification) {
  Modify();
  Show(PAGE_VNAV);
  S().perfModPending = 1;
  S().pendingExec = EXEC_PERF_MOD;
  M().perfMod.costIndex = 55;
  Key(FK_EXEC);
  EXPECT_EQ(M().perfAct.costIndex, 55);
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  // The same when the VNAV modification is dropped by leaving its page.
  S().perfModPending = 1;
  S().pendingExec = EXEC_PERF_MOD;
  Show(PAGE_RTE);
  Tick();
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(M().keys.execLit, 1);
  Key(FK_EXEC);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
}

TEST_F(Modification, AnActivationOfTheOtherRouteEndingHandsExecBack) {
  Modify();
  procstest::MakeRoute(Rte(2), {"SEA", "PAE"});
  S().rteRouteShown = 2;
  Lsk(6, true);
  EXPECT_EQ(S().pendingExec, EXEC_ACTIVATE_RTE2);
  S().rteRouteShown = 1;
  Tick();
  EXPECT_EQ(S().pendingExec, EXEC_MOD_RTE1);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
}

// No backup is taken either: the inactive route is edited in place, so there is nothing for EXEC
// or ERASE to settle.
TEST_F(Modification, EditingTheInactiveRouteMakesNoModification) {
  S().rteRouteShown = 2;
  Type("KPDX");
  Lsk(1, false);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(S().modBackupValid, 0);
}

}  // namespace
