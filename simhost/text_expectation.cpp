#include "simhost/text_expectation.h"

#include <cmath>
#include <cstdio>

#include "host/gfx/recorded_cairo_canvas.h"
#include "host/sim/simulator.h"
#include "simhost/scenario.h"

namespace sim {

bool ParseTextQuery(const std::vector<std::string>& a, TextQuery* q, std::string* error) {
  if (a.size() < 2) {
    *error = "expected GAUGE \"TEXT\"";
    return false;
  }
  q->gauge = a[0];
  size_t first = 2;
  if (a[1] == "contains" && a.size() >= 3) {
    q->contains = true;
    first = 3;
  }
  q->text = a[first - 1];
  for (size_t i = first; i < a.size(); ++i) {
    double v = 0, x = 0, y = 0;
    if (a[i] == "colour" && i + 1 < a.size() && ScenarioRunner::ParseNumber(a[i + 1], &v) && v >= 0 &&
        v <= 4294967295.0) {
      q->colour = static_cast<uint32_t>(v);
      ++i;
    } else if (a[i] == "at" && i + 2 < a.size() && ScenarioRunner::ParseNumber(a[i + 1], &x) &&
               ScenarioRunner::ParseNumber(a[i + 2], &y)) {
      q->x = x;
      q->y = y;
      i += 2;
    } else if (a[i] == "within" && q->x && i + 1 < a.size() && ScenarioRunner::ParseNumber(a[i + 1], &v) && v >= 0) {
      q->within = v;
      ++i;
    } else {
      *error = "unexpected '" + a[i] + "' (colour 0xAARRGGBB, at X Y, within D)";
      return false;
    }
  }
  return true;
}

int CountDrawnTexts(Simulator& sim, const TextQuery& q) {
  GaugeInstance* g = sim.FindGauge(q.gauge);
  if (!g) return 0;
  int count = 0;
  for (auto& c : g->canvases) {
    const gfx::RecordingCanvas* rec = gfx::RecordingOf(c.get());
    if (!rec) continue;
    for (const gfx::Primitive* t : q.contains ? rec->Texts() : rec->FindTexts(q.text)) {
      if (q.contains && t->text.find(q.text) == std::string::npos) continue;
      if (q.colour && t->colour != *q.colour) continue;
      if (q.x && std::hypot(t->anchor.x - *q.x, t->anchor.y - *q.y) > q.within) continue;
      ++count;
    }
  }
  return count;
}

std::string DescribeTextQuery(const TextQuery& q) {
  std::string d = (q.contains ? "containing \"" : "\"") + q.text + "\"";
  char buffer[96];
  if (q.colour) {
    std::snprintf(buffer, sizeof buffer, " in 0x%08X", *q.colour);
    d += buffer;
  }
  if (q.x) {
    std::snprintf(buffer, sizeof buffer, " within %.1f px of (%.1f, %.1f)", q.within, *q.x, *q.y);
    d += buffer;
  }
  return d;
}

}  // namespace sim
