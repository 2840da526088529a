// The simulator stand-in with a real module: loading through Linkage and
// ImportTable, binding to the systems module, timers, frames, clicks, drawing.
#include "common/sim/sim_tokens.h"
#include "host/gfx/recording_canvas.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads a real gauge module into a simulator and checks what comes back through named variables,
// host timers, message boxes and the recorded canvas. The module binds to the systems module while
// it loads, so a test that needs a bound module starts the peer first. Time is moved by the tests
// through Advance and AdvanceToNextFrame, which lets ticks and frames be counted exactly.
const std::filesystem::path kModule = std::filesystem::path(AV_TEST_MODULE_DIR) / "testgauge.so";

// A name nobody registered reads as -1, so a missing variable can't pass for a count or flag of 0.
double Named(sim::Simulator& s, const std::string& name) {
  auto id = s.FindNamedVariable(name);
  return id ? s.NamedVariable(*id) : -1.0;
}

class SimulatorTest : public ::testing::Test {
 protected:
  sim::Simulator sim;
  systems::SystemsPeer peer;
};

TEST_F(SimulatorTest, ModuleBindsRunsItsTimerAndReadsTokens) {
  ASSERT_TRUE(peer.Start());
  std::string error;
  ASSERT_NE(sim.LoadModule(kModule, &error), nullptr) << error;
  EXPECT_EQ(Named(sim, "TestGaugeBound"), 1.0);
  EXPECT_EQ(host::LiveTimerCount(), 1u);

  // Set before the advance because the module looks the token up inside its timer callback. Its
  // period is 100 ms, so 1000 ms gives 10 ticks.
  sim.SetToken(simtoken::kAltitudeFt.id, 12000);
  sim.Advance(1000);
  EXPECT_EQ(Named(sim, "TestGaugeTicks"), 10.0);
  EXPECT_EQ(Named(sim, "TestGaugeAltitude"), 12000.0);
  EXPECT_TRUE(host::MessageBoxes().empty());

  ASSERT_TRUE(sim.UnloadModule("testgauge"));
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_EQ(sim.FindModule("testgauge"), nullptr);
}

TEST_F(SimulatorTest, FailedBindingShowsOneBoxAndLeavesTheModuleIdle) {
  systems::PeerOptions old;
  // The module asks for version 202, so a peer at 201 makes the binding return 0. The load itself
  // still succeeds: the failure shows only in the message box, the quit request and
  // TestGaugeBound.
  old.version = 201;
  ASSERT_TRUE(peer.Start(old));
  ASSERT_NE(sim.LoadModule(kModule), nullptr);
  ASSERT_EQ(host::MessageBoxes().size(), 1u);
  EXPECT_EQ(host::MessageBoxes()[0].text, "TEST: Bad module version.\nReinstall Marovan Didededivod B767-300");
  EXPECT_EQ(host::QuitRequests().size(), 1u);
  EXPECT_EQ(Named(sim, "TestGaugeBound"), 0.0);
  // Long enough for five ticks, had the module not returned from its init before SetTimer.
  sim.Advance(500);
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_NE(Named(sim, "TestGaugeTicks"), 1.0);
  EXPECT_TRUE(sim.UnloadModule("testgauge"));
}

TEST_F(SimulatorTest, FramesDrawOpenGaugesAndCountTheEighteenHertzTick) {
  ASSERT_TRUE(peer.Start());
  ASSERT_NE(sim.LoadModule(kModule), nullptr);
  sim::GaugeInstance* dial = sim.OpenGauge("testgauge", "Dial", "DIAL", "CP");
  ASSERT_NE(dial, nullptr);
  EXPECT_STREQ(dial->header.parameters, "CP");
  ASSERT_EQ(dial->canvases.size(), 1u);
  EXPECT_EQ(dial->canvases[0]->Width(), 200);

  sim.Advance(550);  // frames at 0, 55, ..., 550 ms
  // Both ends count: 550 / 55 = 10 periods, plus the frame at 0.
  EXPECT_EQ(sim.FrameCount(), 11u);
  EXPECT_EQ(sim.Token(simtoken::kTickCount.id), 11.0);
  EXPECT_EQ(dial->framesDrawn, 11u);

  auto* rec = dynamic_cast<gfx::RecordingCanvas*>(dial->canvases[0].get());
  ASSERT_NE(rec, nullptr);
  // The recording holds the last frame only: five timer ticks had run by then.
  EXPECT_NE(rec->FindText("TICKS 5"), nullptr);
  // Four ticks was the text of the frames at 440 and 495 ms; finding it here would mean that old
  // frames stay in the recording.
  EXPECT_EQ(rec->FindText("TICKS 4"), nullptr);
  EXPECT_NE(rec->FindText("BOUND"), nullptr);
}

TEST_F(SimulatorTest, AdvanceToNextFrameDrawsExactlyOneMoreFrame) {
  sim.Advance(100);  // frames at 0 and 55 ms
  ASSERT_EQ(sim.FrameCount(), 2u);
  // The next frame is due at 110 ms, counted from the frame at 55 and not from the present time of
  // 100.
  sim.AdvanceToNextFrame();
  EXPECT_EQ(sim.FrameCount(), 3u);
  EXPECT_EQ(host::NowMs(), 110u);
  sim.AdvanceToNextFrame();  // a frame is due a whole period later
  EXPECT_EQ(sim.FrameCount(), 4u);
  EXPECT_EQ(host::NowMs(), 165u);
}

TEST_F(SimulatorTest, ClickReachesOnlyTheRectangleUnderThePoint) {
  ASSERT_TRUE(peer.Start());
  ASSERT_NE(sim.LoadModule(kModule), nullptr);
  ASSERT_NE(sim.OpenGauge("testgauge", "Dial", "DIAL", ""), nullptr);
  // The child rectangle starts at 0 and is 50 wide and high, so 49 is its last pixel on both axes.
  EXPECT_TRUE(sim.Click("DIAL", 49, 49));
  EXPECT_FALSE(sim.Click("DIAL", 50, 10));   // just outside the 50 x 50 child
  EXPECT_FALSE(sim.Click("DIAL", 10, 10, MOUSE_RIGHTSINGLE));
  EXPECT_FALSE(sim.Click("NOSUCH", 10, 10));
  EXPECT_EQ(Named(sim, "TestGaugeClicks"), 1.0);
}

TEST_F(SimulatorTest, LoadErrorsAreReportedNotFatal) {
  std::string error;
  EXPECT_EQ(sim.LoadModule("/nonexistent/gauge.so", &error), nullptr);
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(peer.Start());
  ASSERT_NE(sim.LoadModule(kModule), nullptr);
  EXPECT_EQ(sim.LoadModule(kModule, &error), nullptr);  // already loaded
  EXPECT_EQ(sim.OpenGauge("testgauge", "NoSuchGauge", "X", "", sim::CanvasKind::kRecording, &error), nullptr);
  // The string may still hold an earlier failure's text, so only the gauge's name proves that this
  // call wrote it.
  EXPECT_NE(error.find("NoSuchGauge"), std::string::npos);
}

TEST_F(SimulatorTest, PanelServicesServeCalculatorAndNamedVariables) {
  PANELS* p = sim.Panels();
  PCSTRINGZ compiled = nullptr;
  UINT32 size = 0;
  ASSERT_TRUE(p->gauge_calculator_code_precompile(&compiled, &size, "(A:IS SLEW ACTIVE, number)"));
  // Starts at a value the calculator is never given, so the 1 below must have been written by the
  // call.
  SINT32 value = -1;
  EXPECT_FALSE(p->execute_calculator_code(compiled, nullptr, &value, nullptr));  // no value yet
  sim.SetCalculatorValue("IS SLEW ACTIVE", 1);
  EXPECT_TRUE(p->execute_calculator_code(compiled, nullptr, &value, nullptr));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(p->gauge_calculator_code_precompile(&compiled, &size, "garbage"));

  ID id = p->register_named_variable("MRVNLightNavSwitch");
  // Lookup of a named variable ignores case.
  EXPECT_EQ(p->check_named_variable("mrvnlightnavswitch"), id);
  EXPECT_EQ(p->check_named_variable("Unknown"), (ID)-1);
  p->set_named_variable_value(id, 1.0);
  EXPECT_EQ(p->get_named_variable_value(id), 1.0);

  p->trigger_key_event(0x100A1, 8000);
  ASSERT_EQ(sim.KeyEvents().size(), 1u);
  EXPECT_EQ(sim.KeyEvents()[0].value, 8000u);
}

}  // namespace
