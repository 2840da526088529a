// The picture of a gauge as the panel shows it: a module's bitmaps drawn for its
// image elements in list order, hidden ones left out, a switched bitmap followed,
// and what the gauge paints on an element's surface laid over its bitmap.
#include "host/gfx/cairo_canvas.h"
#include "host/gfx/image.h"
#include "host/gfx/recording_canvas.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kPictureModule = std::filesystem::path(AV_TEST_MODULE_DIR) / "testgauge.so";

constexpr gfx::Argb kGrey = gfx::MakeArgb(128, 128, 128);
constexpr gfx::Argb kRed = gfx::MakeArgb(255, 0, 0);
// The unlit selector's colour; the lamp element itself is left out when unlit, so the grey panel
// shows there.
constexpr gfx::Argb kDarkRed = gfx::MakeArgb(64, 0, 0);
constexpr gfx::Argb kWhite = gfx::MakeArgb(255, 255, 255);

// One bitmap as the recording canvas noted it: its name and its anchor point. The defaulted
// comparison is exact, doubles included, so the expected places have to be whole pixels as drawn,
// not near ones.
struct Drawn {
  std::string name;
  double x, y;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// Lets gtest print a mismatch as name@x,y instead of raw bytes. It is found through its argument's
// namespace, so it has to stay beside Drawn.
std::ostream& operator<<(std::ostream& os, const Drawn& d) { return os << d.name << "@" << d.x << "," << d.y; }

class GaugePictureTest : public ::testing::Test {
 protected:
  // The peer starts before the module loads, because a module binds the peer's records at its
  // start. A fatal failure here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(peer.Start());
    std::string error;
    ASSERT_NE(sim.LoadModule(kPictureModule, &error), nullptr) << error;
  }
  // gtest's ASSERT macros need a function returning void, so this one only records the failure and
  // may return null; callers check the pointer before they use it.
  sim::GaugeInstance* OpenLamp(sim::CanvasKind kind) {
    std::string error;
    sim::GaugeInstance* g = sim.OpenGauge("testgauge", "Lamp", "LAMP", "", kind, &error);
    EXPECT_NE(g, nullptr) << error;
    return g;
  }
  // Setting the variable is not enough: the frame that follows lets the gauge act on the new value
  // before a picture is taken.
  void SetLit(bool lit) {
    sim.SetNamedVariable(sim.RegisterNamedVariable("TestLampLit"), lit ? 1.0 : 0.0);
    sim.AdvanceToNextFrame();
  }
  // Draws the gauge with its corner at x, y on a recording canvas and keeps only the image
  // primitives, in the order they were drawn. Comparing the whole list therefore checks order,
  // places and left-out elements at once.
  std::vector<Drawn> Recorded(const sim::GaugeInstance& g, int x = 0, int y = 0) {
    gfx::RecordingCanvas picture(64, 64);
    sim.DrawGaugePicture(g, picture, x, y);
    std::vector<Drawn> out;
    for (const gfx::Primitive* p : picture.Images()) out.push_back({p->text, p->anchor.x, p->anchor.y});
    return out;
  }
  sim::Simulator sim;
  systems::SystemsPeer peer;
};

// The id appears in the bitmap's name as four hex digits, 0x10 as 0x0010. An unknown id and an
// unknown module both give null.
TEST_F(GaugePictureTest, ModuleBitmapsAreDecodedAtLoad) {
  const gfx::Image* panel = sim.Bitmap("testgauge", 0x10);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Width(), 16);
  EXPECT_EQ(panel->Name(), "testgauge:0x0010");
  EXPECT_EQ(panel->Pixel(5, 5), kGrey);
  EXPECT_EQ(sim.Bitmap("testgauge", 0x99), nullptr);
  EXPECT_EQ(sim.Bitmap("nomodule", 0x10), nullptr);
}

TEST_F(GaugePictureTest, ShownElementsAreDrawnInListOrderAndFollowTheGaugesState) {
  sim::GaugeInstance* lamp = OpenLamp(sim::CanvasKind::kRecording);
  ASSERT_NE(lamp, nullptr);
  // Lit, the lamp's 0x0011 appears at 4,4 between the other two, and the selector at 0,16 switches
  // from 0x0012 to 0x0011. The third case repeats the first to show that going dark undoes both
  // changes.
  const struct {
    bool lit;
    std::vector<Drawn> images;
  } cases[] = {
      {false, {{"testgauge:0x0010", 0, 0}, {"testgauge:0x0012", 0, 16}}},
      {true, {{"testgauge:0x0010", 0, 0}, {"testgauge:0x0011", 4, 4}, {"testgauge:0x0011", 0, 16}}},
      {false, {{"testgauge:0x0010", 0, 0}, {"testgauge:0x0012", 0, 16}}},
  };
  for (const auto& c : cases) {
    SetLit(c.lit);
    EXPECT_EQ(Recorded(*lamp), c.images) << "lit " << c.lit;
  }
  // The picture moves as a whole with the gauge's place on the panel.
  EXPECT_EQ(Recorded(*lamp, 30, 7), (std::vector<Drawn>{{"testgauge:0x0010", 30, 7}, {"testgauge:0x0012", 30, 23}}));
  // The panel bitmap takes rows 0 to 15 and the selector starts at row 16, so a height of 24
  // leaves it 8 rows.
  EXPECT_EQ(sim::Simulator::GaugePictureSize(*lamp), (std::pair<int, int>{16, 24}));
}

TEST_F(GaugePictureTest, ElementsWithoutBitmapsAddNothing) {
  sim::GaugeInstance* dial = sim.OpenGauge("testgauge", "Dial", "DIAL", "");
  ASSERT_NE(dial, nullptr);
  sim.AdvanceToNextFrame();
  EXPECT_TRUE(Recorded(*dial).empty());
}

// Pixels: the bitmaps, and the white corner the gauge paints on the panel's surface.
TEST_F(GaugePictureTest, PixelsShowTheBitmapsWithThePaintedSurfaceOverThem) {
  sim::GaugeInstance* lamp = OpenLamp(sim::CanvasKind::kCairo);
  ASSERT_NE(lamp, nullptr);
  // The lamp covers 7,7 and the selector 3,20, so these two pixels change with the state. The
  // corner at 1,1 and the panel at 14,14 are the same in both.
  const struct {
    bool lit;
    gfx::Argb lampPixel, selectorPixel;
  } cases[] = {{false, kGrey, kDarkRed}, {true, kRed, kRed}};
  for (const auto& c : cases) {
    SetLit(c.lit);
    // A new canvas for each case, the size of the gauge's picture, so no pixel of the case before
    // can pass for one of this one.
    gfx::CairoCanvas picture(16, 24);
    sim.DrawGaugePicture(*lamp, picture);
    EXPECT_EQ(picture.Pixel(1, 1), kWhite) << c.lit;
    EXPECT_EQ(picture.Pixel(14, 14), kGrey) << c.lit;
    EXPECT_EQ(picture.Pixel(7, 7), c.lampPixel) << c.lit;
    EXPECT_EQ(picture.Pixel(3, 20), c.selectorPixel) << c.lit;
  }
}

// The sizes must match exactly, as the bitmap is not scaled to its element. A refused gauge also
// leaves nothing behind to be found by its name.
TEST_F(GaugePictureTest, BitmapOfAnotherSizeThanItsElementRefusesTheGauge) {
  std::string error;
  EXPECT_EQ(sim.OpenGauge("testgauge", "Misfit", "MISFIT", "", sim::CanvasKind::kRecording, &error), nullptr);
  EXPECT_EQ(error, "gauge Misfit: bitmap testgauge:0x0010 is 16 x 16, its element 10 x 10");
  EXPECT_EQ(sim.FindGauge("MISFIT"), nullptr);
}

TEST_F(GaugePictureTest, PanelPngLaysGaugesOutAndRefusesWhatItCannotDraw) {
  ASSERT_NE(OpenLamp(sim::CanvasKind::kCairo), nullptr);
  ASSERT_NE(sim.OpenGauge("testgauge", "Dial", "DIAL", ""), nullptr);
  SetLit(true);
  const avtest::TempFolder out("gauge_picture");
  const std::filesystem::path file = out / "panel.png";
  std::string error;
  // The same gauge may be placed twice. The panel grows to hold the farthest edges: 20 + 16 = 36
  // wide and 10 + 24 = 34 high. The second lamp's red pixel is then at 20 + 7, 10 + 7.
  ASSERT_TRUE(sim.WritePanelPng({{"LAMP", 0, 0}, {"LAMP", 20, 10}}, file, &error)) << error;
  const std::string bytes = avtest::ReadFileBytes(file);
  std::optional<gfx::Image> png = gfx::DecodePng(avtest::AsBytes(bytes), "panel", &error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->Width(), 36);
  EXPECT_EQ(png->Height(), 34);
  EXPECT_EQ(png->Pixel(7, 7), kRed);
  EXPECT_EQ(png->Pixel(27, 17), kRed);
  // Column 30 is right of the first lamp and row 2 above the second, so the pixel stays fully
  // transparent.
  EXPECT_EQ(png->Pixel(30, 2), 0u);  // no gauge there
  // The good picture has to go first, or the checks below that a refusal writes no file would find
  // this one.
  std::filesystem::remove(file);

  // In the last case the corner itself is inside the limit, but 8190 + 16 = 8206 is past 8192: the
  // gauge's far edge counts.
  const struct {
    std::vector<sim::PanelPlacement> placements;
    const char* error;
  } refusals[] = {
      {{}, "no gauge to draw"},
      {{{"NONE", 0, 0}}, "no open gauge NONE"},
      {{{"DIAL", 0, 0}}, "gauge DIAL has no pixels (open it with 'png')"},
      {{{"LAMP", 8190, 0}}, "gauge LAMP lies outside a panel of 8192 pixels"},
  };
  for (const auto& r : refusals) {
    EXPECT_FALSE(sim.WritePanelPng(r.placements, file, &error));
    EXPECT_EQ(error, r.error);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(GaugePictureTest, SnapshotPanelCommandTakesGaugePlaces) {
  std::ostringstream log;
  sim::ScenarioContext ctx;
  ctx.sim = &sim;
  ctx.moduleDir = AV_TEST_MODULE_DIR;
  const avtest::TempFolder out("gauge_picture_scenario");
  ctx.outDir = out;
  ctx.out = &log;
  sim::ScenarioRunner runner(ctx);
  // The fixture has already loaded testgauge, so the script can open the gauge at once. The word
  // png gives it pixels, and a name without a place is accepted too.
  EXPECT_TRUE(runner.RunText("open testgauge Lamp as LAMP png\nsnapshot-panel two.png LAMP LAMP@20,10\n")) << log.str();
  EXPECT_TRUE(std::filesystem::exists(ctx.outDir / "two.png"));
  // Refused in turn: a place without y, a negative one, one without a gauge name, a fractional
  // one, and a command that names no gauge.
  for (const char* bad : {"snapshot-panel x.png LAMP@20", "snapshot-panel x.png LAMP@-1,0", "snapshot-panel x.png @1,2",
                          "snapshot-panel x.png LAMP@1.5,2", "snapshot-panel x.png"}) {
    EXPECT_FALSE(runner.RunLine(bad)) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(ctx.outDir / "x.png"));
}

}  // namespace
