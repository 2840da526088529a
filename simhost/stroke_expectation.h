// Drawn lines and paths that scenarios look for: a stroke of a pen colour and
// dash pattern, and optionally one that passes through a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simhost/drawn_place.h"

namespace sim {

class Simulator;

struct StrokeQuery {
  std::string gauge;
  std::vector<float> dashes;  // on/off lengths in pen widths; empty: any pattern
  DrawnPlace place;           // the pen's colour; the point is one the stroke passes through
  bool onScreen = false;      // every point of the stroke lies on the gauge's surface
};

// Parses GAUGE [colour 0xAARRGGBB] [dashes A B ...] [through X Y [within D]] [on-screen];
// false with *error.
bool ParseStrokeQuery(const std::vector<std::string>& args, StrokeQuery* query, std::string* error);

// How many stroked primitives of the gauge's last frame match (the points of a
// line, polyline, polygon or path: its corners and the ends of its pieces).
int CountDrawnStrokes(Simulator& sim, const StrokeQuery& query);

// The query as a failure message shows it.
std::string DescribeStrokeQuery(const StrokeQuery& query);

}  // namespace sim
