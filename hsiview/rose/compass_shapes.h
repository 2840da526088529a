// The drawing the full-rose modes and the expanded modes (hsiview/map) share:
// the heading box's number, a design-unit shape drawn closed on the compass
// and the ADF 2 needle.
#pragma once

#include <initializer_list>
#include <string>

#include "hsiview/rose/rose_painter.h"

// The heading box's number: "%03.0f", 359.5 and above showing 000.
std::string FormatHeadingBox(double heading);

// The closed shape of design points pts, turned by phi degrees clockwise and
// moved by dx design units across.
void DrawClosedShape(gfx::Canvas& canvas, const gfx::Pen& pen, const RoseFrame& frame,
                     std::initializer_list<DesignPoint> pts, double phi, double dx = 0);

// The ADF 2 needle, a double-line pointer with its tail, at compass radius rd
// design units, turned by phi degrees.
void DrawAdf2Needle(gfx::Canvas& canvas, const gfx::Pen& pen, const RoseFrame& frame, double rd, double phi);
