#include "simhost/drawn_place.h"

#include <cmath>
#include <cstdio>

#include "host/gfx/recorded_cairo_canvas.h"
#include "host/sim/simulator.h"
#include "simhost/scenario.h"

namespace sim {

bool TakeDrawnPlaceOption(const std::vector<std::string>& a, size_t* i, const std::string& pointWord,
                          DrawnPlace* place) {
  const size_t k = *i;
  double v = 0, x = 0, y = 0;
  if (a[k] == "colour" && k + 1 < a.size() && ScenarioRunner::ParseNumber(a[k + 1], &v) && v >= 0 &&
      v <= 4294967295.0) {
    place->colour = static_cast<uint32_t>(v);
    *i = k + 1;
    return true;
  }
  if (a[k] == pointWord && k + 2 < a.size() && ScenarioRunner::ParseNumber(a[k + 1], &x) &&
      ScenarioRunner::ParseNumber(a[k + 2], &y)) {
    place->x = x;
    place->y = y;
    *i = k + 2;
    return true;
  }
  if (a[k] == "within" && place->x && k + 1 < a.size() && ScenarioRunner::ParseNumber(a[k + 1], &v) && v >= 0) {
    place->within = v;
    *i = k + 1;
    return true;
  }
  return false;
}

bool NearDrawnPlace(const DrawnPlace& place, double px, double py) {
  return !place.x || std::hypot(px - *place.x, py - *place.y) <= place.within;
}

int CountDrawnPrimitives(Simulator& sim, const std::string& gauge,
                         const std::function<bool(const gfx::Primitive&, const gfx::RecordingCanvas&)>& match) {
  GaugeInstance* g = sim.FindGauge(gauge);
  if (!g) return 0;
  int count = 0;
  for (auto& c : g->canvases) {
    const gfx::RecordingCanvas* rec = gfx::RecordingOf(c.get());
    if (!rec) continue;
    for (const gfx::Primitive& p : rec->Primitives())
      if (match(p, *rec)) ++count;
  }
  return count;
}

std::string DescribeDrawnPlace(const DrawnPlace& place, const std::string& pointWord) {
  std::string d;
  char buffer[96];
  if (place.colour) {
    std::snprintf(buffer, sizeof buffer, " in 0x%08X", *place.colour);
    d += buffer;
  }
  if (place.x) {
    std::snprintf(buffer, sizeof buffer, " %s (%.1f, %.1f) within %.1f px", pointWord.c_str(), *place.x, *place.y,
                  place.within);
    d += buffer;
  }
  return d;
}

}  // namespace sim
