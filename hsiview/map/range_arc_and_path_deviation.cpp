// The two small map items drawn from elsewhere: the green arc where the
// aircraft reaches the selected altitude, and the vertical path deviation scale.
#include "common/systems/systems_block.h"
#include "hsiview/frame/ehsi_state.h"
#include "hsiview/map/map_modes.h"

void DrawAltitudeRangeArc(EhsiModule& m, gfx::Canvas& canvas, int x, int y, int rx, int ry) {
  if (m.autoflight == nullptr) return;
  // Scales the raw token to the feet per minute that AltitudeRangeDistance expects.
  const double vs = m.in.tokens.verticalSpeedRaw * 0.7689;
  const auto dist = AltitudeRangeDistance(m.in.tokens.altitudeFt, m.autoflight->selectedAltitude, vs, m.in.groundSpeed);
  if (!dist || !(*dist <= m.in.range)) return;
  // The top edge of the box lies at the distance's share of the range above the aircraft: 10 nm at
  // range 20 is half of ry. The 90 degrees from 225 are centred on 270, straight up, so the arc's
  // highest point marks the distance.
  const gfx::Rect box{static_cast<double>(x - rx / 4), y - *dist * ry / m.in.range, static_cast<double>(rx / 2),
                      static_cast<double>(ry / 3)};
  canvas.DrawArc(m.paint.greenPen, box, 225.0, 90.0);
}

void DrawPathDeviation(EhsiModule& m, gfx::Canvas& canvas) {
  if (m.systems == nullptr) return;
  const double W = m.layout.width, H = m.layout.height;
  const gfx::Pen& white = m.paint.whitePen;
  const double mid = 0.725 * H;
  canvas.Line(white, {0.88 * W, 0.6 * H}, {0.9 * W, 0.6 * H});
  canvas.Line(white, {0.9 * W, 0.6 * H}, {0.9 * W, 0.85 * H});
  canvas.Line(white, {0.9 * W, 0.85 * H}, {0.88 * W, 0.85 * H});
  canvas.Line(white, {0.9 * W, mid}, {0.88 * W, mid});
  // The pointer uses the same middle of 0.725 H and is limited to 400 ft, which lands on the
  // scale's ends at 0.6 H and 0.85 H.
  const double y = PathDeviationPointerY(m.systems->verticalDeviation, m.layout.height);
  const double l = 0.9 * W + 1;
  const gfx::Point diamond[] = {{l, y}, {l + 6, y - 3}, {l + 12, y}, {l + 6, y + 3}};
  canvas.DrawPolygon(m.paint.magentaPen, diamond);
}
