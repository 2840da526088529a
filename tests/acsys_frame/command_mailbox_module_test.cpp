// The command mailbox and the key assignments of the built module, as SDK
// clients and the pilot's keys drive them.
#include <cmath>
#include <functional>
#include <limits>

#include "common/sim/sim_tokens.h"
#include "common/systems/key_binding_table.h"
#include "switch_module_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MailboxTest : public SwitchModuleTest {
 public:
  void SetUp() override {
    SwitchModuleTest::SetUp();
    Load();
    Tick();
  }
  // One code through the mailbox; true when acsys took it.
  bool Run(int32_t code, double value) {
    peer_.Put(code, value);
    Tick();
    return Services().commandCode == 0;
  }
  UINT32 LastEventValue(ID32 id) const {
    UINT32 v = 0xFFFFFFFFu;
    for (const sim::KeyEvent& e : sim_.KeyEvents())
      if (e.id == id) v = e.value;
    return v;
  }
};

TEST_F(MailboxTest, EachCodeActsOnceAndIsTaken) {
  const struct {
    int32_t code;
    double value;
    std::function<bool(MailboxTest&)> check;
  } cases[] = {
      {33, 1, [](MailboxTest& t) { return t.Systems().lightSwitches[1] == 1 && t.Variable("MRVNLightNavSwitch") == 1; }},
      {45, 1, [](MailboxTest& t) { return t.Systems().lightSwitches[13] == 1 && t.Variable("MRVNLightLLNoseSwitch") == 1; }},
      {49, 0, [](MailboxTest& t) { return t.Systems().efisSettings[0].rangeIndex == 3; }},
      {52, 0, [](MailboxTest& t) { return t.Systems().efisSettings[0].tfcSwitch != 0; }},
      {57, 0, [](MailboxTest& t) { return t.Systems().efisSettings[0].mode == 5; }},
      {60, 1, [](MailboxTest& t) { return (t.Systems().efisSettings[0].mapOptions & 8) != 0; }},
      {60, 0, [](MailboxTest& t) { return (t.Systems().efisSettings[0].mapOptions & 8) == 0; }},
      {64, 0, [](MailboxTest& t) { return t.Systems().efisSettings[1].rangeIndex == 0; }},
      {70, 0, [](MailboxTest& t) { return t.Systems().efisSettings[1].tfcSwitch != 0; }},
      {76, 0, [](MailboxTest& t) { return t.Systems().efisSettings[1].mode == 6; }},
      {81, 2, [](MailboxTest& t) { return (t.Systems().efisSettings[1].mapOptions & 1) != 0; }},
      {83, 0, [](MailboxTest& t) { return t.Systems().thrustReferenceMode == THRUST_REF_CLB; }},
      {84, 0, [](MailboxTest& t) { return t.Systems().derate == 1; }},
      {84, 0, [](MailboxTest& t) { return t.Systems().derate == 0; }},
      {85, 0, [](MailboxTest& t) { return t.Systems().derate == 2; }},
      {86, 0, [](MailboxTest& t) { return t.Systems().thrustReferenceMode == THRUST_REF_CON; }},
      {501, 0, [](MailboxTest& t) { return t.Services().commandCode == 0; }},
      {87, 0, [](MailboxTest& t) { return t.Systems().thrustReferenceMode == THRUST_REF_CRZ; }},
      {96, 1, [](MailboxTest& t) { return t.Systems().rmiSwitches[1] == 1 && t.Variable("MRVNRMICaptRSwitch") == 1; }},
      {98, 1, [](MailboxTest& t) { return t.Systems().rmiSwitches[3] == 1 && t.Variable("MRVNRMIFORSwitch") == 1; }},
      {99, 1, [](MailboxTest& t) { return t.Systems().magTrueSwitch == 1 && t.Variable("MRVMagTrueSwitch") == 1; }},
      {176, 0, [](MailboxTest& t) { return t.Systems().clocks[0].chrState == 1; }},
      {177, 0, [](MailboxTest& t) { return t.Systems().clocks[1].chrState == 1; }},
      {179, 1, [](MailboxTest& t) { return t.Systems().clocks[1].etRunning == 1; }},
      {180, 7, [](MailboxTest& t) { return t.Systems().modeWord == 2; }},
      {180, kNaN, [](MailboxTest& t) { return t.Systems().modeWord == 0; }},
      {180, 1e12, [](MailboxTest& t) { return t.Systems().modeWord == 2; }},
      {189, 0, [](MailboxTest& t) { return t.LastEventValue(0x100B3) == 0; }},
      {190, 0, [](MailboxTest& t) { return t.Systems().tcasFlag == 1; }},
      {191, 5, [](MailboxTest& t) { return t.Systems().tcasMode == TCAS_MODE_TA_RA; }},
      {191, -1, [](MailboxTest& t) { return t.Systems().tcasMode == TCAS_MODE_OFF; }},
      {191, 1, [](MailboxTest& t) { return t.Systems().tcasMode == TCAS_MODE_TA_ONLY; }},
      {191, 1e12, [](MailboxTest& t) { return t.Systems().tcasMode == TCAS_MODE_TA_RA; }},
      {191, kNaN, [](MailboxTest& t) { return t.Systems().tcasMode == TCAS_MODE_OFF; }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(c.code, c.value)) << c.code;
    EXPECT_TRUE(c.check(*this)) << c.code << " " << c.value;
  }
}

TEST_F(MailboxTest, TransponderDigitsBuildTheCodeFromTheLeft) {
  const struct {
    double shown;  // token 38, four BCD digits
    int32_t code;
    UINT32 sent;
  } cases[] = {{0, 182, 0x2}, {0x2, 187, 0x27}, {0x27, 188, 0x270}, {0x270, 181, 0x2701},
               {0x1234, 185, 0x5}, {kNaN, 183, 0x3}};
  for (const auto& c : cases) {
    sim_.SetToken(simtoken::kTransponderCode.id, c.shown);
    ASSERT_TRUE(Run(c.code, 0)) << c.code;
    EXPECT_EQ(LastEventValue(0x100B3), c.sent) << c.code;
  }
}

// The simulator's transponder takes each code set: four digits entered one
// after another make the code, with no token set by hand.
TEST_F(MailboxTest, TransponderShowsTheCodeTheDigitsBuild) {
  sim_.SetToken(simtoken::kTransponderCode.id, 0);
  for (int32_t code : {182, 187, 188, 181}) ASSERT_TRUE(Run(code, 0)) << code;
  EXPECT_EQ(sim_.Token(simtoken::kTransponderCode.id), 0x2701);
}

TEST_F(MailboxTest, CodesWithoutActionAreTakenAndOthersLeftAlone) {
  const int32_t tcasMode = Systems().tcasMode;
  for (int32_t code : {59, 77, 90, 92, 94, 192, 193}) {
    sim_.ClearKeyEvents();
    EXPECT_TRUE(Run(code, 1)) << code;
    EXPECT_EQ(Systems().efisSettings[0].mapOptions, 0) << code;
    EXPECT_EQ(Systems().efisSettings[1].mapOptions, 0) << code;
    EXPECT_EQ(Systems().tcasMode, tcasMode) << code;
  }
  for (int32_t code : {100, 175, 101, 194, 500}) {
    EXPECT_FALSE(Run(code, 1)) << code;
    EXPECT_EQ(Services().commandCode, code);
    Services().commandCode = 0;
  }
}

TEST_F(MailboxTest, NothingIsTakenWhileTheSystemsModuleIsNotReady) {
  ASSERT_TRUE(Run(191, 0));
  peer_.SetNotReady(1);
  EXPECT_FALSE(Run(191, 1));
  EXPECT_EQ(Systems().tcasMode, TCAS_MODE_OFF);
  peer_.SetNotReady(0);
  Tick();
  EXPECT_EQ(Services().commandCode, 0);
  EXPECT_EQ(Systems().tcasMode, TCAS_MODE_TA_ONLY);
}

TEST_F(MailboxTest, ChronographCodesCycleItsStates) {
  sim_.SetToken(simtoken::kUtcHour.id, 10);
  Tick();
  EXPECT_TRUE(Run(176, 0));
  EXPECT_EQ(Systems().clocks[0].chrState, 1);
  EXPECT_TRUE(Run(176, 0));
  EXPECT_EQ(Systems().clocks[0].chrState, 2);
  EXPECT_TRUE(Run(176, 0));
  EXPECT_EQ(Systems().clocks[0].chrState, 0);
  EXPECT_TRUE(Run(178, 1));
  EXPECT_EQ(Systems().clocks[0].etRunning, 1);
  EXPECT_TRUE(Run(178, 2));
  EXPECT_EQ(Systems().clocks[0].etRunning, 0);
  EXPECT_EQ(Systems().clocks[0].etStart, 0.0f);
}

TEST_F(MailboxTest, AllLandingLightsKeyWithOneOnTurnsAllThreeOn) {
  SetVariable("MRVNLightLLLeftSwitch", 1);
  Tick();
  const int clicksBefore = Clicks();
  ASSERT_TRUE(peer_.PressBinding(KEYBIND_LIGHT_LANDING_ALL));
  Tick(3);  // one press acts once
  for (int i : {11, 12, 13}) EXPECT_EQ(Systems().lightSwitches[i], 1) << i;
  EXPECT_EQ(Variable("MRVNLightLLRightSwitch"), 1.0);
  EXPECT_EQ(Variable("MRVNLightLLNoseSwitch"), 1.0);
  EXPECT_EQ(Clicks() - clicksBefore, 2);  // the two that were off

  ASSERT_TRUE(peer_.PressBinding(KEYBIND_LIGHT_LANDING_ALL));
  Tick();
  for (int i : {11, 12, 13}) EXPECT_EQ(Systems().lightSwitches[i], 0) << i;
  EXPECT_EQ(Clicks() - clicksBefore, 5);
}

TEST_F(MailboxTest, LightKeysToggleOnceAndOnlyTaxiTurnoffAndLandingLightsClick) {
  const struct {
    int32_t binding;
    int index;
    bool clicks;
  } cases[] = {
      {KEYBIND_LIGHT_OVRD, 0, false},           {KEYBIND_LIGHT_NAV, 1, false},
      {KEYBIND_LIGHT_BEACON, 2, false},         {KEYBIND_LIGHT_STROBE, 3, false},
      {KEYBIND_LIGHT_WING, 4, false},           {KEYBIND_LIGHT_RECOG, 5, false},
      {KEYBIND_LIGHT_PANEL, 6, false},          {KEYBIND_LIGHT_TAXI, 8, true},
      {KEYBIND_LIGHT_TURNOFF_LEFT, 9, true},    {KEYBIND_LIGHT_TURNOFF_RIGHT, 10, true},
      {KEYBIND_LIGHT_LANDING_LEFT, 11, true},   {KEYBIND_LIGHT_LANDING_RIGHT, 12, true},
      {KEYBIND_LIGHT_LANDING_NOSE, 13, true},
  };
  for (const auto& c : cases) {
    host::ClearSoundPlays();
    ASSERT_TRUE(peer_.PressBinding(c.binding));
    Tick(2);
    EXPECT_EQ(Systems().lightSwitches[c.index], 1) << c.index;
    EXPECT_EQ(Clicks(), c.clicks ? 1 : 0) << c.index;
  }
  EXPECT_EQ(Systems().panelLightState, 1);
  const std::vector<host::SoundPlay> plays = host::SoundPlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].module, GetModuleHandleA(nullptr));  // the simulator's own resource
  EXPECT_EQ(plays[0].flags, SND_RESOURCE | SND_ASYNC);
}

TEST_F(MailboxTest, RmiAndMagTrueKeysToggleTheirSwitchesAndVariables) {
  const struct {
    int32_t binding;
    int32_t* field;
    const char* variable;
  } cases[] = {
      {KEYBIND_RMI_CAPT_L, &Systems().rmiSwitches[0], "MRVNRMICaptLSwitch"},
      {KEYBIND_RMI_CAPT_R, &Systems().rmiSwitches[1], "MRVNRMICaptRSwitch"},
      {KEYBIND_RMI_FO_L, &Systems().rmiSwitches[2], "MRVNRMIFOLSwitch"},
      {KEYBIND_RMI_FO_R, &Systems().rmiSwitches[3], "MRVNRMIFORSwitch"},
      {KEYBIND_MAG_TRUE, &Systems().magTrueSwitch, "MRVMagTrueSwitch"},
  };
  for (const auto& c : cases) {
    for (int expected : {1, 0}) {
      ASSERT_TRUE(peer_.PressBinding(c.binding));
      Tick(2);
      EXPECT_EQ(*c.field, expected) << c.variable;
      EXPECT_EQ(Variable(c.variable), expected) << c.variable;
    }
  }
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(MailboxTest, ThrustReferenceKeysSelectTheirReference) {
  const struct {
    int32_t binding;
    int32_t mode;
  } cases[] = {{KEYBIND_CLB, 3}, {KEYBIND_CON, 4}, {KEYBIND_CRZ, 5}, {KEYBIND_TOGA, 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(peer_.PressBinding(c.binding));
    Tick();
    EXPECT_EQ(Systems().thrustReferenceMode, c.mode) << c.binding;
  }
}

}  // namespace
