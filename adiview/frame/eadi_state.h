// All state of the attitude director display module: the binding, the panel
// flags, what each side carries between frames and what one frame gathers.
#pragma once

#include <cstdint>
#include <optional>

#include "adiview/frame/eadi_layout.h"
#include "adiview/frame/eadi_paint.h"
#include "common/systems/systems_block.h"

constexpr int EADI_SIDE_CAPTAIN = 0;
constexpr int EADI_SIDE_FIRST_OFFICER = 1;
constexpr int EADI_SIDE_COUNT = 2;
constexpr int32_t EADI_START_BRIGHTNESS = 5;
constexpr int32_t EADI_MAX_BRIGHTNESS = 32;

// What one side's display carries from frame to frame. A virtual-cockpit
// instance shares its side's, so one dark side never resets the other's fade.
struct EadiSideState {
  int32_t drawnBrightness = EADI_START_BRIGHTNESS;  // 0..32, what the display is drawn with
  int32_t paintBrightness = EADI_START_BRIGHTNESS;  // what the pens were made with
};

// The values one drawn frame gathers from the records of its side.
struct EadiFrameInputs {
  int32_t fdSwitch = 0;      // no autoflight record: the switch is off
  int32_t displayPower = 0;  // 2 = powered; no electrical record: unpowered
  int32_t irsSource = 0;
  int32_t irsValid = 0;      // no IRS record: invalid
  int32_t irsMode = 0;
  int32_t displayFailed = 0;
  bool onGround = false;  // token 60
  std::optional<double> groundSpeed;  // knots; none when it cannot be made
};

struct EadiModule {
  // The instance of the frame being drawn.
  int32_t isFirstOfficer = 0;
  int32_t isVirtualCockpit = 0;
  int32_t captainPanelOpen = 0;
  int32_t firstOfficerPanelOpen = 0;

  // The copy of the systems block taken at connect; null slots until then or
  // after a failed binding.
  SystemsBlock block{};
  AutoflightRecord* autoflight = nullptr;
  ElectricalRecord* electrical = nullptr;
  IrsRecord* irs = nullptr;
  SystemsRecord* systems = nullptr;
  FmcPointerTable* fmcPointers = nullptr;

  EadiSideState sides[EADI_SIDE_COUNT];
  EadiFrameInputs in;
  EadiLayout layout;
  EadiPaintSet paint;

  int Side() const { return isFirstOfficer ? EADI_SIDE_FIRST_OFFICER : EADI_SIDE_CAPTAIN; }
  EadiSideState& SideState() { return sides[Side()]; }
};
