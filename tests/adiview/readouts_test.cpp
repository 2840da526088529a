// The radio altitude readout in the loaded module, and the brightness it is
// drawn with: its place in each layout, what hides it, the fade of each side.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/display_world.h"

namespace {

using avtest::DisplayWorld;

// The white of a readout shows the brightness its frame was drawn with.
int DrawnBrightnessOf(DisplayWorld& w, const std::string& instance, const std::string& text) {
  const gfx::Primitive* p = w.Text(instance, text);
  if (p == nullptr) return -1;
  for (int k = 0; k <= 32; ++k)
    if (p->colour == gfx::MakeArgb(255 * k / 32, 255 * k / 32, 255 * k / 32)) return k;
  return -2;
}

// The texts anchored at p.
std::vector<const gfx::Primitive*> TextsAt(DisplayWorld& w, const std::string& instance, gfx::Point p) {
  std::vector<const gfx::Primitive*> found;
  for (const gfx::Primitive* t : w.Canvas(instance).Texts())
    if (std::fabs(t->anchor.x - p.x) < 1e-6 && std::fabs(t->anchor.y - p.y) < 1e-6) found.push_back(t);
  return found;
}

class EadiReadoutTest : public ::testing::Test {
 protected:
  DisplayWorld w{"adiview"};
};

TEST_F(EadiReadoutTest, RadioAltitudeAtItsPlaceInEachLayout) {
  w.Autoflight().radioAltitude = 1234;
  struct Case {
    uint32_t optionBits;
    double y;
  } cases[] = {{0x0, 0.08 * 258}, {0x1, 0.92 * 258}, {0x3, 0.92 * 258}};
  w.Open("EADI", "EADI", "CP");
  for (const Case& c : cases) {
    w.Systems().optionBits = c.optionBits;
    w.Draw();
    const gfx::Primitive* ra = w.Text("EADI", "1250");
    ASSERT_NE(ra, nullptr) << "options " << c.optionBits;
    EXPECT_NEAR(ra->anchor.x, 0.95 * 304, 1e-6);
    EXPECT_NEAR(ra->anchor.y, c.y, 1e-6) << "options " << c.optionBits;
    EXPECT_EQ(ra->options.h, gfx::HAlign::kRight);
    EXPECT_EQ(ra->options.v, gfx::VAnchor::kTop);
    EXPECT_NEAR(ra->font.size, 18 * 304 / 280.0, 1e-4);
  }
}

TEST_F(EadiReadoutTest, RadioAltitudeShownOnlyBelowTheRangeAndWhileNotInhibited) {
  w.Open("EADI", "EADI", "CP");
  struct Case {
    double ra;
    int32_t inhibit;
    double onGround;
    const char* shown;  // null: no readout
  } cases[] = {
      {123, 0, 0, " 120"}, {526, 0, 0, " 550"}, {8, 0, 1, "   4"},
      {123, 1, 0, nullptr}, {2600, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    w.Autoflight().radioAltitude = c.ra;
    w.Autoflight().risingRunwayInhibit = c.inhibit;
    w.SetToken(simtoken::kOnGround, c.onGround);
    w.Draw();
    // The readout's place in the classic layout; the rest of the frame has its own texts.
    const auto texts = TextsAt(w, "EADI", {0.95 * 304, 0.08 * 258});
    SCOPED_TRACE(::testing::Message() << "RA " << c.ra << " inhibit " << c.inhibit << " ground " << c.onGround);
    if (c.shown == nullptr) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0]->text, c.shown);
    }
  }
}

TEST_F(EadiReadoutTest, FadesFromFiveToFullInTwentySevenFrames) {
  w.Autoflight().radioAltitude = 100;
  w.Systems().eadiBrightness = 5;
  w.Open("EADI", "EADI", "CP");
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 5);
  w.Systems().eadiBrightness = 32;
  w.Draw(26);
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 31);
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 32);
  w.Systems().eadiBrightness = 30;
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 31) << "one step a frame down too";
}

TEST_F(EadiReadoutTest, GroundSpeedInTheClassicLayoutWhileTheIrsIsValid) {
  w.Autoflight().radioAltitude = 3000;  // no radio altitude readout
  AirDataRecord& air = w.AirData();
  air.trueAirspeed = 250;
  w.Open("EADI", "EADI", "CP");
  struct Case {
    double onGround, groundVelocity;
    uint32_t optionBits;
    double irsHeading;
    const char* shown;  // null: no readout
  } cases[] = {
      {1, 10, 0x0, 90, "GS  6"}, {0, 10, 0x0, 90, "GS250"},
      {0, 10, 0x1, 90, nullptr},   // the tape layout has none
      {0, 10, 0x0, 400, nullptr},  // nor an invalid IRS
  };
  for (const Case& c : cases) {
    w.SetToken(simtoken::kOnGround, c.onGround);
    w.SetToken(simtoken::kGroundVelocity, c.groundVelocity);
    w.Systems().optionBits = c.optionBits;
    w.Irs().irsHeading[0] = c.irsHeading;
    w.Draw();
    SCOPED_TRACE(::testing::Message() << "ground " << c.onGround << " options " << c.optionBits << " irs "
                                      << c.irsHeading);
    const auto texts = TextsAt(w, "EADI", {0.05 * 304, 0.0});
    if (c.shown == nullptr) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.shown);
    EXPECT_NEAR(texts[0]->anchor.x, 0.05 * 304, 1e-6);
    EXPECT_NEAR(texts[0]->anchor.y, 0.0, 1e-6);
  }
}

// The true airspeed was read through the air data pointer unchecked: without
// acsys the frame crashed. Now the ground speed is left out in the air and the
// rest of the frame stands.
TEST_F(EadiReadoutTest, NoAirDataRecordLeavesOutTheGroundSpeedInTheAir) {
  w.Systems().airData = nullptr;
  w.Autoflight().radioAltitude = 123;
  w.SetToken(simtoken::kGroundVelocity, 10);
  w.Open("EADI", "EADI", "CP");
  w.Draw();
  EXPECT_EQ(w.Texts("EADI", "GS  6").size(), 0u);
  EXPECT_NE(w.Text("EADI", " 120"), nullptr);
  w.SetToken(simtoken::kOnGround, 1);
  w.Draw();
  EXPECT_NE(w.Text("EADI", "GS  6"), nullptr) << "on the ground it needs no air data";
}

// A blank display comes back from 5, whatever it was drawn with before.
TEST_F(EadiReadoutTest, BlankFrameRestartsTheFadeFromFive) {
  w.Autoflight().radioAltitude = 100;
  w.Systems().eadiBrightness = 32;
  w.Open("EADI", "EADI", "CP");
  w.Draw(30);
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 32);
  w.Electrical().displayPowerCapt = 1;
  w.Draw();
  w.Electrical().displayPowerCapt = 2;
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 6);
}

// The brightness was one for the module: a dark first officer's display reset
// the captain's to 5 every frame, so it never faded up.
TEST_F(EadiReadoutTest, EachSideFadesOnItsOwn) {
  w.Autoflight().radioAltitude = 100;
  w.Systems().eadiBrightness = 5;
  w.Open("EADI", "EADI_CP", "CP");
  w.Open("EADI", "EADI_FO", "FO");
  w.Electrical().displayPowerFo = 1;
  w.Systems().eadiBrightness = 32;
  w.Draw(27);
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI_CP", " 100"), 32);
  w.Electrical().displayPowerFo = 2;
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI_FO", " 100"), 6);
}

}  // namespace

#include <dlfcn.h>

#include "common/sim/sim_tokens.h"
#include "tests/support/test_paths.h"

namespace {

// The module's state lived on after its end: a module unloaded while its image
// stays mapped started again with the last run's binding, fade and renderer
// state. Module end now leaves a fresh module behind.
TEST(EadiModuleEndTest, StartInTheSameImageFindsAFreshModule) {
  avtest::DisplayWorld w("adiview");
  const std::string path = (avtest::ModuleDir() / "adiview.so").string();
  void* keep = dlopen(path.c_str(), RTLD_NOW);  // the image stays mapped across the unload
  ASSERT_NE(keep, nullptr);
  w.Autoflight().radioAltitude = 100;
  w.Open("EADI", "EADI", "CP");
  w.Draw(30);
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 32);
  w.Sim().CloseGauge("EADI");
  ASSERT_TRUE(w.Sim().UnloadModule("adiview"));
  std::string error;
  ASSERT_NE(w.Sim().LoadModule(avtest::ModuleDir() / "adiview.so", &error), nullptr) << error;
  w.Open("EADI", "EADI", "CP");
  w.Draw();
  EXPECT_EQ(DrawnBrightnessOf(w, "EADI", " 100"), 6) << "a fresh module fades up from 5";
  dlclose(keep);
}

}  // namespace
