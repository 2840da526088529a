// The background symbols of the map: navaids with the two tuned stations,
// airports and waypoints from the navigation arrays, placed by distance and
// magnetic bearing from the map position.
#pragma once

#include "hsiview/frame/ehsi_state.h"
#include "hsiview/geometry/display_geometry.h"

// The map options (EfisSettings.mapOptions) the symbols follow.
enum MapOptions : int32_t {
  MAP_OPTION_WPT = 1,
  MAP_OPTION_ARPT = 4,
  MAP_OPTION_STA = 8,
};

// Where the symbols go: the aircraft's screen position, the pixels of the full
// range on each axis, and the heading (degrees) the map is oriented to.
struct SymbolPlacement {
  double upAngle = 0;
  double centreX = 0, centreY = 0;
  double radiusX = 0, radiusY = 0;
};

void DrawNavaids(EhsiModule& m, gfx::Canvas& canvas, VariationSource& variation, const SymbolPlacement& at);
void DrawAirports(EhsiModule& m, gfx::Canvas& canvas, VariationSource& variation, const SymbolPlacement& at);
void DrawWaypoints(EhsiModule& m, gfx::Canvas& canvas, VariationSource& variation, const SymbolPlacement& at);

// A navaid's outline centred on p (design units x s): the VOR hexagon, the DME
// outline, or the DME outline with the VOR/DME's three inner lines.
void DrawNavaidSymbol(EhsiModule& m, gfx::Canvas& canvas, gfx::Point p, int kind, const gfx::Pen& pen);

// The first index of the latitude band around key (entries within tolerance) in
// an ascending array, or -1 when no entry lies within it.
int FirstInLatitudeBand(const float* latitudes, int count, float key, double tolerance);
