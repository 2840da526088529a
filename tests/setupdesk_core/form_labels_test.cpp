#include <gtest/gtest.h>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/form_labels.h"
#include "setupdesk/core/weight_balance.h"
#include "test_support.h"

namespace setupdesk {
namespace {

class FormLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectConfiguration(s_, 1);
    s_.seats[0].weight = 170;
    s_.seats[1].weight = 170;
    s_.seats[5].weight = 170;
    DistributeCargo(s_, 10000);
    RecalculateLoad(s_);
  }
  LoadState s_ = test::MakeTestState(8);
};

TEST_F(FormLabelsTest, PassengerViewShowsZoneCounts) {
  const FormLabels l = BuildFormLabels(s_);
  EXPECT_EQ(l.zoneA.text, "Zone A - 1 Pax");
  EXPECT_EQ(l.zoneB.text, "Zone B - 2 Pax");
  EXPECT_EQ(l.zoneC.text, "Zone C - 0 Pax");
  EXPECT_EQ(l.zoneD.text, "Zone D - 0 Pax");
  EXPECT_EQ(l.zoneE.text, "");
  EXPECT_EQ(l.dow.text, "196000 lbs (88905 kgs)");
  EXPECT_EQ(l.paxCrew.text, "10510 lbs (4767 kgs)");
  EXPECT_EQ(l.zfw.text, "206510 lbs (93672 kgs)");
  EXPECT_FALSE(l.zfw.warning);
  EXPECT_EQ(l.gross.text, "281510 lbs (127692 kgs)");
  EXPECT_EQ(l.proposedFuel.text, "75000 lbs (34020 kgs)");
}

TEST_F(FormLabelsTest, CargoViewShowsHoldsLeftToRight) {
  s_.diagramView = VIEW_CARGO;
  const FormLabels l = BuildFormLabels(s_);
  EXPECT_EQ(l.zoneA.text, "3180 lbs (1442 kgs)");
  EXPECT_EQ(l.zoneB.text, "2220 lbs (1007 kgs)");
  EXPECT_EQ(l.zoneE.text, "2150 lbs (975 kgs)");
  EXPECT_EQ(l.zoneC.text, "1670 lbs (758 kgs)");
  EXPECT_EQ(l.zoneD.text, "780 lbs (354 kgs)");
}

TEST_F(FormLabelsTest, WarningsFollowTheFigures) {
  s_.maxGrossWeight = 281510;  // gross exactly at the maximum
  RecalculateLoad(s_);
  UpdateFuelDisplay(s_);
  const FormLabels l = BuildFormLabels(s_);
  EXPECT_TRUE(l.gross.warning);
  EXPECT_TRUE(l.proposedFuel.warning);
  EXPECT_EQ(l.maxFuel.text, "75000 lbs (34020 kgs)");
}

}  // namespace
}  // namespace setupdesk
