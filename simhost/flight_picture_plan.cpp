// The plan view: the route's legs and fixes, the flown track coloured by VNAV
// phase, T/C and T/D, a legend, a distance scale and the north arrow.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "simhost/flight_picture_views.h"

namespace sim {

namespace {

using gfx::Point;
using gfx::Rect;
namespace colours = picture_colours;

constexpr double kLegendLine = 16;  // legend row height
// Gap in pixels that keeps the legend and the scale bar off the view's frame.
constexpr double kInset = 8;
constexpr float kRouteWidth = 6.0f;

// Draws one wide polyline per stretch between discontinuities. A fix that Project leaves out does
// not end the stretch: its neighbours are joined directly, unlike in the track, where a missing
// position breaks the line.
void DrawRoute(gfx::Canvas& c, const FlightPictureInput& in, const PlanProjection& plan) {
  const gfx::Pen pen(colours::kRoute, kRouteWidth);
  std::vector<Point> leg;
  auto flush = [&] {
    // A single point makes no line and is dropped. The list is cleared either way, so no point
    // carries over into the next stretch.
    if (leg.size() >= 2) c.Polyline(pen, leg);
    leg.clear();
  };
  for (const FlightPictureFix& f : in.route) {
    if (f.name == "----") {
      flush();  // a discontinuity: the route is not joined across it
      continue;
    }
    if (const auto p = plan.Project(f.lat, f.lon)) leg.push_back(*p);
  }
  // The last stretch has no "----" after it, so it is drawn here.
  flush();
}

// A sample without a usable position still goes in, as an empty point, because StrokeColouredRuns
// breaks the line there. Skipping it would draw a straight line across the gap.
void DrawTrack(gfx::Canvas& c, const FlightPictureInput& in, const PlanProjection& plan) {
  std::vector<ColouredPoint> points;
  points.reserve(in.track.size());
  for (const FlightPictureSample& s : in.track)
    points.push_back({plan.Project(s.lat, s.lon), PhaseColour(s.vnavPhase)});
  StrokeColouredRuns(c, points, 2.5f);
}

// A second pass over the route, apart from DrawRoute, so that symbols and names can lie on top of
// the track drawn in between.
void DrawFixes(gfx::Canvas& c, const FlightPictureInput& in, const PlanProjection& plan) {
  const gfx::Pen pen(colours::kFix, 1.5f);
  for (const FlightPictureFix& f : in.route) {
    if (f.name == "----") continue;
    const auto p = plan.Project(f.lat, f.lon);
    if (!p) continue;
    // The fix sits inside the triangle, 6 above it to the tip and 4 below to the base. The
    // background fill keeps the route band and the track from showing through.
    const Point triangle[] = {{p->x, p->y - 6}, {p->x - 5, p->y + 4}, {p->x + 5, p->y + 4}};
    c.FillDrawPolygon(gfx::Brush{colours::kBackground}, pen, triangle);
    c.DrawText(f.name, {p->x + 7, p->y - 3}, kPictureFont, colours::kText,
               Align(gfx::HAlign::kLeft, gfx::VAnchor::kBottom));
  }
}

void DrawMarks(gfx::Canvas& c, const FlightPictureInput& in, const PlanProjection& plan) {
  for (const FlightPictureMark& m : in.marks) {
    const auto p = plan.Project(m.lat, m.lon);
    if (!p) continue;
    DrawMark(c, *p, m.predicted);
    c.DrawText(m.label, {p->x + kMarkRadius + 3, p->y + 2}, kPictureSmallFont, colours::kMark);
  }
}

// The corner of the view the legend covers least of the drawing in.
Rect LegendBox(const FlightPictureInput& in, const FlightPictureLayout& l, double w, double h) {
  const Rect& a = l.planArea;
  // The order decides ties: the first of equally covered corners wins, so the legend goes top
  // right when nothing lies under any of them.
  const std::array<Rect, 4> corners = {
      Rect{a.Right() - kInset - w, a.y + kInset + 20, w, h},  // top right, below the heading line
      Rect{a.Right() - kInset - w, a.Bottom() - kInset - h, w, h},
      Rect{a.x + kInset, a.Bottom() - kInset - h, w, h},
      Rect{a.x + kInset, a.y + kInset + 20, w, h},
  };
  auto inside = [](const Rect& r, Point p) {
    return p.x >= r.x && p.x <= r.Right() && p.y >= r.y && p.y <= r.Bottom();
  };
  std::array<size_t, 4> covered{};
  auto count = [&](double lat, double lon) {
    if (const auto p = l.plan.Project(lat, lon))
      for (size_t i = 0; i < corners.size(); ++i) covered[i] += inside(corners[i], *p);
  };
  for (const FlightPictureFix& f : in.route) count(f.lat, f.lon);
  // With 9000 samples the stride is 4 and 2250 are counted. Below 2000 the division gives 0, and
  // without the floor of 1 the loop would never advance.
  const size_t stride = std::max<size_t>(1, in.track.size() / 2000);  // a long flight: every nth sample will do
  for (size_t i = 0; i < in.track.size(); i += stride) count(in.track[i].lat, in.track[i].lon);
  const size_t best = static_cast<size_t>(std::min_element(covered.begin(), covered.end()) - covered.begin());
  return corners[best];
}

// Draws the key over whatever is already in the view and returns its box, which DrawScaleBar needs
// to pick its own side.
Rect DrawLegend(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  struct Row {
    std::string text;
    gfx::Argb colour;
    int symbol;  // 0 line, 1 hollow mark, 2 filled mark
    float width = 2.5f;
  };
  std::vector<Row> rows;
  for (int phase = 0; phase <= 3; ++phase) rows.push_back({PhaseName(phase), PhaseColour(phase), 0});
  // Drawn at the route's real width, so the sample looks like the band in the view; the phase rows
  // keep the track's 2.5.
  rows.push_back({"ROUTE", colours::kRoute, 0, kRouteWidth});
  rows.push_back({"PREDICTED T/C T/D", colours::kMark, 1});
  rows.push_back({"FLOWN T/C T/D", colours::kMark, 2});
  double textW = 0;
  for (const Row& r : rows) textW = std::max(textW, c.MeasureText(r.text, kPictureSmallFont).width);
  // The 46 is the 38 before the text plus 8 after it. Seven rows of 16 plus 8 make the box 120
  // high.
  const Rect box = LegendBox(in, l, textW + 46, rows.size() * kLegendLine + 8);
  c.FillRect(box, gfx::Brush{colours::kBackground});
  c.DrawRectangle(gfx::Pen(colours::kFrame, 1.0f), box);
  // Centre of the first row, 12 below the top; the seventh ends up at 108, 12 above the bottom.
  double y = box.y + 4 + kLegendLine / 2;
  for (const Row& r : rows) {
    const Point mid{box.x + 18, y};
    if (r.symbol == 0)
      c.Line(gfx::Pen(r.colour, r.width), {box.x + 6, y}, {box.x + 30, y});
    else
      DrawMark(c, mid, r.symbol == 1);
    c.DrawText(r.text, {box.x + 38, y}, kPictureSmallFont, colours::kText,
               Align(gfx::HAlign::kLeft, gfx::VAnchor::kCenter));
    y += kLegendLine;
  }
  return box;
}

// Bottom left, or bottom right when the legend took the bottom left.
void DrawScaleBar(gfx::Canvas& c, const FlightPictureLayout& l, const Rect& legend) {
  const Rect& a = l.planArea;
  // The bar takes at most a fifth of the view's width: at 1000 px wide and 3 px per nm, 66.7 nm
  // rounds down to 50 nm, drawn 150 px long. This needs pxPerNm above 0, and DrawPlanView gets
  // here only when the projection has something to show.
  const double nm = NiceStepBelow(a.w * 0.2 / l.plan.pxPerNm);
  const double px = nm * l.plan.pxPerNm;
  const bool legendBottomLeft = legend.x < a.Center().x && legend.y > a.Center().y;
  const double x0 = legendBottomLeft ? a.Right() - kInset - 6 - px : a.x + kInset + 6, y = a.Bottom() - kInset - 6;
  const gfx::Pen pen(colours::kText, 2.0f);
  c.Line(pen, {x0, y}, {x0 + px, y});
  c.Line(pen, {x0, y - 5}, {x0, y + 1});
  c.Line(pen, {x0 + px, y - 5}, {x0 + px, y + 1});
  char text[32];
  std::snprintf(text, sizeof text, "%g NM", nm);
  c.DrawText(text, {x0 + px / 2, y - 6}, kPictureSmallFont, colours::kText,
             Align(gfx::HAlign::kCenter, gfx::VAnchor::kBottom));
}

void DrawNorthArrow(gfx::Canvas& c, Point base) {
  const gfx::Pen pen(colours::kText, 1.5f);
  c.Line(pen, base, {base.x, base.y - 14});
  const Point head[] = {{base.x, base.y - 16}, {base.x - 4, base.y - 8}, {base.x + 4, base.y - 8}};
  c.FillPolygon(gfx::Brush{colours::kText}, head);
  c.DrawText("N", {base.x + 6, base.y}, kPictureSmallFont, colours::kText,
             Align(gfx::HAlign::kLeft, gfx::VAnchor::kBottom));
}

}  // namespace

// Later calls paint over earlier ones, so the order is the layering: route band, track, fixes,
// marks, then legend and scale. The frame, heading and north arrow come before the check for
// positions and so appear in an empty view too.
void DrawPlanView(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  const Rect& a = l.planArea;
  const double headingW = DrawViewFrame(c, a, "PLAN VIEW   TRUE NORTH UP");
  DrawNorthArrow(c, {a.x + 8 + headingW + 12, a.y + 22});
  if (!l.plan.any) {
    c.DrawTextInRect("NO POSITION TO SHOW", a, kPictureFont, colours::kText);
    return;
  }
  c.Save();
  // Holds route, track and labels inside the view; Restore lifts the clip again before anything
  // else is drawn on the canvas.
  c.ClipRect(a);
  DrawRoute(c, in, l.plan);
  DrawTrack(c, in, l.plan);
  DrawFixes(c, in, l.plan);
  DrawMarks(c, in, l.plan);
  // The inner call runs first, so the legend is drawn and its box known before the scale bar
  // chooses its corner.
  DrawScaleBar(c, l, DrawLegend(c, in, l));
  c.Restore();
}

}  // namespace sim
