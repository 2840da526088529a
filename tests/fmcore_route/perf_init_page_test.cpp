/*
 * Drives the PERF INIT page through the route fixture: values are put into the active performance
 * record or typed and entered with line select keys, then the displayed rows and cells are read
 * back. Display and record are checked separately, because units and altitude format change only
 * what is shown.
 */
#include <gtest/gtest.h>

#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/cdu/function_key_codes.h"
#include "route_fixture.h"

namespace {

class PerfInitPage : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    Show(PAGE_PERF_INIT);
  }
};

TEST_F(PerfInitPage, DefaultsShowBoxes) {
  EXPECT_EQ(Row(0), "PERF INIT | 1/1    ");
  EXPECT_EQ(Row(2), "### | #####");
  EXPECT_EQ(Row(4), "####");
  EXPECT_EQ(Row(6), "###");
  EXPECT_EQ(Row(8), "###");
  EXPECT_EQ(Row(10), "ICAO");
  EXPECT_EQ(Row(12), " < INDEX | TAKEOFF > ");
}

// The transition altitude itself already counts as a flight level: 17990 shows in feet, 18000 as
// FL180.
TEST_F(PerfInitPage, CruiseAltitudeInFeetBelowTheTransitionAltitude) {
  M().perfAct.transitionAltitude = 18000;
  M().perfAct.cruiseAltitude = 17990;
  EXPECT_EQ(Cell(2, 4), "17990 ");
  M().perfAct.cruiseAltitude = 9500;
  EXPECT_EQ(Cell(2, 4), " 9500 ");
  M().perfAct.cruiseAltitude = 18000;
  EXPECT_EQ(Cell(2, 4), "FL180 ");
}

TEST_F(PerfInitPage, KilogramModeChangesWhatIsShownNotWhatIsHeld) {
  M().perfAct.grossWeight = 300.0f;
  M().perfAct.fuel = 100.0;
  M().perfAct.fuelSource = 3;
  M().perfAct.costIndex = 0;
  EXPECT_EQ(Cell(2, 0), "300.0");
  EXPECT_EQ(Cell(4, 0), "100.0 MANUAL");
  EXPECT_EQ(Cell(4, 4), "0");
  M().fuelInputs.weightInKg = 1;
  // 300.0 held becomes 136.1 shown, and 100.0 of fuel becomes 45.4.
  EXPECT_EQ(Cell(2, 0), "136.1");
  EXPECT_EQ(Cell(4, 0), "45.4  MANUAL");
  EXPECT_FLOAT_EQ(M().perfAct.grossWeight, 300.0f);
}

TEST_F(PerfInitPage, KeysEnterAndLeave) {
  M().perfAct.fuel = 100.0;
  Type("300");
  Lsk(1, false);
  EXPECT_EQ(Cell(2, 0), "300.0");
  // ZFW follows from the entry, 300 less 100 of fuel.
  EXPECT_EQ(Cell(6, 0), "200.0");
  Type("409.1");
  Lsk(1, false);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  // Keys 1-5 wait while a message shows; CLR brings the entry back.
  Lsk(3, false);
  EXPECT_EQ(Cell(6, 0), "200.0");
  Key(FK_CLR);
  EXPECT_EQ(Scratchpad(), "409.1");
  Lsk(6, true);
  EXPECT_EQ(M().PageId, PAGE_TAKEOFF_REF);
  Show(PAGE_PERF_INIT);
  Lsk(6, false);
  EXPECT_EQ(M().PageId, PAGE_INIT_REF_INDEX);
}

}  // namespace
