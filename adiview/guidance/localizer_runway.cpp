/*
 * Draws both deviation scales and places their pointers, with the runway symbol standing in for
 * the localizer pointer at low height. The scale's expansion is a latch kept in m.renderers
 * between frames: it sets on a small deviation in a localizer mode and clears only on a change of
 * frequency. Scales are drawn even without a usable signal; only the pointers then drop out.
 */
#include "adiview/guidance/localizer_runway.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/systems/autoflight_record.h"

namespace {

constexpr int32_t NAV_RECEIVED_FLAG = 0x80;
constexpr double RUNWAY_SHOWN_BELOW = 2500;

constexpr gfx::Point LOCALIZER_POINTER[] = {{-2, -3}, {-2, -11}, {2, -11}, {2, -3}};
constexpr gfx::Point LOCALIZER_CENTRE[] = {{-2, 6}, {-2, -2}, {2, -2}, {2, 6}};
constexpr gfx::Point GLIDESLOPE_POINTER[] = {{-11, 4}, {-11, -4}, {-3, -2}, {-3, 2}};
constexpr gfx::Point GLIDESLOPE_CENTRE[] = {{-2, 2}, {-2, -2}, {6, -2}, {6, 2}};

// A shape table in design units about an origin, scaled by s and shifted.
template <size_t N>
std::vector<gfx::Point> Mapped(const gfx::Point (&table)[N], double s, gfx::Point origin) {
  std::vector<gfx::Point> out;
  for (const gfx::Point& p : table) out.push_back({origin.x + s * p.x, origin.y + s * p.y});
  return out;
}

bool LocalizerMode(int32_t mode) { return mode == ROLL_MODE_LOC || mode == ROLL_MODE_ROLLOUT; }

}  // namespace

double RisingRunwayTop(const EadiLayout& l, double radioAltitude) {
  const double y0 = l.cy + l.radius / 5;
  // Linear below 200 ft and continuous there: 0 ft gives y0, 100 ft the midpoint between y0 and
  // 0.8 H.
  if (radioAltitude >= 200) return 0.8 * l.height;
  return y0 + radioAltitude * (0.8 * l.height - y0) / 200;
}

void DrawLocalizerAndRunway(EadiModule& m, gfx::Canvas& c) {
  EadiRendererState& r = m.renderers;
  const EadiTokens& t = m.in.tok;
  // This comes before the early return, so that tuning to the no-localizer frequency also clears
  // the expansion.
  if (t.navFrequency != r.lastNavFrequency) {
    r.lastNavFrequency = t.navFrequency;
    r.localizerExpanded = 0;
  }
  if (t.navFrequency == NAV_NO_LOCALIZER) return;

  const EadiLayout& l = m.layout;
  const double W = l.width, H = l.height, s = l.s, cx = l.cx, cy = l.cy;
  const double D = W / 6;
  const gfx::Pen& white = m.paint.whitePen;
  const AutoflightRecord* af = m.autoflight;
  const bool localizerMode = af != nullptr && (LocalizerMode(af->rollModeArmed) || LocalizerMode(af->rollMode));
  // Once set, the expansion stays even if the deviation grows past 40 or the mode is left. A
  // deviation that is not a number fails the comparison and cannot set it.
  if (r.localizerExpanded == 0 && std::fabs(t.localizerDeviation) <= 40 && localizerMode) r.localizerExpanded = 1;
  double F = 0;
  const double dotTop = 0.95 * H - 2 * s;
  if (r.localizerExpanded != 0) {
    for (double left : {cx - 4 * s - D, cx - 4 * s + D}) c.DrawEllipse(white, {left, dotTop, 6 * s, 6 * s});
    // Expanded, 40 units reach the dot at D, and the clamp stops the pointer just outside it. With
    // W = 300, a deviation of 40 moves it 50 pixels, against 16.7 on the normal scale.
    F = std::clamp(t.localizerDeviation, -45.0, 45.0) * D / 40;
  } else {
    for (int i : {-2, -1, 1, 2}) c.DrawEllipse(white, {cx - 4 * s + i * W / 12, dotTop, 6 * s, 6 * s});
    F = t.localizerDeviation * D / 120;
  }
  c.DrawPolygon(white, Mapped(LOCALIZER_CENTRE, s, {cx, 0.95 * H}));

  const bool received = t.navSignal > 0 && (t.navFlags & NAV_RECEIVED_FLAG) != 0;
  if (received && std::isfinite(F)) {
    const double ra = af != nullptr ? af->radioAltitude : NAN;
    // A radio altitude that is not a number fails this test and leaves the plain pointer.
    if (af != nullptr && af->risingRunwayInhibit != 1 && ra < RUNWAY_SHOWN_BELOW) {
      const double yR = RisingRunwayTop(l, ra);
      // The near edge lies H / 20 below the far edge, and the stem joins it to the scale, so the
      // whole symbol shifts with F.
      const double yF = yR + H / 20;
      const double x = cx + F;
      const gfx::Point stem[] = {{x + 2 * s, yF}, {x + 2 * s, 0.95 * H - 3 * s}, {x - 2 * s, 0.95 * H - 3 * s}, {x - 2 * s, yF}};
      c.DrawPolygon(m.paint.magentaPen, stem);
      c.Polyline(m.paint.greenPen, {{x, yF}, {x, yR}, {x + W / 10, yR}, {x + W / 8, yF}, {x - W / 8, yF},
                                    {x - W / 10, yR}, {x, yR}});
    } else {
      c.DrawPolygon(m.paint.magentaPen, Mapped(LOCALIZER_POINTER, s, {cx + F, 0.95 * H}));
    }
  }

  const double G = H / 5;
  for (int i : {-2, -1, 1, 2}) c.DrawEllipse(white, {0.95 * W - 2 * s, cy - 4 * s + i * G / 2, 6 * s, 6 * s});
  c.DrawPolygon(white, Mapped(GLIDESLOPE_CENTRE, s, {0.95 * W, cy}));
  if (t.glideslopeValid != 0) {
    // The dots stand G / 2 apart. With H = 250, a deviation of 120 shifts the pointer 65 pixels,
    // past the outer dot at 50.
    const double shift = 1.3 * t.glideslopeDeviation * G / 120;
    if (std::isfinite(shift)) c.DrawPolygon(m.paint.magentaPen, Mapped(GLIDESLOPE_POINTER, s, {0.95 * W, cy + shift}));
  }
}
