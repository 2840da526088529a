// The vertical profile: altitude against the distance along the route, with the
// constraints at their fixes, the predicted descent path, the flown altitude by
// VNAV phase, T/C and T/D, and the fix names along the bottom.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simhost/flight_picture_views.h"

namespace sim {

namespace {

using gfx::Point;
using gfx::Rect;
namespace colours = picture_colours;

constexpr int kMaxTicks = 200;  // a guard: the axes are fitted to about ten steps
constexpr int kNameRows = 3;    // fix names staggered so close fixes stay readable
constexpr double kNameRowHeight = 14;
constexpr double kBarHalf = 9, kWedgeHalf = 6, kWedgeDepth = 9;

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The axes' grid, tick labels and titles.
void DrawAxes(gfx::Canvas& c, const FlightPictureLayout& l) {
  const Rect& plot = l.profilePlot;
  const ProfileAxes& ax = l.axes;
  const gfx::Pen grid(colours::kGrid, 1.0f), frame(colours::kFrame, 1.0f);
  for (int i = 0; i <= kMaxTicks; ++i) {
    const double ft = ax.yMin + i * ax.yStep;
    if (ft > ax.yMax + ax.yStep * 1e-6) break;
    const double y = ax.Y(plot, ft);
    c.Line(grid, {plot.x, y}, {plot.Right(), y});
    c.DrawText(Number(ft), {plot.x - 6, y}, kPictureSmallFont, colours::kText,
               Align(gfx::HAlign::kRight, gfx::VAnchor::kCenter));
  }
  for (int i = 0; i <= kMaxTicks; ++i) {
    const double nm = ax.xMin + i * ax.xStep;
    if (nm > ax.xMax + ax.xStep * 1e-6) break;
    const double x = ax.X(plot, nm);
    c.Line(grid, {x, plot.y}, {x, plot.Bottom()});
    c.DrawText(Number(nm), {x, plot.Bottom() + 4}, kPictureSmallFont, colours::kText,
               Align(gfx::HAlign::kCenter, gfx::VAnchor::kTop));
  }
  c.DrawRectangle(frame, plot);
  c.DrawText("ALTITUDE FT", {l.profileArea.x + 8, plot.y - 10}, kPictureSmallFont, colours::kText,
             Align(gfx::HAlign::kLeft, gfx::VAnchor::kBottom));
  c.DrawText("NM", {plot.Right() + 16, plot.Bottom() + 4}, kPictureSmallFont, colours::kText);
}

// "250/" for knots, "M0.78/" for a Mach number (a value below 10), nothing for none.
std::string SpeedText(float speed) {
  if (!(speed > 0 && speed < 1000)) return {};
  char text[32];
  if (speed < 10)
    std::snprintf(text, sizeof text, "M%.2f/", speed);
  else
    std::snprintf(text, sizeof text, "%d/", static_cast<int>(speed));
  return text;
}

bool Placed(const FlightPictureFix& f) { return f.name != "----" && UsableAlong(f.alongNm) && f.alongNm >= 0; }

// A faint line up from each fix passed, its name below the axis, in the first row
// where it does not run into the name before it.
void DrawFixNames(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  const Rect& plot = l.profilePlot;
  const gfx::Pen guide(colours::kGrid, 1.0f, {3, 3});
  double rowEnd[kNameRows];
  std::fill(rowEnd, rowEnd + kNameRows, -1e9);
  for (const FlightPictureFix& f : in.route) {
    if (!Placed(f)) continue;
    const double x = l.axes.X(plot, f.alongNm);
    c.Line(guide, {x, plot.y}, {x, plot.Bottom()});
    const double w = c.MeasureText(f.name, kPictureSmallFont).width;
    int row = 0;
    while (row < kNameRows - 1 && rowEnd[row] > x - w / 2 - 4) ++row;
    rowEnd[row] = x + w / 2;
    c.DrawText(f.name, {x, plot.Bottom() + 22 + row * kNameRowHeight}, kPictureSmallFont, colours::kFix,
               Align(gfx::HAlign::kCenter, gfx::VAnchor::kTop));
  }
}

// A bar at the altitude, with a wedge under it for "at or above" and over it for
// "at or below"; the label to the right.
void DrawConstraintBar(gfx::Canvas& c, Point at, int wedge, const std::string& label) {
  c.Line(gfx::Pen(colours::kConstraint, 2.0f), {at.x - kBarHalf, at.y}, {at.x + kBarHalf, at.y});
  if (wedge != 0) {
    const double tip = at.y + wedge, base = at.y + wedge * kWedgeDepth;
    const Point triangle[] = {{at.x, tip}, {at.x - kWedgeHalf, base}, {at.x + kWedgeHalf, base}};
    c.FillPolygon(gfx::Brush{colours::kConstraint}, triangle);
  }
  c.DrawText(label, {at.x + kBarHalf + 3, at.y}, kPictureSmallFont, colours::kConstraint,
             Align(gfx::HAlign::kLeft, gfx::VAnchor::kCenter));
}

void DrawConstraints(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  const Rect& plot = l.profilePlot;
  for (const FlightPictureFix& f : in.route) {
    if (!Placed(f) || f.altitudeKind == kPictureNoAltitude || !UsableAltitude(f.altitude)) continue;
    if (f.altitudeKind == kPictureWindow && !UsableAltitude(f.altitudeAbove)) continue;
    const double x = l.axes.X(plot, f.alongNm);
    const std::string speed = SpeedText(f.speedConstraint);
    const std::string feet = Number(f.altitude);
    const Point at{x, l.axes.Y(plot, f.altitude)};
    switch (f.altitudeKind) {
      case kPictureAt:
        DrawConstraintBar(c, at, 0, speed + feet);
        break;
      case kPictureAbove:
        DrawConstraintBar(c, at, +1, speed + feet + "A");
        break;
      case kPictureBelow:
        DrawConstraintBar(c, at, -1, speed + feet + "B");
        break;
      case kPictureWindow: {
        const Point lower{x, l.axes.Y(plot, f.altitudeAbove)};
        c.Line(gfx::Pen(colours::kConstraint, 1.0f), at, lower);
        DrawConstraintBar(c, at, -1, speed + feet + "B");
        DrawConstraintBar(c, lower, +1, Number(f.altitudeAbove) + "A");
        break;
      }
      default:
        break;  // an unknown kind: nothing to say about it
    }
  }
}

// The dashed line's key, at the top right of the view.
void DrawPathKey(gfx::Canvas& c, const Rect& area) {
  const char* text = "PREDICTED PATH";
  const double w = c.MeasureText(text, kPictureSmallFont).width;
  const double right = area.Right() - 8, y = area.y + 13;
  c.Line(gfx::Pen(colours::kPredictedPath, 2.0f, {4, 3}), {right - w - 40, y}, {right - w - 8, y});
  c.DrawText(text, {right, y}, kPictureSmallFont, colours::kText, Align(gfx::HAlign::kRight, gfx::VAnchor::kCenter));
}

void DrawPredictedPath(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  const gfx::Pen dashed(colours::kPredictedPath, 2.0f, {4, 3});
  std::vector<Point> run;
  auto flush = [&] {
    if (run.size() >= 2) c.Polyline(dashed, run);
    run.clear();
  };
  for (const FlightPicturePathPoint& p : in.predictedPath) {
    if (!UsableAlong(p.alongNm) || !UsableAltitude(p.altitudeFt)) {
      flush();
      continue;
    }
    run.push_back({l.axes.X(l.profilePlot, p.alongNm), l.axes.Y(l.profilePlot, p.altitudeFt)});
  }
  flush();
}

void DrawFlownAltitude(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  std::vector<ColouredPoint> points;
  points.reserve(in.track.size());
  for (const FlightPictureSample& s : in.track) {
    ColouredPoint p{std::nullopt, PhaseColour(s.vnavPhase)};
    if (UsableAlong(s.alongNm) && UsableAltitude(s.altitudeFt))
      p.at = Point{l.axes.X(l.profilePlot, s.alongNm), l.axes.Y(l.profilePlot, s.altitudeFt)};
    points.push_back(p);
  }
  StrokeColouredRuns(c, points, 2.0f);
}

void DrawProfileMarks(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  for (const FlightPictureMark& m : in.marks) {
    if (!UsableAlong(m.alongNm) || !UsableAltitude(m.altitudeFt)) continue;
    const Point at{l.axes.X(l.profilePlot, m.alongNm), l.axes.Y(l.profilePlot, m.altitudeFt)};
    DrawMark(c, at, m.predicted);
    // Predicted labels above, flown below, so a pair at nearly one place stays readable.
    const double dy = m.predicted ? -(kMarkRadius + 3) : kMarkRadius + 3;
    c.DrawText(m.label, {at.x, at.y + dy}, kPictureSmallFont, colours::kMark,
               Align(gfx::HAlign::kCenter, m.predicted ? gfx::VAnchor::kBottom : gfx::VAnchor::kTop));
  }
}

}  // namespace

void DrawProfileView(gfx::Canvas& c, const FlightPictureInput& in, const FlightPictureLayout& l) {
  const Rect& plot = l.profilePlot;
  DrawViewFrame(c, l.profileArea, "VERTICAL PROFILE");
  DrawPathKey(c, l.profileArea);
  DrawAxes(c, l);
  if (!l.axes.any) {
    c.DrawTextInRect("NO ALTITUDE TO SHOW", plot, kPictureFont, colours::kText);
    return;
  }
  DrawFixNames(c, in, l);
  c.Save();
  // Symbols and labels may stand a little outside the plot, not over the names below.
  c.ClipRect(Rect::FromLTRB(l.profileArea.x, l.profileArea.y + 20, l.profileArea.Right(), plot.Bottom() + 2));
  // The predicted path over the flown altitude: where the flight keeps to it,
  // the dashes still show on the flown line.
  DrawFlownAltitude(c, in, l);
  DrawPredictedPath(c, in, l);
  DrawConstraints(c, in, l);
  DrawProfileMarks(c, in, l);
  c.Restore();
}

}  // namespace sim
