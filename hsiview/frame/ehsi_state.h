// All state of the horizontal situation display module: the binding, the grid,
// the panel flags, the state each side keeps between frames, and what one frame
// gathers, lays out and paints with.
#pragma once

#include <cstdint>

#include "common/display/display_gauge_frame.h"
#include "common/systems/systems_block.h"
#include "hsiview/frame/ehsi_frame_inputs.h"
#include "hsiview/frame/ehsi_layout.h"
#include "hsiview/frame/ehsi_paint.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/geometry/mag_var_grid.h"
#include "hsiview/map/map_state.h"

// What one side's display carries from frame to frame: its brightness, and
// the IRS and heading reference it draws from. A virtual-cockpit instance
// shares its side's.
struct EhsiSideState : DisplayBrightness {
  int32_t irsValid = 1;       // the side's IRS gave a heading and position last frame
  int32_t trueReference = 0;  // headings drawn true
};

// The copy of the gauge being drawn and the panel windows open come first.
struct EhsiModule : DisplayGaugeCopy {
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
  EhsiSideState sides[DISPLAY_SIDE_COUNT];

  EhsiFrameInputs in;
  EhsiLayout layout;
  EhsiPaintSet paint;
  EhsiMapState map;

  EhsiSideState& SideState() { return sides[Side()]; }
  const EhsiSideState& SideState() const { return sides[Side()]; }
};
