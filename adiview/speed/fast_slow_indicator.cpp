/*
 * Works out how far the target speed lies from the airspeed and shows it as a magenta box sliding
 * along a fixed white scale. The target comes from the autoflight record, converted when it is a
 * Mach number, or from the fallback variable when there is no record. A missing value leaves out
 * the box but never the scale. m.systems must be set before the call.
 */
#include "adiview/speed/fast_slow_indicator.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/air_data_record.h"
#include "common/systems/autoflight_record.h"

namespace {

// dx is in design units and is scaled with the point, while y0 is already in pixels.
std::vector<gfx::Point> Mapped(std::initializer_list<gfx::Point> pts, double s, double dx, double y0) {
  std::vector<gfx::Point> out;
  for (const gfx::Point& p : pts) out.push_back({(p.x + dx) * s, y0 + s * p.y});
  return out;
}

}  // namespace

std::optional<double> MachSelectionKnots(double selectedMilliMach, double airspeed, double machRaw) {
  // Written as a negation so that a Mach that is not a number is refused too.
  if (!(machRaw > 0)) return std::nullopt;
  // Raw / 20.48 is Mach x 1000: raw 16384 is 800, so a selected 820 at 250 kt gives 256.25 kt.
  const double knots = selectedMilliMach * airspeed / (machRaw / 20.48);
  if (!std::isfinite(knots)) return std::nullopt;
  return knots;
}

void DrawFastSlowIndicator(EadiModule& m, gfx::Canvas& c) {
  const EadiLayout& l = m.layout;
  const double s = l.s, cy = l.cy, d = l.height / 6;
  const EadiPaintSet& p = m.paint;

  // The pointer needs the airspeed, and a target it can be compared with.
  const AirDataRecord* air = m.systems->airData;
  const double v = air != nullptr ? air->calibratedAirspeed : NAN;
  std::optional<double> deviation;
  if (std::isfinite(v)) {
    if (m.autoflight != nullptr) {
      std::optional<double> target = static_cast<double>(m.autoflight->selectedSpeed);
      if (m.autoflight->speedIsMach != 0) target = MachSelectionKnots(*target, v, m.in.tok.machRaw);
      if (target) deviation = *target - v;
    } else if (std::isfinite(m.in.tok.fallbackSpeed)) {
      deviation = m.in.tok.fallbackSpeed - v;
    }
  }
  const bool attitude = m.in.irsValid == 1 || m.in.irsMode == IRS_MODE_HEADING_ENTRY;
  const bool takeoff = m.autoflight != nullptr && m.autoflight->pitchMode == PITCH_MODE_TO;
  if (deviation && attitude && v > 60 && !takeoff) {
    // A target 5 kt above the airspeed puts the box d / 2 below the centre, toward the S; beyond
    // 10 kt it rests on the outer diamond.
    const double o = d / 10 * std::clamp(*deviation, -10.0, 10.0);
    c.DrawPolygon(p.magentaPen, Mapped({{-2, 4}, {-2, -4}, {8, -4}, {8, 4}}, s, 15, cy + o));
  }
  c.DrawPolygon(p.whitePen, Mapped({{-12, 0}, {-6, -9}, {0, 0}, {-6, 9}}, s, 13, cy));
  for (double off : {d, -d}) c.DrawPolygon(p.whitePen, Mapped({{-10, 0}, {-6, -4}, {-2, 0}, {-6, 4}}, s, 13, cy + off));
  const gfx::TextOptions centred{gfx::HAlign::kCenter, gfx::VAnchor::kCenter, std::nullopt};
  c.DrawText("S", {7 * s, cy + 1.35 * d}, p.font16, p.whiteBrush.argb, centred);
  c.DrawText("F", {7 * s, cy - 1.3 * d}, p.font16, p.whiteBrush.argb, centred);
}
