// What the displays need of the simulator stand-in: a gauge opened at another
// element size, a picture that keeps the primitives of the frames it paints,
// and scenario expectations on a text's colour and place, and on its absence.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/recorded_cairo_canvas.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "simhost/systems_commands.h"
#include "tests/support/temp_folder.h"

namespace {

class DisplayHostTest : public ::testing::Test {
 protected:
  DisplayHostTest() : runner(Context()) { sim::AddSystemsCommands(runner, peer); }
  sim::ScenarioContext Context() {
    sim::ScenarioContext c;
    c.sim = &simulator;
    c.moduleDir = AV_TEST_MODULE_DIR;
    c.outDir = out.Path();
    c.out = &log;
    return c;
  }
  avtest::TempFolder out{"display-host"};
  sim::Simulator simulator;
  systems::SystemsPeer peer;
  std::ostringstream log;
  sim::ScenarioRunner runner;
};

// A gauge opened for pictures kept no primitives, so a scenario could not both
// check a frame and write it.
TEST_F(DisplayHostTest, PictureGaugeAlsoRecordsTheFramesItPaints) {
  ASSERT_TRUE(runner.RunText(
      "load testgauge\n"
      "open testgauge Dial as DIAL png\n"
      "advance 100ms\n"
      "expect text DIAL \"BOUND\" colour 0xFF00FFFF at 100 70\n"
      "snapshot DIAL dial.png\n"))
      << log.str();
  EXPECT_TRUE(std::filesystem::exists(out.Path() / "dial.png"));
  sim::GaugeInstance* dial = simulator.FindGauge("DIAL");
  ASSERT_NE(dial, nullptr);
  auto* picture = dynamic_cast<gfx::CairoCanvas*>(dial->canvases[0].get());
  ASSERT_NE(picture, nullptr);
  // The same frame in pixels and in primitives: the cyan text's pixels are lit.
  const gfx::RecordingCanvas* recording = gfx::RecordingOf(picture);
  ASSERT_NE(recording, nullptr);
  const gfx::Primitive* bound = recording->FindText("BOUND");
  ASSERT_NE(bound, nullptr);
  bool lit = false;
  for (int x = 100; x < 150; ++x)
    for (int y = 70; y < 86; ++y) lit = lit || gfx::GreenOf(picture->Pixel(x, y)) > 128;
  EXPECT_TRUE(lit);
  // Each frame records afresh.
  const size_t before = recording->Primitives().size();
  simulator.DrawFrame();
  EXPECT_EQ(recording->Primitives().size(), before);
}

TEST_F(DisplayHostTest, TextExpectationsByColourPlaceAndAbsence) {
  ASSERT_TRUE(runner.RunText("load testgauge\nopen testgauge Dial as DIAL\nadvance 100ms\n")) << log.str();
  struct Case {
    const char* line;
    bool passes;
  } cases[] = {
      {"expect text DIAL \"BOUND\"", true},
      {"expect text DIAL \"BOUND\" colour 0xFF00FFFF", true},
      {"expect text DIAL \"BOUND\" colour 0xFFFFFFFF", false},
      {"expect text DIAL \"BOUND\" at 100 70", true},
      {"expect text DIAL \"BOUND\" at 104 70", false},
      {"expect text DIAL \"BOUND\" at 104 70 within 5", true},
      {"expect no-text DIAL \"BOUND\"", false},
      {"expect no-text DIAL \"UNBOUND\"", true},
      {"expect no-text DIAL \"BOUND\" colour 0xFFFFFFFF", true},
      {"expect no-text DIAL \"BOUND\" at 10 10", true},
  };
  for (const Case& c : cases) {
    const int failedBefore = runner.ExpectationsFailed();
    EXPECT_EQ(runner.RunText(c.line), c.passes) << c.line << "\n" << log.str();
    EXPECT_EQ(runner.ExpectationsFailed() - failedBefore, c.passes ? 0 : 1) << c.line;
  }
  EXPECT_FALSE(runner.RunText("expect text DIAL \"BOUND\" colour red")) << "a bad colour is a usage error";
  EXPECT_EQ(runner.CommandErrors(), 1);
}

TEST_F(DisplayHostTest, GaugeOpensAtAnotherElementSize) {
  ASSERT_TRUE(runner.RunText("load testgauge\nopen testgauge Dial as WIDE size 400 150\nadvance 100ms\n")) << log.str();
  sim::GaugeInstance* wide = simulator.FindGauge("WIDE");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->elements[0].width, 400);
  EXPECT_EQ(wide->elements[0].height, 150);
  EXPECT_EQ(wide->canvases[0]->Width(), 400);
  EXPECT_EQ(wide->canvases[0]->Height(), 150);
  std::string error;
  EXPECT_EQ(simulator.OpenGaugeSized("testgauge", "Dial", "NONE", "", 0, 150, sim::CanvasKind::kRecording, &error),
            nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(runner.RunText("open testgauge Dial as BAD size 12.5 40")) << "a size in whole pixels";
}

}  // namespace
