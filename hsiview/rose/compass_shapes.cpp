/*
 * Formats the heading number and draws the shapes that the compass modes share. Points are in
 * design units with negative y ahead; the given RoseFrame turns and places them, and the canvas
 * then strokes them as closed polygons.
 */
#include "hsiview/rose/compass_shapes.h"

#include <cmath>
#include <cstdio>

std::string FormatHeadingBox(double heading) {
  // From 359.5 the format would round up to 360; a value that is not finite also shows 000.
  if (heading >= 359.5 || !std::isfinite(heading)) heading = 0.0;
  char text[16];
  std::snprintf(text, sizeof text, "%03.0f", heading);
  return text;
}

void DrawClosedShape(gfx::Canvas& canvas, const gfx::Pen& pen, const RoseFrame& frame,
                     std::initializer_list<DesignPoint> pts, double phi, double dx) {
  const auto shape = frame.Shape(pts, phi, dx);
  canvas.DrawPolygon(pen, shape);
}

void DrawAdf2Needle(gfx::Canvas& canvas, const gfx::Pen& pen, const RoseFrame& frame, double rd, double phi) {
  const double R = rd;
  // Head and tail are two separate outlines, leaving the middle of the rose free.
  DrawClosedShape(canvas, pen, frame,
                  {{0, -R}, {0, -R - 8}, {3, -R - 5}, {3, -R + 12}, {8, -R + 12}, {8, -R + 15}, {-8, -R + 15},
                   {-8, -R + 12}, {-3, -R + 12}, {-3, -R - 5}, {0, -R - 8}},
                  phi);
  DrawClosedShape(canvas, pen, frame,
                  {{0, R}, {-8, R + 2}, {-8, R + 8}, {0, R + 6}, {8, R + 8}, {8, R + 2}, {0, R}, {3, R}, {3, R - 11},
                   {0, R - 15}, {-3, R - 11}, {-3, R}, {0, R}},
                  phi);
}
