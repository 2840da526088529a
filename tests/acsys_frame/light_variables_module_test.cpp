// The light, RMI and MAG/TRUE switch variables of the built module: registered,
// published, read back, and the simulator's lights kept in step.
#include <cmath>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "switch_module_fixture.h"

namespace {

// The names are built in the order the module must register them: each light gives its Switch and
// then its Power, so 14 lights make 28 names, and the four RMI switches and the MAG/TRUE switch
// bring the list to 33. The whole vectors are compared, so a missing, extra or reordered variable
// fails the test.
TEST_F(SwitchModuleTest, RegistersTheThirtyThreeSwitchVariablesInOrder) {
  Load();
  std::vector<std::string> expected;
  for (const char* light : {"Ovrd", "Nav", "Beacon", "Strobe", "Wing", "Recog", "Panel", "Pedestal", "Taxi",
                            "TurnL", "TurnR", "LLLeft", "LLRight", "LLNose"}) {
    expected.push_back(std::string("MRVNLight") + light + "Switch");
    expected.push_back(std::string("MRVNLight") + light + "Power");
  }
  for (const char* name : {"MRVNRMICaptLSwitch", "MRVNRMICaptRSwitch", "MRVNRMIFOLSwitch", "MRVNRMIFORSwitch",
                           "MRVMagTrueSwitch"})
    expected.push_back(name);
  EXPECT_EQ(sim_.NamedVariableNames(), expected);
}

TEST_F(SwitchModuleTest, FirstTickPublishesTheSwitchesAndTheirLitState) {
  // The index is the light's place in the name list of the registration test: Ovrd is 0, Nav 1,
  // Beacon 2, Pedestal 7. The values are set before the module loads, so the first tick has to
  // carry them from the record out to the variables.
  Systems().lightSwitches[2] = 1;   // Beacon
  Systems().lightSwitches[7] = 1;   // Pedestal
  Systems().rmiSwitches[3] = 1;
  Systems().magTrueSwitch = 1;
  Electrical().rightBusPower = 0;   // the beacon stays dark
  Load();
  Tick();
  EXPECT_EQ(Variable("MRVNLightBeaconSwitch"), 1.0);
  EXPECT_EQ(Variable("MRVNLightBeaconPower"), 0.0);
  EXPECT_EQ(Variable("MRVNLightPedestalSwitch"), 1.0);
  EXPECT_EQ(Variable("MRVNLightPedestalPower"), 1.0);  // left bus
  EXPECT_EQ(Variable("MRVNRMIFORSwitch"), 1.0);
  EXPECT_EQ(Variable("MRVMagTrueSwitch"), 1.0);
  EXPECT_EQ(Variable("MRVNLightNavSwitch"), 0.0);
}

// Here the switch travels the other way, from the variable into the record, while Power reports
// whether the light is really lit.
TEST_F(SwitchModuleTest, NavLightOnWithTheRightBusOffIsDarkAndTheSimulatorLightGoesOffOnce) {
  sim_.SetToken(simtoken::kNavigationLights.id, 1);  // the simulator's navigation lights are on
  Electrical().rightBusPower = 0;
  Load();
  Tick();
  SetVariable("MRVNLightNavSwitch", 1);
  Tick(3);
  EXPECT_EQ(Systems().lightSwitches[1], 1);
  EXPECT_EQ(Variable("MRVNLightNavPower"), 0.0);
  // The event is a toggle, so a second one would turn the light back on; three ticks with a count
  // of one show that the module stops once the token agrees. The count is not cleared before the
  // next check, which therefore expects 2.
  EXPECT_EQ(Events(0x1034B), 1);  // the toggle took hold: no toggling every tick
  EXPECT_EQ(sim_.Token(simtoken::kNavigationLights.id), 0.0);

  Electrical().rightBusPower = 2;
  Tick(3);
  EXPECT_EQ(Variable("MRVNLightNavPower"), 1.0);
  EXPECT_EQ(Events(0x1034B), 2);
  EXPECT_EQ(sim_.Token(simtoken::kNavigationLights.id), 1.0);
}

// Three switches share one simulator light, and each counts only while its own bus is powered: the
// right turnoff works from the right bus, the left turnoff from the left, and the taxi switch does
// not work from the right bus alone.
TEST_F(SwitchModuleTest, SharedTaxiLightFollowsTheSwitchesOnTheirOwnBuses) {
  const struct {
    const char* variable;
    int32_t leftBus, rightBus;
    double litToken;
  } cases[] = {
      {"MRVNLightTurnRSwitch", 2, 0, 0.0},  // right turnoff light with only the left bus: off
      {"MRVNLightTurnRSwitch", 0, 2, 1.0},
      {"MRVNLightTurnLSwitch", 2, 0, 1.0},
      {"MRVNLightTaxiSwitch", 0, 2, 0.0},
  };
  Load();
  Tick();
  for (const auto& c : cases) {
    // All three switches are cleared first, so that a switch left on by the previous case cannot
    // light the shared token.
    for (const char* v : {"MRVNLightTaxiSwitch", "MRVNLightTurnLSwitch", "MRVNLightTurnRSwitch"}) SetVariable(v, 0);
    SetVariable(c.variable, 1);
    Electrical().leftBusPower = c.leftBus;
    Electrical().rightBusPower = c.rightBus;
    // For an expected 0.0 the token starts at 1.0, and the other way round, so exactly one toggle
    // is needed in each case. Starting on the right side would pass even if the module sent
    // nothing.
    sim_.SetToken(simtoken::kTaxiLights.id, 1.0 - c.litToken);  // start on the wrong side
    sim_.ClearKeyEvents();
    Tick(3);
    EXPECT_EQ(sim_.Token(simtoken::kTaxiLights.id), c.litToken) << c.variable << " " << c.leftBus << c.rightBus;
    EXPECT_EQ(Events(0x102C0), 1) << c.variable << " " << c.leftBus << c.rightBus;
  }
}

// A token of exactly 0.5 counts as neither on nor off, so neither switch position sends a toggle.
// With the switch on, 0.4 is low enough to send one; with it off, 0.6 is high enough.
TEST_F(SwitchModuleTest, LandingLightTokenAtExactlyHalfSendsNothing) {
  sim_.OnKeyEvent(0x100D7, nullptr);  // the token stays where the test puts it
  Load();
  Tick();
  for (double on : {0.0, 1.0}) {
    SetVariable("MRVNLightLLNoseSwitch", on);
    sim_.SetToken(simtoken::kLandingLights.id, 0.5);
    sim_.ClearKeyEvents();
    Tick(2);
    EXPECT_EQ(Events(0x100D7), 0) << on;
    sim_.SetToken(simtoken::kLandingLights.id, on == 1.0 ? 0.4 : 0.6);
    // One tick only: the token does not react to the event here, so it would still disagree on a
    // further tick.
    Tick();
    EXPECT_EQ(Events(0x100D7), 1) << on;
  }
}

TEST_F(SwitchModuleTest, ShedLandingLightsStayDark) {
  Load();
  Tick();
  SetVariable("MRVNLightLLLeftSwitch", 1);
  // The switch stays on throughout; shedding alone darkens the light, and it comes back when the
  // shed ends without the switch being touched again.
  Electrical().leftShed = 1;
  Tick(2);
  EXPECT_EQ(Variable("MRVNLightLLLeftPower"), 0.0);
  EXPECT_EQ(sim_.Token(simtoken::kLandingLights.id), 0.0);
  Electrical().leftShed = 0;
  Tick(2);
  EXPECT_EQ(Variable("MRVNLightLLLeftPower"), 1.0);
  EXPECT_EQ(sim_.Token(simtoken::kLandingLights.id), 1.0);
}

TEST_F(SwitchModuleTest, AcPowerLightFollowsEitherBus) {
  Load();
  Tick(2);
  EXPECT_EQ(sim_.Token(simtoken::kAcPowerLight.id), 1.0);
  Electrical().leftBusPower = 0;
  Tick(2);
  EXPECT_EQ(sim_.Token(simtoken::kAcPowerLight.id), 1.0);
  // A bus value of 1 does not count as powered, so with the left bus at 0 the light goes out. The
  // two events are the switch on at the start and this switch off; losing the left bus alone sent
  // none.
  Electrical().rightBusPower = 1;
  Tick(2);
  EXPECT_EQ(sim_.Token(simtoken::kAcPowerLight.id), 0.0);
  EXPECT_EQ(Events(0x10348), 2);
}

// Switch values written by gauges outside the module: NaN and huge values must
// not reach an integer conversion unchecked.
TEST_F(SwitchModuleTest, OutsideSwitchValuesAreConvertedSafely) {
  Load();
  Tick();
  // Converting a NaN or an out-of-range double straight to an integer is undefined in C++. The
  // expected results are 0 for NaN, the nearest limit for values out of range, and truncation
  // toward zero otherwise, so 1.9 gives 1. An RMI switch and a light switch are both checked.
  const struct {
    double value;
    int32_t expected;
  } cases[] = {{std::nan(""), 0}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {1.9, 1}, {0.4, 0}};
  for (const auto& c : cases) {
    SetVariable("MRVNRMICaptRSwitch", c.value);
    SetVariable("MRVNLightWingSwitch", c.value);
    Tick();
    EXPECT_EQ(Systems().rmiSwitches[1], c.expected) << c.value;
    EXPECT_EQ(Systems().lightSwitches[4], c.expected) << c.value;
  }
}

}  // namespace
