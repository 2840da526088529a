#include "simhost/text_expectation.h"

#include "host/gfx/recorded_cairo_canvas.h"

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
    if (!TakeDrawnPlaceOption(a, &i, "at", &q->place)) {
      *error = "unexpected '" + a[i] + "' (colour 0xAARRGGBB, at X Y, within D)";
      return false;
    }
  }
  return true;
}

int CountDrawnTexts(Simulator& sim, const TextQuery& q) {
  return CountDrawnPrimitives(sim, q.gauge, [&q](const gfx::Primitive& t, const gfx::RecordingCanvas&) {
    if (t.kind != gfx::PrimitiveKind::kText) return false;
    if (q.contains ? t.text.find(q.text) == std::string::npos : t.text != q.text) return false;
    if (q.place.colour && t.colour != *q.place.colour) return false;
    return NearDrawnPlace(q.place, t.anchor.x, t.anchor.y);
  });
}

std::string DescribeTextQuery(const TextQuery& q) {
  return (q.contains ? "containing \"" : "\"") + q.text + "\"" + DescribeDrawnPlace(q.place, "at");
}

}  // namespace sim
