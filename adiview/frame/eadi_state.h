// All state of the attitude director display module: the binding, the panel
// flags, what each side carries between frames and what one frame gathers.
#pragma once

#include <cstdint>
#include <optional>

#include "adiview/fma/decision_height.h"
#include "adiview/fma/mode_change_box.h"
#include "adiview/frame/eadi_layout.h"
#include "adiview/frame/eadi_paint.h"
#include "adiview/guidance/flight_director_filter.h"
#include "common/display/display_gauge_frame.h"
#include "common/systems/systems_block.h"

// What one side's display carries from frame to frame: its brightness. A
// virtual-cockpit instance shares its side's, so one dark side never resets
// the other's fade.
using EadiSideState = DisplayBrightness;

// The simulator's variables one drawn frame reads, raw.
struct EadiTokens {
  int32_t tick = 0;            // 1: the 18 Hz counter
  int32_t navFrequency = 0;    // 24: NAV 1, BCD
  double localizerDeviation = 0;   // 40
  double glideslopeDeviation = 0;  // 41
  double glideslopeValid = 0;      // 44
  int32_t navFlags = 0;            // 46
  double navSignal = 0;            // 49
  double maxOperatingRaw = 0;      // 63: knots x 128
  double machRaw = 0;              // 64: Mach x 20480
  double verticalSpeedRaw = 0;     // 65: ft/min / 0.7689
  double pressureAltitude = 0;     // 74
  double pitch = 0;                // 77: degrees, nose down positive
  double bank = 0;                 // 79: degrees 0..360
  double fallbackSpeed = 0;        // 116
  double flaps = 0;                // 329: 0..16383
  double gear = 0;                 // 333: 0 up
  double angleOfAttack = 0;        // degrees, from 789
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
  EadiTokens tok;
};

// The annunciator's state of one layout routine.
struct FmaState {
  ModeChangeBoxes boxes;
  DecisionHeightAlert dh;
};

// What the renderers carry between frames, shared by every instance.
struct EadiRendererState {
  SplitCueFilter splitCue;
  SingleCueFilter singleCue;
  FmaState classicFma, tapeFma;
  double displaySpeed = 0;  // the speed window's filtered airspeed
  int32_t trendShown = 0;   // follows SystemsRecord.speedTrend one knot a frame
  int32_t localizerExpanded = 0;
  int32_t lastNavFrequency = 0;
};

// The copy of the gauge being drawn and the panel windows open come first.
struct EadiModule : DisplayGaugeCopy {
  // The copy of the systems block taken at connect; null slots until then or
  // after a failed binding.
  SystemsBlock block{};
  AutoflightRecord* autoflight = nullptr;
  ElectricalRecord* electrical = nullptr;
  IrsRecord* irs = nullptr;
  SystemsRecord* systems = nullptr;
  FmcPointerTable* fmcPointers = nullptr;

  EadiSideState sides[DISPLAY_SIDE_COUNT];
  EadiFrameInputs in;
  EadiLayout layout;
  EadiPaintSet paint;
  EadiRendererState renderers;

  EadiSideState& SideState() { return sides[Side()]; }
};
