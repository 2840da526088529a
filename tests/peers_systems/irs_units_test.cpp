// The stand-in's IRS: once aligned they report the aircraft's position and true
// heading as the simulator holds them (tokens 71, 72 and 86), an alignment takes
// its time, and a position or heading a script sets holds until the next one.
#include <gtest/gtest.h>

#include <map>

#include "host/win/host.h"
#include "peer_on_tokens.h"
#include "peers/systems/systems_peer.h"

namespace {

// Raw token units in one degree. The two axes have different scales, so each needs its own factor:
// latitude 47.45 is set as about 5273137.6.
constexpr double kLatUnitsPerDegree = 111130.40236;
constexpr double kLonUnitsPerDegree = 781874922259.2;

class IrsUnitsTest : public PeerOnTokensTest {
 protected:

  // The simulator's raw units: west longitudes count on past 180.
  void PlaceAircraft(double lat, double lon, double trueHeading) {
    SetToken(simtoken::kLatitude, lat * kLatUnitsPerDegree);
    // -122.31 is set as 237.69 degrees' worth of units, while the tests expect -122.31 back, so
    // the unit has to bring the value into the signed range.
    SetToken(simtoken::kLongitude, (lon < 0 ? lon + 360.0 : lon) * kLonUnitsPerDegree);
    SetToken(simtoken::kTrueHeading, trueHeading);
  }
  // Fetched from the block on each call, so no reference is held across the Stop and Start of the
  // restart test.
  IrsRecord& Irs() { return *peer_.Block()->irs(); }
  void ExpectReports(int unit, double lat, double lon, double heading) {
    EXPECT_NEAR(Irs().irsLatitude[unit], lat, 1e-9) << "unit " << unit;
    EXPECT_NEAR(Irs().irsLongitude[unit], lon, 1e-9) << "unit " << unit;
    EXPECT_NEAR(Irs().irsHeading[unit], heading, 1e-9) << "unit " << unit;
  }
  void ExpectNoSolution(int unit) {
    ExpectReports(unit, IRS_UNIT_POSITION_NONE, IRS_UNIT_POSITION_NONE, IRS_UNIT_HEADING_NONE);
  }
};

// The IRS started in NAV at 200/200 and never took the simulator's position.
TEST_F(IrsUnitsTest, AlignedUnitsReportTheAircraftPositionAndTrueHeading) {
  // The reported heading has its own column because 360 must come back as 0. The last case,
  // -179.99, is raw 180.01, just past the point where the sign turns.
  const struct {
    double lat, lon, heading, reportedHeading;
  } cases[] = {
      {47.45, -122.31, 163.0, 163.0},
      {51.4775, 0.25, 0.0, 0.0},
      {-33.94, 151.18, 359.5, 359.5},
      {-54.8, -68.3, 360.0, 0.0},
      {64.13, -179.99, 90.0, 90.0},
  };
  // The same peer runs through all the cases without a new alignment, so each one also shows that
  // a single tick takes the units to the new place.
  for (const auto& c : cases) {
    PlaceAircraft(c.lat, c.lon, c.heading);
    peer_.Tick(55);
    for (int unit = 0; unit < IRS_COUNT; ++unit) {
      EXPECT_EQ(Irs().irsMode[unit], IRS_MODE_NAV);
      ExpectReports(unit, c.lat, c.lon, c.reportedHeading);
    }
  }
}

TEST_F(IrsUnitsTest, NoSolutionBeforeTheSimulatorPlacesTheAircraft) {
  peer_.Tick(55);
  for (int unit = 0; unit < IRS_COUNT; ++unit) ExpectNoSolution(unit);
  PlaceAircraft(47.45, -122.31, 163.0);
  peer_.Tick(55);
  ExpectReports(1, 47.45, -122.31, 163.0);
}

TEST_F(IrsUnitsTest, AnAlignmentTakesItsTimeThenTheUnitFollowsTheAircraft) {
  PlaceAircraft(47.45, -122.31, 163.0);
  peer_.Tick(55);
  for (int unit = 0; unit < IRS_COUNT; ++unit) ASSERT_TRUE(peer_.AlignIrs(unit, 600000));
  peer_.Tick(55);
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    EXPECT_EQ(Irs().irsMode[unit], IRS_MODE_ALIGN);
    ExpectNoSolution(unit);
  }
  PlaceAircraft(47.46, -122.32, 170.0);  // pushed back while aligning
  // 55 of the 600000 have already passed since AlignIrs, so this stops at 599999, one short of the
  // end, and the Tick(1) below completes it. The tick before AlignIrs does not count.
  peer_.Tick(600000 - 55 - 1);
  EXPECT_EQ(Irs().irsMode[0], IRS_MODE_ALIGN);
  ExpectNoSolution(0);
  peer_.Tick(1);
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    EXPECT_EQ(Irs().irsMode[unit], IRS_MODE_NAV);
    ExpectReports(unit, 47.46, -122.32, 170.0);
  }
}

TEST_F(IrsUnitsTest, AlignedAtOnceIsInNavBeforeTheNextTick) {
  PlaceAircraft(47.45, -122.31, 163.0);
  ASSERT_TRUE(peer_.AlignIrs(0, 600000));
  // A duration of 0 finishes inside the call, so the mode is NAV with no tick in between; the
  // reported position is checked only after one.
  ASSERT_TRUE(peer_.AlignIrs(2, 0));
  EXPECT_EQ(Irs().irsMode[0], IRS_MODE_ALIGN);
  EXPECT_EQ(Irs().irsMode[1], IRS_MODE_NAV);
  EXPECT_EQ(Irs().irsMode[2], IRS_MODE_NAV);
  peer_.Tick(55);
  ExpectNoSolution(0);
  ExpectReports(2, 47.45, -122.31, 163.0);
  EXPECT_FALSE(peer_.AlignIrs(3, 0));
  EXPECT_FALSE(peer_.AlignIrs(-1, 0));
}

TEST_F(IrsUnitsTest, AScriptedPositionOrHeadingHoldsUntilTheUnitIsAlignedAgain) {
  PlaceAircraft(47.45, -122.31, 163.0);
  ASSERT_TRUE(peer_.SetIrsPosition(0, 47.5, -122.25));
  ASSERT_TRUE(peer_.SetIrsHeading(1, 271.0));
  peer_.Tick(55);
  PlaceAircraft(47.46, -122.32, 170.0);
  peer_.Tick(55);
  // Position and heading are held separately: unit 0 keeps its scripted position but follows the
  // new heading, unit 1 the reverse, and unit 2, never scripted, follows both.
  ExpectReports(0, 47.5, -122.25, 170.0);
  ExpectReports(1, 47.46, -122.32, 271.0);
  ExpectReports(2, 47.46, -122.32, 170.0);

  // Even an alignment of no length ends a hold.
  ASSERT_TRUE(peer_.AlignIrs(0, 0));
  ASSERT_TRUE(peer_.AlignIrs(1, 0));
  peer_.Tick(55);
  ExpectReports(0, 47.46, -122.32, 170.0);
  ExpectReports(1, 47.46, -122.32, 170.0);
}

TEST_F(IrsUnitsTest, AModeSetByHandStopsAnAlignment) {
  PlaceAircraft(47.45, -122.31, 163.0);
  ASSERT_TRUE(peer_.AlignIrs(2, 1000));
  ASSERT_TRUE(peer_.SetIrsMode(2, IRS_MODE_HEADING_ENTRY));
  // Runs well past the 1000 at which the alignment would have ended, so a timer still pending
  // would have put the unit in NAV.
  peer_.Tick(2000);
  EXPECT_EQ(Irs().irsMode[2], IRS_MODE_HEADING_ENTRY);
  ExpectNoSolution(2);
}

TEST_F(IrsUnitsTest, ARestartForgetsAlignmentsAndHeldPositions) {
  PlaceAircraft(47.45, -122.31, 163.0);
  ASSERT_TRUE(peer_.AlignIrs(0, 1000));
  ASSERT_TRUE(peer_.SetIrsPosition(1, 10.0, 20.0));
  peer_.Stop();
  // A stopped peer refuses the call, even for a valid unit.
  EXPECT_FALSE(peer_.AlignIrs(0, 0));
  ASSERT_TRUE(peer_.Start());
  peer_.Tick(55);
  // Only 55 has passed since the start, less than the 1000 asked of unit 0, so NAV there means the
  // alignment was dropped. Unit 1 is back at the aircraft instead of 10, 20.
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    EXPECT_EQ(Irs().irsMode[unit], IRS_MODE_NAV);
    ExpectReports(unit, 47.45, -122.31, 163.0);
  }
}

}  // namespace
