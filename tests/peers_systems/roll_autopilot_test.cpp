// The autopilot's roll modes driven through the systems module's records and
// the simulator's variables, as the FMC's guidance and the aircraft give them:
// the bank it commands each frame and the mode words it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "host/win/host.h"
#include "peer_on_tokens.h"
#include "peers/systems/systems_peer.h"

namespace {

class RollAutopilotTest : public PeerOnTokensTest {
 protected:
  void SetUp() override {
    PeerOnTokensTest::SetUp();
    if (HasFatalFailure()) return;
    peer_.SetFlightControls({[this](double bank) { banks_.push_back(bank); }});
    peer_.SetFollowAircraft(true);
    SetRadioAltitude(3000.0);
    SetHeading(90.0);
  }

  void SetHeading(double magnetic) { SetToken(simtoken::kMagneticHeading, magnetic); }
  void SetRadioAltitude(double feet) { SetToken(simtoken::kRadioAltitudeM, (feet + 17.0) * 0.3048); }
  // The guidance's outputs.
  void Guidance(int32_t valid, int32_t status, float course) {
    systems().lnavValid = valid;
    systems().lnavStatus = status;
    systems().lnavCourse = course;
  }
  // One frame; the bank the autopilot commanded in it.
  double Frame() {
    const size_t before = banks_.size();
    peer_.Tick(55);
    EXPECT_EQ(banks_.size(), before + 1);
    return banks_.empty() ? NAN : banks_.back();
  }
  AutoflightRecord& autoflight() { return *peer_.Block()->autoflight(); }
  SystemsRecord& systems() { return *peer_.Block()->systems(); }

  std::vector<double> banks_;
};

TEST_F(RollAutopilotTest, HeadingSelectTurnsTheShorterWayWithBankProportionalToTheError) {
  struct Case {
    double heading, mcp;
    int32_t selector;
    double bank;
  };
  // Two degrees of bank per degree of error, within the selector's limit (AUTO 25).
  const Case cases[] = {
      {90, 180, 0, 25},   {90, 80, 0, -20},  {350, 10, 0, 25}, {10, 355, 0, -25}, {10, 5, 0, -10},
      {90, 93, 0, 6},     {90, 180, 2, 10},  {90, 0, 5, -25},  {90, 180, 7, 25},  {90, 180, -1, 25},
      {270, 90.5, 0, -25}, {180, 180, 0, 0},
  };
  ASSERT_TRUE(peer_.PressHeadingSelect());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " to " << c.mcp << " selector " << c.selector);
    SetHeading(c.heading);
    ASSERT_TRUE(peer_.SetMcpHeading(c.mcp));
    autoflight().bankLimit = c.selector;
    EXPECT_NEAR(Frame(), c.bank, 1e-9);
    EXPECT_EQ(autoflight().rollMode, ROLL_MODE_HDG_SEL);
  }
  // The window folds 360 to 0; a heading that is not finite is refused.
  ASSERT_TRUE(peer_.SetMcpHeading(360.0));
  EXPECT_EQ(peer_.Autopilot().McpHeading(), 0.0);
  EXPECT_FALSE(peer_.SetMcpHeading(NAN));
  EXPECT_EQ(peer_.Autopilot().McpHeading(), 0.0);
}

TEST_F(RollAutopilotTest, HeadingHoldKeepsTheHeadingOfTheMomentItEngaged) {
  SetHeading(100.0);
  ASSERT_TRUE(peer_.PressHeadingHold());
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_HDG_HLD);
  SetHeading(104.0);
  EXPECT_NEAR(Frame(), -8.0, 1e-9);
  SetHeading(90.0);
  EXPECT_NEAR(Frame(), 20.0, 1e-9);
  EXPECT_EQ(peer_.Autopilot().HeldHeading(), 100.0);
  // Pressed again: the new heading holds.
  ASSERT_TRUE(peer_.PressHeadingHold());
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(peer_.Autopilot().HeldHeading(), 90.0);
}

TEST_F(RollAutopilotTest, NoRollModeFliesWingsLevel) {
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_NONE);
  Guidance(1, 0, 200.0f);
  EXPECT_EQ(Frame(), 0.0);
}

TEST_F(RollAutopilotTest, AHeadingOrCourseThatIsNotFiniteRollsWingsLevelOrHolds) {
  ASSERT_TRUE(peer_.PressHeadingSelect());
  ASSERT_TRUE(peer_.SetMcpHeading(180.0));
  SetHeading(NAN);
  EXPECT_EQ(Frame(), 0.0);
  // LNAV with a course that is no number holds the heading it has.
  SetHeading(100.0);
  ASSERT_TRUE(peer_.PressLnav());
  Guidance(1, 0, 120.0f);
  EXPECT_NEAR(Frame(), 25.0, 1e-9);
  Guidance(1, 0, NAN);
  EXPECT_EQ(Frame(), 0.0);
  SetHeading(102.0);
  EXPECT_NEAR(Frame(), -4.0, 1e-9);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
}

TEST_F(RollAutopilotTest, ArmedLnavEngagesOnTheFirstValidFrameAbove50Feet) {
  ASSERT_TRUE(peer_.PressHeadingSelect());
  ASSERT_TRUE(peer_.SetMcpHeading(90.0));
  ASSERT_TRUE(peer_.PressLnav());
  EXPECT_EQ(autoflight().rollModeArmed, ROLL_MODE_LNAV);
  // No valid command yet: HDG SEL flies on, LNAV armed.
  Guidance(0, 0, 120.0f);
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_HDG_SEL);
  EXPECT_EQ(autoflight().rollModeArmed, ROLL_MODE_LNAV);
  // Valid but at 50 ft radio altitude: still armed.
  Guidance(1, 0, 120.0f);
  SetRadioAltitude(50.0);
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(autoflight().rollModeArmed, ROLL_MODE_LNAV);
  // Above 50 ft: engaged in that frame, steering the course.
  SetRadioAltitude(51.0);
  EXPECT_NEAR(Frame(), 25.0, 1e-9);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
  EXPECT_EQ(autoflight().rollModeArmed, ROLL_MODE_NONE);
  // Pressed while engaged, LNAV does not arm again.
  ASSERT_TRUE(peer_.PressLnav());
  EXPECT_EQ(autoflight().rollModeArmed, ROLL_MODE_NONE);
}

TEST_F(RollAutopilotTest, EngagedLnavFliesEachGuidanceStatus) {
  ASSERT_TRUE(peer_.PressLnav());
  Guidance(1, 0, 90.0f);
  EXPECT_EQ(Frame(), 0.0);
  ASSERT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
  struct Case {
    double heading;
    int32_t valid, status;
    float course;
    double bank;
  };
  const Case cases[] = {
      {100, 1, 0, 110.0f, 20},     // the shorter way
      {100, 1, 0, 350.0f, -25},
      {100, 1, 0, 2090.0f, 25},    // forced right: the long way round
      {100, 1, 0, 1110.0f, -25},   // forced left
      {100, 1, 0, 1095.0f, -10},   // forced left, the short way anyway
      {100, 1, 0, 2098.0f, -4},    // 2 degrees past a forced right turn: rolls out the short way
      {100, 1, 0, 2090.0f, 25},
      {100, 1, 2, 15.0f, -15},     // hold 15 degrees of bank left
      {100, 1, 3, 20.0f, 20},      // and 20 right
      {100, 1, 3, 30.0f, 30},      // a roll-out bank beyond AUTO is flown as given
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " course " << c.course);
    SetHeading(c.heading);
    Guidance(c.valid, c.status, c.course);
    EXPECT_NEAR(Frame(), c.bank, 1e-6);
    EXPECT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
  }
}

TEST_F(RollAutopilotTest, LnavWithoutAValidCommandHoldsTheHeadingItHad) {
  ASSERT_TRUE(peer_.PressLnav());
  Guidance(1, 0, 200.0f);
  SetHeading(180.0);
  EXPECT_NEAR(Frame(), 25.0, 1e-9);
  struct Case {
    int32_t valid, status;
  };
  // Not valid (a discontinuity, NOT ON INTERCEPT HDG) or no active route.
  for (const Case c : {Case{0, 0}, Case{1, 4}, Case{0, 4}}) {
    SCOPED_TRACE(testing::Message() << "valid " << c.valid << " status " << c.status);
    SetHeading(185.0);
    Guidance(c.valid, c.status, 200.0f);
    EXPECT_EQ(Frame(), 0.0);  // the heading of the moment the command went
    SetHeading(187.0);
    EXPECT_NEAR(Frame(), -4.0, 1e-9);
    EXPECT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
    // A valid command again steers it.
    Guidance(1, 0, 200.0f);
    EXPECT_NEAR(Frame(), 25.0, 1e-9);
  }
}

TEST_F(RollAutopilotTest, AHeadingInLnavCommandDropsLnavToHeadingHold) {
  // The stand-in keeps its "none" marker there from the start.
  EXPECT_EQ(autoflight().lnavCommand, systems::kLnavCommandNone);
  ASSERT_TRUE(peer_.PressLnav());
  Guidance(1, 0, 200.0f);
  SetHeading(200.0);
  Frame();
  ASSERT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
  // END OF ROUTE: the guidance leaves the heading that holds the track.
  autoflight().lnavCommand = 215.0;
  Guidance(0, 0, 200.0f);
  EXPECT_NEAR(Frame(), 25.0, 1e-9);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_HDG_HLD);
  EXPECT_EQ(autoflight().lnavCommand, systems::kLnavCommandNone);
  EXPECT_EQ(peer_.Autopilot().HeldHeading(), 215.0);
  SetHeading(213.0);
  EXPECT_NEAR(Frame(), 4.0, 1e-9);

  // Armed only: the arming goes too.
  ASSERT_TRUE(peer_.PressLnav());
  autoflight().lnavCommand = 30.0;
  Frame();
  EXPECT_EQ(autoflight().rollModeArmed, ROLL_MODE_NONE);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_HDG_HLD);
  EXPECT_EQ(peer_.Autopilot().HeldHeading(), 30.0);

  // LNAV not in use: HDG SEL flies on and the marker is written back.
  ASSERT_TRUE(peer_.PressHeadingSelect());
  ASSERT_TRUE(peer_.SetMcpHeading(213.0));
  autoflight().lnavCommand = 100.0;
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_HDG_SEL);
  EXPECT_EQ(autoflight().lnavCommand, systems::kLnavCommandNone);
}

TEST_F(RollAutopilotTest, CommandsNothingWhileNotFollowingTheAircraft) {
  ASSERT_TRUE(peer_.PressHeadingSelect());
  ASSERT_TRUE(peer_.SetMcpHeading(180.0));
  peer_.SetFollowAircraft(false);
  peer_.Tick(55);
  EXPECT_TRUE(banks_.empty());
  peer_.SetFollowAircraft(true);
  EXPECT_EQ(Frame(), 25.0);
  // Stopped, the buttons do nothing.
  peer_.Stop();
  EXPECT_FALSE(peer_.PressLnav());
  EXPECT_FALSE(peer_.SetMcpHeading(10.0));
  EXPECT_FALSE(peer_.PressHeadingHold());
  EXPECT_FALSE(peer_.PressHeadingSelect());
}

}  // namespace
