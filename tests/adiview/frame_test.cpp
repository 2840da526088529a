// The EADI's frame in the loaded module: install, connect, panels, blanking and
// the records it may do without, read back from the drawn frames and the
// shared records.
#include <gtest/gtest.h>

#include "common/sim/sim_tokens.h"
#include "host/gfx/cairo_canvas.h"
#include "host/gfx/recording_canvas.h"
#include "host/win/host.h"
#include "tests/support/display_world.h"

namespace {

using avtest::DisplayWorld;
using gfx::PrimitiveKind;

bool OnlyBlack(DisplayWorld& w, const std::string& instance) {
  const auto& prims = w.Canvas(instance).Primitives();
  return prims.size() == 1 && prims[0].kind == PrimitiveKind::kClear && prims[0].colour == gfx::MakeArgb(0, 0, 0);
}

// The frame began by clearing everything to black (a blank display or no attitude).
bool StartsBlack(DisplayWorld& w, const std::string& instance) {
  const auto& prims = w.Canvas(instance).Primitives();
  return !prims.empty() && prims[0].kind == PrimitiveKind::kClear && prims[0].colour == gfx::MakeArgb(0, 0, 0);
}

// Pixels of a laid-out picture that no bitmap covers (not fully opaque).
int BarePixels(gfx::CairoCanvas& picture) {
  int bare = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (gfx::AlphaOf(picture.Pixel(x, y)) != 255) ++bare;
  return bare;
}

class EadiFrameTest : public ::testing::Test {
 protected:
  DisplayWorld w{"adiview"};
};

TEST_F(EadiFrameTest, GaugeHasTheDisplayElementAtItsBitmapSize) {
  sim::GaugeInstance* g = w.Open("EADI", "EADI", "CP");
  ASSERT_NE(g, nullptr);
  ASSERT_FALSE(g->elements.empty());
  EXPECT_EQ(g->elements[0].width, 304);
  EXPECT_EQ(g->elements[0].height, 258);
}

// The slider is a child of the display element: the simulator places it, gives
// it a surface and asks its value callback, which returns token 69 unchanged.
// Before it, the strip it runs in covers the panel below the display.
TEST_F(EadiFrameTest, SliderChildServedWithItsSourceValue) {
  sim::GaugeInstance* g = w.Open("EADI", "EADI", "CP");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->elements.size(), 3u);
  struct Child {
    size_t index;
    ELEMENT_TYPE_ENUM type;
    int x, y, width, height;
  } children[] = {{1, ELEMENT_TYPE_STATIC_IMAGE, 0, 258, 304, 38}, {2, ELEMENT_TYPE_SLIDER, 148, 281, 15, 15}};
  for (const Child& c : children) {
    const ELEMENT_HEADER& e = g->elements[c.index];
    EXPECT_EQ(e.element_type, c.type) << "element " << c.index;
    EXPECT_EQ(e.x, c.x) << "element " << c.index;
    EXPECT_EQ(e.y, c.y) << "element " << c.index;
    EXPECT_EQ(e.width, c.width) << "element " << c.index;
    EXPECT_EQ(e.height, c.height) << "element " << c.index;
  }
  const ELEMENT_HEADER& slider = g->elements[2];
  EXPECT_EQ(slider.image_flags, 3u);
  EXPECT_NE(slider.canvas, nullptr);
  for (double v : {0.75, -3.0, 12345.5}) {
    w.SetToken(simtoken::kEadiSliderSource, v);
    w.Draw();
    EXPECT_EQ(g->elementValues[2], v);
  }
  EXPECT_EQ(g->elementValues[0], 0.0) << "the display element has no value";
}

// The module carries a bitmap for each of its image elements: the gauge's
// picture, as the panel lays it out, is opaque everywhere (the display, the strip
// below it) and shows the slider's knob over its groove.
TEST_F(EadiFrameTest, PictureIsOpaqueWithTheSliderKnobShown) {
  sim::GaugeInstance* g = w.Open("EADI", "EADI", "CP", 0, 0, sim::CanvasKind::kCairo);
  ASSERT_NE(g, nullptr);
  w.Draw(27);
  for (size_t i = 0; i < g->elements.size(); ++i) {
    EXPECT_NE(w.Sim().Bitmap("adiview", g->elements[i].resource_id), nullptr) << "element " << i;
    EXPECT_EQ(g->elements[i].image_flags & IMAGE_HIDDEN, 0u) << "element " << i;
  }
  const auto [width, height] = sim::Simulator::GaugePictureSize(*g);
  ASSERT_EQ(width, 304);
  ASSERT_EQ(height, 296);
  gfx::CairoCanvas picture(width, height);
  w.Sim().DrawGaugePicture(*g, picture);
  EXPECT_EQ(BarePixels(picture), 0) << "pixels not covered by any bitmap";
  // The knob's centre (155, 288) against the strip left of it, on the groove's line.
  EXPECT_NE(picture.Pixel(155, 288), picture.Pixel(100, 288));
  EXPECT_NE(picture.Pixel(155, 288), picture.Pixel(155, 270));
}

// Opened at another size, the gauge scales every element with the display: the
// strip and its knob stay below the display, in proportion, and the picture
// laid out from the bitmaps is opaque everywhere.
TEST_F(EadiFrameTest, ResizedGaugeKeepsTheStripAndKnobBelowTheDisplay) {
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    const std::string name = "EADI" + std::to_string(k);
    sim::GaugeInstance* g = w.Open("EADI", name, "CP", 304 * k, 258 * k, sim::CanvasKind::kCairo);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->elements.size(), 3u);
    w.Draw();
    struct Place {
      int x, y, width, height;
    } places[] = {{0, 0, 304, 258}, {0, 258, 304, 38}, {148, 281, 15, 15}};
    for (size_t i = 0; i < 3; ++i) {
      const ELEMENT_HEADER& e = g->elements[i];
      EXPECT_EQ(e.x, places[i].x * k) << "element " << i;
      EXPECT_EQ(e.y, places[i].y * k) << "element " << i;
      EXPECT_EQ(e.width, places[i].width * k) << "element " << i;
      EXPECT_EQ(e.height, places[i].height * k) << "element " << i;
    }
    const auto [width, height] = sim::Simulator::GaugePictureSize(*g);
    ASSERT_EQ(width, 304 * k);
    ASSERT_EQ(height, 296 * k);
    // The panel's layout as recorded: each bitmap fills its element's place, and
    // nothing but the display's own pictures covers the display.
    gfx::RecordingCanvas layout(width, height);
    w.Sim().DrawGaugePicture(*g, layout);
    const auto images = layout.Images();
    // Each element's bitmap, then its surface.
    ASSERT_EQ(images.size(), 6u);
    for (size_t i = 0; i < images.size(); ++i) {
      const Place& p = places[i / 2];
      EXPECT_EQ(images[i]->rect, (gfx::Rect{p.x * k * 1.0, p.y * k * 1.0, p.width * k * 1.0, p.height * k * 1.0}))
          << images[i]->text;
    }
    gfx::CairoCanvas picture(width, height);
    w.Sim().DrawGaugePicture(*g, picture);
    EXPECT_EQ(BarePixels(picture), 0) << "pixels not covered by any bitmap";
    w.Sim().CloseGauge(name);
  }
}

// Install came before the connect that copies the block: a first instance
// has no record to clamp. Later instances clamp the setting into 0..32.
TEST_F(EadiFrameTest, InstallClampsTheSettingOnceBound) {
  w.Systems().eadiBrightness = 40;
  w.Open("EADI", "EADI", "CP");
  EXPECT_EQ(w.Systems().eadiBrightness, 40) << "no record was bound at the first install";

  struct Case {
    int32_t setting, clamped;
  } cases[] = {{-3, 5}, {40, 32}, {17, 17}, {0, 0}, {32, 32}};
  for (const Case& c : cases) {
    w.Systems().eadiBrightness = c.setting;
    w.Open("EADI", "EADI_FO", "FO");
    EXPECT_EQ(w.Systems().eadiBrightness, c.clamped) << "setting " << c.setting;
    w.Sim().CloseGauge("EADI_FO");
  }
}

TEST_F(EadiFrameTest, ConnectClearsThePublishedAdvisoryTarget) {
  // No advisory published: the connect writes nothing and the frame still draws.
  w.Systems().tcasAdvisory = nullptr;
  w.Electrical().displayPowerCapt = 1;
  w.Open("EADI", "EADI", "CP");
  w.Draw();
  EXPECT_TRUE(OnlyBlack(w, "EADI"));

  TcasAdvisory advisory{};
  advisory.targetVerticalSpeed = 1500.0f;
  advisory.verticalSpeedLow = -500.0f;
  w.Systems().tcasAdvisory = &advisory;
  w.Open("EADI", "EADI_FO", "FO");
  EXPECT_EQ(advisory.targetVerticalSpeed, 10000.0f);
  EXPECT_EQ(advisory.verticalSpeedLow, -500.0f) << "only the target is written";
  w.Sim().CloseGauge("EADI_FO");
  w.Sim().CloseGauge("EADI");
  w.Systems().tcasAdvisory = nullptr;
}

// The option bits pick the layout and the flight director's style.
TEST_F(EadiFrameTest, OptionBitsPickLayoutAndFlightDirectorStyle) {
  w.Open("EADI", "EADI", "CP");
  auto blackFigures = [&](size_t points) {
    size_t n = 0;
    for (const gfx::Primitive& p : w.Canvas("EADI").Primitives())
      if (p.kind == PrimitiveKind::kPolygon && p.mode == gfx::PaintMode::kFillStroke && p.points.size() == points) ++n;
    return n;
  };
  w.Systems().optionBits = 0x3;
  w.Draw();
  EXPECT_NE(w.Text("EADI", "GS"), nullptr) << "the tape's ground speed block";
  EXPECT_EQ(w.Text("EADI", "S"), nullptr) << "no fast/slow scale";
  EXPECT_EQ(blackFigures(6), 2u) << "split cue: two wings";
  EXPECT_EQ(blackFigures(4), 1u) << "and the centre square";
  w.Systems().optionBits = 0x0;
  w.Draw();
  EXPECT_EQ(w.Text("EADI", "GS"), nullptr);
  EXPECT_NE(w.Text("EADI", "S"), nullptr);
  EXPECT_EQ(blackFigures(6), 1u) << "single cue: the delta";
  EXPECT_EQ(blackFigures(4), 0u);
}

TEST_F(EadiFrameTest, UnpoweredOrFailedSideIsBlack) {
  w.Open("EADI", "EADI", "CP");
  w.Open("EADI", "EADI_FO", "FO");
  w.Draw();
  EXPECT_TRUE(w.DrewAnything("EADI"));
  EXPECT_FALSE(OnlyBlack(w, "EADI"));
  EXPECT_FALSE(OnlyBlack(w, "EADI_FO"));

  // Each side has its own power and its own failure byte (0 captain, 2 first officer).
  struct Case {
    int32_t powerCapt, powerFo;
    uint8_t failCapt, failFo;
    bool blackCapt, blackFo;
  } cases[] = {
      {1, 2, 0, 0, true, false}, {2, 1, 0, 0, false, true}, {2, 2, 1, 0, true, false},
      {2, 2, 0, 1, false, true}, {2, 2, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    w.Electrical().displayPowerCapt = c.powerCapt;
    w.Electrical().displayPowerFo = c.powerFo;
    w.Systems().displayFailFlags[0] = c.failCapt;
    w.Systems().displayFailFlags[2] = c.failFo;
    // The EHSI's bytes do not blank the EADI.
    w.Systems().displayFailFlags[1] = w.Systems().displayFailFlags[3] = 1;
    w.Draw();
    SCOPED_TRACE(::testing::Message() << "power " << c.powerCapt << "/" << c.powerFo << " fail " << int(c.failCapt)
                                      << "/" << int(c.failFo));
    EXPECT_EQ(OnlyBlack(w, "EADI"), c.blackCapt);
    EXPECT_EQ(OnlyBlack(w, "EADI_FO"), c.blackFo);
  }
}

// Without a valid IRS the attitude area is black, except while a heading is
// being entered (mode 2), when the sphere still stands.
TEST_F(EadiFrameTest, InvalidIrsBlacksTheAttitudeUnlessAHeadingIsEntered) {
  w.Open("EADI", "EADI", "CP");
  struct Case {
    double heading;
    int32_t mode;
    bool black;
  } cases[] = {
      {90.0, IRS_MODE_NAV, false},
      {400.0, IRS_MODE_NAV, true},
      {400.0, IRS_MODE_ALIGN, true},
      {400.0, IRS_MODE_HEADING_ENTRY, false},
  };
  for (const Case& c : cases) {
    w.Irs().irsHeading[0] = c.heading;
    w.Irs().irsMode[0] = c.mode;
    w.Draw();
    EXPECT_EQ(StartsBlack(w, "EADI"), c.black) << "heading " << c.heading << " mode " << c.mode;
    EXPECT_NE(w.Text("EADI", "   0"), nullptr) << "the readouts stay";
  }
}

TEST_F(EadiFrameTest, VirtualCockpitDrawsOnlyWhileNoPanelIsOpen) {
  w.Electrical().displayPowerCapt = 1;  // a drawn frame is a black one
  w.Open("EADI", "EADI_VC", "CPVC");
  w.Open("EADI", "EADI_CP", "CP");
  w.Draw();
  EXPECT_FALSE(w.DrewAnything("EADI_VC"));
  EXPECT_TRUE(OnlyBlack(w, "EADI_CP"));
  w.Sim().CloseGauge("EADI_CP");
  w.Draw();
  EXPECT_TRUE(OnlyBlack(w, "EADI_VC"));
}

// The side's records were read before the test for a bound block: a missing
// electrical, IRS or autoflight record crashed the frame. Each now has its
// fallback: no electrical record is an unpowered, black display; no IRS
// record an invalid IRS (black attitude); no autoflight record, no readouts
// from it.
TEST_F(EadiFrameTest, MissingSideRecordsFallBackInsteadOfEndingTheFrame) {
  struct Case {
    SystemsSlot slot;
    bool black, radioAltitude;
  } cases[] = {{SLOT_ELECTRICAL, true, false}, {SLOT_IRS, true, true}, {SLOT_AUTOFLIGHT, false, false}};
  for (const Case& c : cases) {
    void* kept = w.Block().slot[c.slot];
    w.Block().slot[c.slot] = nullptr;
    w.Open("EADI", "EADI", "CP");
    w.Block().slot[c.slot] = kept;
    w.Draw();
    EXPECT_EQ(StartsBlack(w, "EADI"), c.black) << "slot " << c.slot;
    EXPECT_EQ(w.Text("EADI", "   0") != nullptr, c.radioAltitude) << "slot " << c.slot;
    w.Sim().CloseGauge("EADI");
  }
}

TEST_F(EadiFrameTest, NothingDrawnWithoutTheFmcPointers) {
  w.Electrical().displayPowerCapt = 1;
  w.WithdrawFmc();
  void* kept = w.Block().slot[SLOT_FMC_POINTERS];
  w.Block().slot[SLOT_FMC_POINTERS] = nullptr;
  w.Open("EADI", "EADI", "CP");
  w.Block().slot[SLOT_FMC_POINTERS] = kept;
  w.Draw(2);
  EXPECT_FALSE(w.DrewAnything("EADI"));
  w.PublishFmc();
}

TEST(EadiBindingTest, FailedBindingDrawsNothing) {
  avtest::DisplayWorldOptions options;
  options.peer.registerModule = false;
  DisplayWorld w("adiview", options);
  w.Open("EADI", "EADI", "CP");
  w.Draw(2);
  EXPECT_FALSE(w.DrewAnything("EADI"));
  EXPECT_EQ(host::MessageBoxes().size(), 1u);
}

}  // namespace
