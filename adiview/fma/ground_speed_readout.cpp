#include "adiview/fma/ground_speed_readout.h"

#include <algorithm>
#include <cstdio>

void DrawGroundSpeedReadout(EadiModule& m, gfx::Canvas& canvas) {
  if (m.in.irsValid != 1 || !m.in.groundSpeed) return;
  // The readout holds at most four digits: limited before the conversion.
  const int gs = static_cast<int>(std::clamp(*m.in.groundSpeed, -999.0, 9999.0));
  char text[16];
  std::snprintf(text, sizeof text, "GS%3d", gs);
  canvas.DrawText(text, {0.05 * m.layout.width, 0.0}, m.paint.font16, m.paint.whiteBrush.argb,
                  {gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt});
}
