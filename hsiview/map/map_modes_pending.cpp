// The expanded, MAP and PLAN modes until their compass, route and traffic are
// drawn: a black picture with the corner annunciations and the background
// symbols of the map around the aircraft.
#include "hsiview/frame/ehsi_gauge.h"
#include "hsiview/rose/source_annunciations.h"
#include "hsiview/symbols/map_symbols.h"

void DrawMapModes(EhsiModule& m, gfx::Canvas& canvas) {
  canvas.ResetState();
  canvas.Clear(gfx::MakeArgb(0, 0, 0));
  DrawSourceAnnunciations(m, canvas, m.in.magneticHeading);
  if (m.in.notReady != 0 || m.in.effectiveMode >= 6) return;
  VariationSource variation(m.grid);
  const SymbolPlacement at{m.in.magneticHeading, static_cast<double>(m.layout.mapX), static_cast<double>(m.layout.mapY),
                           static_cast<double>(m.layout.arcRadius), static_cast<double>(m.layout.arcRadius)};
  DrawNavaids(m, canvas, variation, at);
  if (m.in.mapOptions & MAP_OPTION_ARPT) DrawAirports(m, canvas, variation, at);
  if ((m.in.mapOptions & MAP_OPTION_WPT) && m.in.range <= 40) DrawWaypoints(m, canvas, variation, at);
}
