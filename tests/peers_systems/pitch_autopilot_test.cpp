// The autopilot's pitch and autothrottle modes driven through the systems
// module's records and the simulator's variables, as the FMC's guidance and the
// aircraft give them: the mode words, the MCP speed window and the vertical path
// it commands each frame.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "host/win/host.h"
#include "peer_on_tokens.h"
#include "peers/systems/systems_peer.h"

namespace {

using systems::PitchCommand;

class PitchAutopilotTest : public PeerOnTokensTest {
 protected:
  void SetUp() override {
    PeerOnTokensTest::SetUp();
    if (HasFatalFailure()) return;
    peer_.SetFlightControls({[](double) {}, [this](const PitchCommand& c) { commands_.push_back(c); }});
    peer_.SetFollowAircraft(true);
    OnGround(430.0);
  }

  void OnGround(double elevationFt) {
    SetToken(simtoken::kOnGround, 1.0);
    SetToken(simtoken::kAltitudeFt, elevationFt);
    SetToken(simtoken::kRadioAltitudeM, 17.0 * 0.3048);
  }
  void InAir(double altitudeFt, double radioAltitudeFt) {
    SetToken(simtoken::kOnGround, 0.0);
    SetToken(simtoken::kAltitudeFt, altitudeFt);
    SetToken(simtoken::kRadioAltitudeM, (radioAltitudeFt + 17.0) * 0.3048);
  }
  // One frame; the path commanded in it, if any.
  std::optional<PitchCommand> Frame() {
    const size_t before = commands_.size();
    peer_.Tick(55);
    if (commands_.size() == before) return std::nullopt;
    EXPECT_EQ(commands_.size(), before + 1);
    return commands_.back();
  }
  AutoflightRecord& autoflight() { return *peer_.Block()->autoflight(); }
  SystemsRecord& systems() { return *peer_.Block()->systems(); }
  // The guidance in VNAV.
  void Guidance(int32_t phase, int32_t submode, int32_t speed, int32_t fpm, int32_t targetAltitude) {
    systems().vnavPhaseCode = phase;
    systems().pitchSubmode = submode;
    systems().commandedSpeed = speed;
    systems().vnavVerticalSpeed = fpm;
    systems().vnavTargetAltitude = targetAltitude;
  }

  std::vector<PitchCommand> commands_;
};

TEST_F(PitchAutopilotTest, TogaOnTheGroundSetsTakeoffModesAndHoldsMcpSpeedPlus15) {
  EXPECT_FALSE(Frame().has_value());  // no pitch mode: nothing commanded
  ASSERT_TRUE(peer_.SetMcpSpeed(150));
  ASSERT_TRUE(peer_.SetMcpAltitude(5000.0));
  ASSERT_TRUE(peer_.PressToga());
  EXPECT_EQ(autoflight().pitchMode, PITCH_MODE_TO);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_TO);
  EXPECT_EQ(autoflight().autothrottleMode, AT_MODE_GA);
  InAir(1000.0, 570.0);
  const auto c = Frame();
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->kind, PitchCommand::Kind::kSpeed);
  EXPECT_EQ(c->casKt, 165.0);
  EXPECT_FALSE(c->holdMach);
  EXPECT_EQ(c->levelOffFt, 5000.0);
  // At the MCP altitude TO becomes ALT HLD there.
  InAir(5000.0, 4570.0);
  const auto hold = Frame();
  ASSERT_TRUE(hold.has_value());
  EXPECT_EQ(autoflight().pitchMode, PITCH_MODE_ALT_HLD);
  EXPECT_EQ(hold->kind, PitchCommand::Kind::kRate);
  EXPECT_EQ(hold->feetPerMinute, 0.0);
  EXPECT_EQ(hold->levelOffFt, 5000.0);
}

TEST_F(PitchAutopilotTest, TogaInTheAirDoesNothing) {
  InAir(3000.0, 2570.0);
  EXPECT_FALSE(peer_.PressToga());
  EXPECT_EQ(autoflight().pitchMode, PITCH_MODE_NONE);
  EXPECT_EQ(autoflight().autothrottleMode, AT_MODE_OFF);
}

TEST_F(PitchAutopilotTest, VnavEngagesAbove400FeetOnceTheGuidanceFliesAPhase) {
  peer_.SetMcpSpeed(150);
  peer_.SetMcpAltitude(12000.0);
  peer_.PressToga();
  ASSERT_TRUE(peer_.PressVnav());
  EXPECT_EQ(autoflight().pitchModeArmed, PITCH_MODE_VNAV);
  struct Case {
    bool onGround;
    double radioAltitudeFt;
    int32_t phase;
    bool engages;
  };
  const Case cases[] = {{true, 0.0, 1, false}, {false, 390.0, 1, false}, {false, 800.0, 0, false},
                        {false, 401.0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radioAltitudeFt);
    if (c.onGround) {
      OnGround(430.0);
    } else {
      InAir(430.0 + c.radioAltitudeFt, c.radioAltitudeFt);
    }
    Guidance(c.phase, 1, 250, 0, 10000);
    Frame();
    EXPECT_EQ(autoflight().pitchMode, c.engages ? 4 : 6);
    EXPECT_EQ(autoflight().pitchModeArmed, c.engages ? 0 : 4);
    EXPECT_EQ(autoflight().autothrottleMode, c.engages ? 6 : 8);
  }
  // Engaged, VNAV is not armed again.
  peer_.PressVnav();
  EXPECT_EQ(autoflight().pitchModeArmed, PITCH_MODE_NONE);
}

TEST_F(PitchAutopilotTest, VnavFliesTheGuidanceWithinTheMcpAndFmcAltitudes) {
  InAir(8000.0, 7000.0);
  peer_.SetMcpAltitude(15000.0);
  peer_.PressVnav();
  struct Case {
    int32_t phase, submode, speed, fpm, targetAltitude;
    PitchCommand::Kind kind;
    double casKt, mach, feetPerMinute, levelOffFt;
  };
  const Case cases[] = {
      // Climb speed on pitch: stops at the lower altitude.
      {1, 1, 250, 0, 10000, PitchCommand::Kind::kSpeed, 250.0, 0.0, 0.0, 10000.0},
      {1, 1, 780, 0, 35000, PitchCommand::Kind::kSpeed, 0.0, 0.78, 0.0, 15000.0},
      // Path or another phase: the guidance's rate; climbing the lower, descending the higher.
      {1, 2, 250, 1200, 10000, PitchCommand::Kind::kRate, 0.0, 0.0, 1200.0, 10000.0},
      {3, 2, 280, -2000, 6000, PitchCommand::Kind::kRate, 0.0, 0.0, -2000.0, 15000.0},
      {3, 2, 280, -2000, 17000, PitchCommand::Kind::kRate, 0.0, 0.0, -2000.0, 17000.0},
      {3, 1, 280, -1500, 0, PitchCommand::Kind::kRate, 0.0, 0.0, -1500.0, 15000.0},
      // Level: holds the FMC's altitude when close to it (the cruise begins
      // short of the cruise altitude), else where it is.
      {2, 3, 280, 0, 8000, PitchCommand::Kind::kRate, 0.0, 0.0, 0.0, 8000.0},
      {2, 2, 280, 0, 8080, PitchCommand::Kind::kRate, 0.0, 0.0, 0.0, 8080.0},
      {2, 2, 280, 0, 7920, PitchCommand::Kind::kRate, 0.0, 0.0, 0.0, 7920.0},
      {2, 2, 280, 0, 8150, PitchCommand::Kind::kRate, 0.0, 0.0, 0.0, 8000.0},
      {3, 2, 280, 0, 6000, PitchCommand::Kind::kRate, 0.0, 0.0, 0.0, 8000.0},
      {2, 2, 280, 0, 0, PitchCommand::Kind::kRate, 0.0, 0.0, 0.0, 8000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fpm * 100000 + c.targetAltitude);
    Guidance(c.phase, c.submode, c.speed, c.fpm, c.targetAltitude);
    const auto cmd = Frame();
    ASSERT_EQ(autoflight().pitchMode, PITCH_MODE_VNAV);
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(cmd->kind, c.kind);
    if (c.kind == PitchCommand::Kind::kSpeed) {
      EXPECT_EQ(cmd->holdMach, c.mach > 0.0);
      EXPECT_DOUBLE_EQ(c.mach > 0.0 ? cmd->mach : cmd->casKt, c.mach > 0.0 ? c.mach : c.casKt);
    } else {
      EXPECT_EQ(cmd->feetPerMinute, c.feetPerMinute);
    }
    EXPECT_EQ(cmd->levelOffFt, c.levelOffFt);
  }
}

// The MCP set below the aircraft (at 11000 ft) while VNAV climbs, as the crew
// sets it for the descent during a step climb: a climb holds where it is,
// neither climbing away from the MCP altitude nor descending; a descent goes
// down to it as before, but never climbs away from it.
TEST_F(PitchAutopilotTest, AClimbWithTheMcpBelowTheAircraftHoldsWhereItIs) {
  struct Case {
    const char* what;
    double mcpFt;
    int32_t phase, submode, speed, fpm, targetAltitude;
    PitchCommand::Kind kind;
    double feetPerMinute, levelOffFt;
  };
  const Case cases[] = {
      {"cruise climb on speed, MCP below", 2000.0, 1, 1, 240, 0, 13000, PitchCommand::Kind::kRate, 0.0, 11000.0},
      {"climb on speed, MCP below", 9000.0, 1, 1, 603, 0, 13000, PitchCommand::Kind::kRate, 0.0, 11000.0},
      {"climb at a rate, MCP below", 2000.0, 1, 2, 250, 1200, 13000, PitchCommand::Kind::kRate, 0.0, 11000.0},
      // At the MCP altitude the climb has captured it: the stop is the aircraft.
      {"climb on speed, at the MCP", 11000.0, 1, 1, 250, 0, 13000, PitchCommand::Kind::kSpeed, 0.0, 11000.0},
      // Below its path the descent's rate (the path's less twice the
      // deviation) may come out above 0: it waits level for the path.
      {"descent asking to climb back to its path", 2000.0, 3, 2, 280, 300, 5000, PitchCommand::Kind::kRate, 0.0,
       11000.0},
      {"descent, MCP below", 2000.0, 3, 2, 280, -1500, 5000, PitchCommand::Kind::kRate, -1500.0, 5000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InAir(11000.0, 10000.0);
    peer_.SetMcpAltitude(c.mcpFt);
    peer_.PressVnav();
    Guidance(c.phase, c.submode, c.speed, c.fpm, c.targetAltitude);
    const auto cmd = Frame();
    ASSERT_EQ(autoflight().pitchMode, PITCH_MODE_VNAV);
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(cmd->kind, c.kind);
    if (c.kind == PitchCommand::Kind::kRate) {
      EXPECT_EQ(cmd->feetPerMinute, c.feetPerMinute);
    }
    ASSERT_TRUE(cmd->levelOffFt.has_value());
    EXPECT_DOUBLE_EQ(*cmd->levelOffFt, c.levelOffFt);
  }
}

TEST_F(PitchAutopilotTest, VnavShowsTheFmcSpeedInTheMcpWindowUnlessOverridden) {
  InAir(8000.0, 7000.0);
  peer_.SetMcpSpeed(210);
  peer_.PressVnav();
  Guidance(1, 1, 250, 0, 10000);
  Frame();
  EXPECT_EQ(autoflight().selectedSpeed, 250);
  EXPECT_EQ(autoflight().speedIsMach, 0);
  Guidance(1, 1, 780, 0, 35000);
  Frame();
  EXPECT_EQ(autoflight().selectedSpeed, 780);
  EXPECT_EQ(autoflight().speedIsMach, 1);
  // The pilot's own speed stays while the override is on.
  autoflight().mcpSpeedOverride = 1;
  peer_.SetMcpSpeed(300);
  Guidance(1, 1, 250, 0, 10000);
  Frame();
  EXPECT_EQ(autoflight().selectedSpeed, 300);
  EXPECT_EQ(autoflight().speedIsMach, 0);
}

TEST_F(PitchAutopilotTest, ANewMcpAltitudeClearsTheTopOfDescentAlert) {
  peer_.SetMcpAltitude(31000.0);
  autoflight().topOfDescentAlert = 1;
  peer_.SetMcpAltitude(31000.0);  // the same altitude again: not a change
  EXPECT_EQ(autoflight().topOfDescentAlert, 1);
  peer_.SetMcpAltitude(12000.0);
  EXPECT_EQ(autoflight().topOfDescentAlert, 0);
  EXPECT_EQ(autoflight().selectedAltitude, 12000.0);
}

TEST_F(PitchAutopilotTest, McpWindowsRefuseValuesOutOfRange) {
  for (double bad : {-10.0, 60000.0, std::nan("")}) EXPECT_FALSE(peer_.SetMcpAltitude(bad));
  for (int32_t bad : {0, 99, 1000}) EXPECT_FALSE(peer_.SetMcpSpeed(bad));
  EXPECT_TRUE(peer_.SetMcpSpeed(820));
  EXPECT_EQ(autoflight().speedIsMach, 1);
}

}  // namespace
