/*
 * Turns pens, brushes, boxes and points into cairo state and paths. Paths are built first and
 * painted afterwards, fill before stroke. Caps, joins and the miter limit stay on the context,
 * while colour, width and dashes are set for each stroke.
 */
#include "host/gfx/cairo_figures.h"

#include <cairo.h>

#include <vector>

#include "host/gfx/arc_geometry.h"

namespace gfx {

namespace {

double Unit(uint8_t v) { return v / 255.0; }

}  // namespace

void SetFigureStyle(cairo_t* cr) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, kMiterLimit);
}

void SetSourceArgb(cairo_t* cr, Argb c) {
  cairo_set_source_rgba(cr, Unit(RedOf(c)), Unit(GreenOf(c)), Unit(BlueOf(c)), Unit(AlphaOf(c)));
}

void SetPen(cairo_t* cr, const Pen& pen) {
  SetSourceArgb(cr, pen.argb);
  const double width = pen.width > 0 ? pen.width : 1.0;
  cairo_set_line_width(cr, width);
  std::vector<double> dashes;
  if (!pen.dashes.empty()) {
    // Dashes count in pen widths: 2 and 1 at width 3 become 6 and 3 units.
    for (float d : pen.dashes) dashes.push_back(d * width);
  } else if (pen.style == PenStyle::kDotted) {
    dashes = {width, width};
  }
  double total = 0;
  bool valid = true;
  for (double d : dashes) {
    valid = valid && d >= 0;
    total += d;
  }
  // cairo rejects negative or all-zero patterns (and would stay in error): draw solid.
  if (valid && total > 0) {
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  } else {
    // The context keeps an earlier pen's dashes until they are cleared.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// A mitred tip reaches at most half the width times the miter limit. Width 0 must count as 1 here
// as in SetPen, or callers could drop visible strokes.
double StrokeRoom(const Pen* pen) {
  if (pen == nullptr) return 2.0;
  const double width = pen->width > 0 ? pen->width : 1.0;
  return width * kMiterLimit / 2 + 2.0;
}

void AppendArc(cairo_t* cr, const Rect& box, double startDeg, double sweepDeg) {
  // A vanishing radius would make the scale singular and stop the context.
  if (box.w < 1e-6 || box.h < 1e-6) return;
  const ArcParameters t = ArcToParameters(box, startDeg, sweepDeg);
  const Point c = box.Center();
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, box.w / 2, box.h / 2);
  if (sweepDeg >= 0) {
    cairo_arc(cr, 0, 0, 1, t.t0, t.t1);
  } else {
    // cairo_arc would raise the smaller end angle by a full turn, making a circle's -90 degrees a
    // sweep of 270.
    cairo_arc_negative(cr, 0, 0, 1, t.t0, t.t1);
  }
  // Undoes the scale but keeps the path, so a later stroke has even width.
  cairo_restore(cr);
}

void AppendPolygon(cairo_t* cr, std::span<const Point> pts, double offset) {
  cairo_move_to(cr, pts[0].x + offset, pts[0].y + offset);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + offset, pts[i].y + offset);
}

void FillAndStroke(cairo_t* cr, const Pen* pen, const Brush* brush) {
  if (brush != nullptr) {
    SetSourceArgb(cr, brush->argb);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (pen != nullptr) {
      cairo_fill_preserve(cr);
    } else {
      cairo_fill(cr);
    }
  }
  if (pen != nullptr) {
    SetPen(cr, *pen);
    // The path survives the stroke; the caller clears it.
    cairo_stroke_preserve(cr);
  }
}

}  // namespace gfx
