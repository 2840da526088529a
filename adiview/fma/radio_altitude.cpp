/*
 * Rounds the radio altitude to the steps of the readout and draws it right-aligned, unless the
 * autoflight record is missing or inhibits it.
 */
#include "adiview/fma/radio_altitude.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::optional<int> RadioAltitudeReadout(double radioAltitude, bool onGround) {
  if (!std::isfinite(radioAltitude) || radioAltitude > RADIO_ALTITUDE_SHOWN_MAX) return std::nullopt;
  // Far below the ground is no number the readout can hold: limit before the conversion.
  const int r = static_cast<int>(std::max(radioAltitude, -9999.0));
  // Integer division drops the remainder, so a halfway value goes down: 125 gives 120 and 126
  // gives 130. The coarse step rounds r afresh, not v: 525 gives 500 and 526 gives 550.
  int v = (r + 4) / 10 * 10;
  if (v >= 500) v = (r + 24) / 50 * 50;
  // Taken off after rounding, so 0 on the ground reads -6.
  if (onGround) v -= 6;
  return v;
}

void DrawRadioAltitude(EadiModule& m, gfx::Canvas& canvas, bool tapeLayout, bool alert) {
  if (m.autoflight == nullptr || m.autoflight->risingRunwayInhibit == 1) return;
  const std::optional<int> v = RadioAltitudeReadout(m.autoflight->radioAltitude, m.in.onGround);
  if (!v) return;
  char text[16];
  std::snprintf(text, sizeof text, "%4d", *v);
  const EadiLayout& l = m.layout;
  const gfx::Point origin{0.95 * l.width, (tapeLayout ? 0.92 : 0.08) * l.height};
  const gfx::Brush& brush = alert ? m.paint.amberBrush : m.paint.whiteBrush;
  canvas.DrawText(text, origin, m.paint.font18, brush.argb, {gfx::HAlign::kRight, gfx::VAnchor::kTop, std::nullopt});
}
