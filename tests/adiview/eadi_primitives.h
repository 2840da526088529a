// Reading an EADI frame back: its lines, figures and texts by colour and place.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "host/gfx/recording_canvas.h"
#include "tests/support/display_world.h"

namespace eaditest {

// Full-brightness colours of the display.
constexpr gfx::Argb WHITE = gfx::MakeArgb(255, 255, 255);
constexpr gfx::Argb RED = gfx::MakeArgb(255, 64, 64);
constexpr gfx::Argb YELLOW = gfx::MakeArgb(255, 255, 0);
constexpr gfx::Argb AMBER = gfx::MakeArgb(239, 194, 78);
constexpr gfx::Argb GREEN = gfx::MakeArgb(0, 255, 0);
constexpr gfx::Argb MAGENTA = gfx::MakeArgb(255, 0, 255);
constexpr gfx::Argb SKY = gfx::MakeArgb(33, 110, 190);
constexpr gfx::Argb GROUND = gfx::MakeArgb(121, 103, 31);

inline bool Near(gfx::Point a, gfx::Point b, double tol = 1e-6) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Two-point lines stroked in colour.
inline std::vector<const gfx::Primitive*> Lines(avtest::DisplayWorld& w, const std::string& inst, gfx::Argb colour) {
  std::vector<const gfx::Primitive*> out;
  for (const gfx::Primitive* p : w.Canvas(inst).OfKind(gfx::PrimitiveKind::kLine))
    if (p->pen && p->pen->argb == colour) out.push_back(p);
  return out;
}

// A line of that colour between a and b (either way round).
inline const gfx::Primitive* LineBetween(avtest::DisplayWorld& w, const std::string& inst, gfx::Argb colour,
                                         gfx::Point a, gfx::Point b, double tol = 1e-6) {
  for (const gfx::Primitive* p : Lines(w, inst, colour))
    if ((Near(p->points[0], a, tol) && Near(p->points[1], b, tol)) ||
        (Near(p->points[0], b, tol) && Near(p->points[1], a, tol)))
      return p;
  return nullptr;
}

// Figures filled with colour.
inline std::vector<const gfx::Primitive*> Fills(avtest::DisplayWorld& w, const std::string& inst, gfx::Argb colour) {
  std::vector<const gfx::Primitive*> out;
  for (const gfx::Primitive& p : w.Canvas(inst).Primitives())
    if (p.brush && p.brush->argb == colour && p.mode != gfx::PaintMode::kStroke) out.push_back(&p);
  return out;
}

// Closed figures stroked with colour.
inline std::vector<const gfx::Primitive*> Outlines(avtest::DisplayWorld& w, const std::string& inst,
                                                   gfx::Argb colour) {
  std::vector<const gfx::Primitive*> out;
  for (const gfx::Primitive& p : w.Canvas(inst).Primitives())
    if (p.kind == gfx::PrimitiveKind::kPolygon && p.pen && p.pen->argb == colour) out.push_back(&p);
  return out;
}

// Texts reading text anchored (or centred) near p.
inline const gfx::Primitive* TextAt(avtest::DisplayWorld& w, const std::string& inst, const std::string& text,
                                    gfx::Point p, double tol = 1e-6) {
  for (const gfx::Primitive* t : w.Texts(inst, text))
    if (Near(t->anchor, p, tol)) return t;
  return nullptr;
}

}  // namespace eaditest
