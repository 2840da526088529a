// All state of the EICAS module: the instance being drawn, the panel flags, the
// binding, the one brightness state every instance shares, what one frame
// gathers and the REV text counters of each engine.
#pragma once

#include <cstdint>

#include "common/display/display_gauge_frame.h"
#include "common/systems/systems_block.h"
#include "eicasview/engines/thrust_reference_text.h"
#include "eicasview/frame/eicas_brightness.h"
#include "eicasview/frame/eicas_layout.h"
#include "eicasview/frame/eicas_paint.h"

constexpr int EICAS_INSTANCE_CAPTAIN = 1;
constexpr int EICAS_INSTANCE_FIRST_OFFICER = 2;
constexpr int EICAS_INSTANCE_VIRTUAL_COCKPIT = 4;
constexpr int EICAS_ENGINE_COUNT = 2;

// The simulator's values a drawn frame starts from.
struct EicasFrameInputs {
  double celsius = 0;     // token 350 x 256
  double mach = 0;        // token 64 / 20480
  double altitudeFt = 0;  // token 74
  int32_t markShown = 0;  // SystemsRecord +0x64
  int32_t markValue = 0;  // SystemsRecord +0x68
};

// The copy of the gauge being drawn and the panel windows open come first.
struct EicasModule : DisplayGaugeCopy {
  int32_t instanceBit = EICAS_INSTANCE_CAPTAIN;

  // The copy of the systems block taken at connect; null slots until then or
  // after a failed binding.
  SystemsBlock block{};
  AutoflightRecord* autoflight = nullptr;
  ElectricalRecord* electrical = nullptr;
  AlertRecord* alerts = nullptr;
  AutothrottleArmRecord* autothrottleArm = nullptr;
  AntiIceRecord* antiIce = nullptr;
  IrsRecord* irs = nullptr;
  SystemsRecord* systems = nullptr;
  FmcPointerTable* fmcPointers = nullptr;

  EicasBrightness brightness;
  bool fullRedraw = false;
  int32_t vRowState[2] = {0, 0};
  EicasFrameInputs in;
  EicasLayout layout;
  EicasPaint paint;
  ReverseTextCounters reverseText[EICAS_ENGINE_COUNT];
};
