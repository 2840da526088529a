// Install clamp, fade and blanking of the display's brightness.
#include <gtest/gtest.h>

#include <memory>

#include "eicasview/frame/eicas_brightness.h"

namespace {

// Drives the brightness functions directly, without loading the display. Each test gets fresh
// records with the captain's display power on, sets the knob or a fault, then clamps or steps the
// shared state and reads the result back. The state carries over from step to step, so the number
// of StepBrightness calls decides the level expected.
struct BrightnessFixture : testing::Test {
  std::unique_ptr<SystemsRecord> systems = std::make_unique<SystemsRecord>();
  std::unique_ptr<ElectricalRecord> electrical = std::make_unique<ElectricalRecord>();
  EicasBrightness state;
  void SetUp() override { electrical->displayPowerCapt = EICAS_DISPLAY_POWERED; }
};

// A knob above 32 is cut to 32, but one below zero becomes the start level 5, not 0. The result is
// written back to the record as well as to both state fields.
TEST_F(BrightnessFixture, InstallClampsKnob) {
  struct Case { int32_t knob; int32_t result; };
  const Case cases[] = {{-3, 5}, {40, 32}, {0, 0}, {17, 17}, {32, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    systems->eicasBrightness = c.knob;
    ClampBrightnessAtInstall(systems.get(), state);
    EXPECT_EQ(systems->eicasBrightness, c.result);
    EXPECT_EQ(state.drawnBrightness, c.result);
    EXPECT_EQ(state.paintBrightness, c.result);
  }
}

// Install before the first connect has no record to clamp: no null access, start kept.
TEST_F(BrightnessFixture, InstallWithoutRecordKeepsStart) {
  ClampBrightnessAtInstall(nullptr, state);
  EXPECT_EQ(state.drawnBrightness, DISPLAY_START_BRIGHTNESS);
  EXPECT_EQ(state.paintBrightness, DISPLAY_START_BRIGHTNESS);
}

TEST_F(BrightnessFixture, FadesFromFiveToFullInTwentySevenFrames) {
  // Each frame moves one level towards the knob, so 27 frames lead from 5 to 32.
  systems->eicasBrightness = 32;
  for (int frame = 1; frame <= 27; ++frame) {
    ASSERT_TRUE(StepBrightness(state, *systems, electrical.get()));
    EXPECT_EQ(state.drawnBrightness, 5 + frame);
    EXPECT_EQ(state.paintBrightness, state.drawnBrightness);
  }
  // Once the target is reached, a further step holds the level.
  EXPECT_TRUE(StepBrightness(state, *systems, electrical.get()));
  EXPECT_EQ(state.drawnBrightness, 32);
}

TEST_F(BrightnessFixture, FadeTargetStaysInRange) {
  // No install clamp runs here, so the step itself must bound the target. 40 frames are more than
  // either way needs.
  systems->eicasBrightness = 40;  // written after install
  for (int frame = 0; frame < 40; ++frame) StepBrightness(state, *systems, electrical.get());
  EXPECT_EQ(state.drawnBrightness, 32);
  // A negative target fades to 0 here, unlike the 5 that install gives.
  systems->eicasBrightness = -7;
  for (int frame = 0; frame < 40; ++frame) StepBrightness(state, *systems, electrical.get());
  EXPECT_EQ(state.drawnBrightness, 0);
}

TEST_F(BrightnessFixture, UnpoweredOrFailedIsBlackAndRestartsAtFive) {
  systems->eicasBrightness = 32;
  // Ten steps up from 5 give 15, so the drop to 5 below is visible.
  for (int frame = 0; frame < 10; ++frame) StepBrightness(state, *systems, electrical.get());
  ASSERT_EQ(state.drawnBrightness, 15);

  electrical->displayPowerCapt = 1;
  EXPECT_FALSE(StepBrightness(state, *systems, electrical.get()));
  EXPECT_EQ(state.drawnBrightness, 5);
  electrical->displayPowerCapt = EICAS_DISPLAY_POWERED;
  EXPECT_TRUE(StepBrightness(state, *systems, electrical.get()));
  EXPECT_EQ(state.drawnBrightness, 6);

  // Power is still on, so the fail flag alone must blank the display.
  systems->displayFailFlags[EICAS_FAIL_FLAG_INDEX] = 1;
  EXPECT_FALSE(StepBrightness(state, *systems, electrical.get()));
  EXPECT_EQ(state.drawnBrightness, 5);
}

// Without the electrical record there is no display power: black, no null access.
TEST_F(BrightnessFixture, NoPowerRecordIsBlack) {
  systems->eicasBrightness = 32;
  EXPECT_FALSE(StepBrightness(state, *systems, nullptr));
  EXPECT_EQ(state.drawnBrightness, DISPLAY_START_BRIGHTNESS);
}

}  // namespace
