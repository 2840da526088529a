#include "simhost/stroke_expectation.h"

#include <cstdio>

#include "host/gfx/recorded_cairo_canvas.h"
#include "simhost/scenario.h"

namespace sim {

namespace {

bool Matches(const gfx::Primitive& p, const StrokeQuery& q, const gfx::RecordingCanvas& surface) {
  if (!p.pen || p.mode == gfx::PaintMode::kFill) return false;
  if (q.place.colour && p.pen->argb != *q.place.colour) return false;
  if (!q.dashes.empty() && p.pen->dashes != q.dashes) return false;
  if (q.onScreen)
    for (const gfx::Point& pt : p.points)
      if (pt.x < 0 || pt.y < 0 || pt.x > surface.Width() || pt.y > surface.Height()) return false;
  for (const gfx::Point& pt : p.points)
    if (NearDrawnPlace(q.place, pt.x, pt.y)) return true;
  return false;
}

}  // namespace

bool ParseStrokeQuery(const std::vector<std::string>& a, StrokeQuery* q, std::string* error) {
  if (a.empty()) {
    *error = "expected GAUGE";
    return false;
  }
  q->gauge = a[0];
  for (size_t i = 1; i < a.size(); ++i) {
    if (TakeDrawnPlaceOption(a, &i, "through", &q->place)) continue;
    if (a[i] == "on-screen") {
      q->onScreen = true;
      continue;
    }
    double dash = 0;
    if (a[i] == "dashes" && i + 1 < a.size() && ScenarioRunner::ParseNumber(a[i + 1], &dash) && dash > 0) {
      while (i + 1 < a.size() && ScenarioRunner::ParseNumber(a[i + 1], &dash) && dash > 0) {
        q->dashes.push_back(static_cast<float>(dash));
        ++i;
      }
      continue;
    }
    *error = "unexpected '" + a[i] + "' (colour 0xAARRGGBB, dashes A B ..., through X Y, within D, on-screen)";
    return false;
  }
  return true;
}

int CountDrawnStrokes(Simulator& sim, const StrokeQuery& q) {
  return CountDrawnPrimitives(sim, q.gauge,
                              [&q](const gfx::Primitive& p, const gfx::RecordingCanvas& surface) {
                                return Matches(p, q, surface);
                              });
}

std::string DescribeStrokeQuery(const StrokeQuery& q) {
  std::string d = DescribeDrawnPlace(q.place, "through");
  if (!q.dashes.empty()) {
    d += " dashed";
    char buffer[32];
    for (float dash : q.dashes) {
      std::snprintf(buffer, sizeof buffer, " %g", static_cast<double>(dash));
      d += buffer;
    }
  }
  if (q.onScreen) d += " wholly on the screen";
  return d.empty() ? " of any kind" : d;
}

}  // namespace sim
