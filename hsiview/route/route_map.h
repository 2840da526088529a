// The FMC's picture on the MAP and PLAN displays: background symbols, FIX INFO,
// routes with their waypoints, labels, holds, T/C and T/D, airports and runways,
// and the active waypoint's time and distance.
#pragma once

#include <string>

#include "host/gfx/canvas.h"

struct EhsiModule;

// heading: the map's up direction in degrees (the track in MAP); (cx, cy) the
// aircraft on the screen, rx and ry the pixels of the full range.
void DrawRouteAndMapData(EhsiModule& m, gfx::Canvas& canvas, double heading, double cx, double cy, double rx,
                         double ry);

// A waypoint label's predicted time: "%04.0f" of hours x 100 + minutes - 0.01
// with the z; minutes that print as 60 carry into the next hour (23 to 00).
std::string FormatPredictedTime(double hours);
// The active waypoint's ETA "%02d%04.1fz" at clock hours t.
std::string FormatWaypointEta(double hours);
// The active waypoint's distance: "%3.0fnm" from 100 up, else "%3.1fnm".
std::string FormatWaypointDistance(double nm);
// The label name: a procedure leg of type 3 or 4 shows its name without the
// first and last characters (names shorter than 2 shown as they are).
std::string WaypointLabelName(const char* name, size_t size, int32_t procLegType);
// The whole label: the name alone, or with DATA and a predicted time the
// constraint and time lines.
std::string WaypointLabel(const std::string& name, bool data, float predictedTime, uint32_t constraintFlags,
                          int32_t altitudeKind, int32_t altitude, int32_t altitudeAbove);
// The most lines of a label (name, two altitudes, time) and the most characters
// of a line other than the name (an altitude of 32 bits signed and its letter).
constexpr int kWaypointLabelMostLines = 4;
constexpr int kWaypointLabelMostFigures = 12;
