// All state of the horizontal situation display module: the binding, the grid,
// the panel flags, the state each side keeps between frames, and what one frame
// gathers, lays out and paints with.
#pragma once

#include <cstdint>

#include "common/systems/systems_block.h"
#include "hsiview/frame/ehsi_frame_inputs.h"
#include "hsiview/frame/ehsi_layout.h"
#include "hsiview/frame/ehsi_paint.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/geometry/mag_var_grid.h"
#include "hsiview/map/map_state.h"

constexpr int EHSI_SIDE_CAPTAIN = 0;
constexpr int EHSI_SIDE_FIRST_OFFICER = 1;
constexpr int EHSI_SIDE_COUNT = 2;
constexpr int32_t EHSI_START_BRIGHTNESS = 5;
constexpr int32_t EHSI_MAX_BRIGHTNESS = 32;

// What one side's display carries from frame to frame. A virtual-cockpit
// instance shares its side's.
struct EhsiSideState {
  int32_t drawnBrightness = EHSI_START_BRIGHTNESS;  // 0..32, what the display is drawn with
  int32_t paintBrightness = EHSI_START_BRIGHTNESS;  // what the pens were made with
  int32_t irsValid = 1;       // the side's IRS gave a heading and position last frame
  int32_t trueReference = 0;  // headings drawn true
};

struct EhsiModule {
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
  SystemsServiceRecord* services = nullptr;
  SystemsRecord* systems = nullptr;
  FmcPointerTable* fmcPointers = nullptr;

  MagVarGrid grid;  // read at connect
  // Distances and bearings from the map centre: one variation per frame and position.
  VariationSource variation{grid};
  EhsiSideState sides[EHSI_SIDE_COUNT];

  EhsiFrameInputs in;
  EhsiLayout layout;
  EhsiPaintSet paint;
  EhsiMapState map;

  int Side() const { return isFirstOfficer ? EHSI_SIDE_FIRST_OFFICER : EHSI_SIDE_CAPTAIN; }
  EhsiSideState& SideState() { return sides[Side()]; }
  const EhsiSideState& SideState() const { return sides[Side()]; }
};
