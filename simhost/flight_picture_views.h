// The two views of the flight picture and the pieces they share.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/gfx/canvas.h"
#include "simhost/flight_picture.h"
#include "simhost/flight_picture_layout.h"

namespace sim {

inline const gfx::Font kPictureFont{"Arial", 12.0f};
inline const gfx::Font kPictureSmallFont{"Arial", 11.0f};
inline const gfx::Font kPictureHeadingFont{"Arial", 13.0f, true};

inline constexpr double kMarkRadius = 5.0;

inline gfx::TextOptions Align(gfx::HAlign h, gfx::VAnchor v) { return {h, v, std::nullopt}; }

void DrawPlanView(gfx::Canvas& canvas, const FlightPictureInput& in, const FlightPictureLayout& layout);
void DrawProfileView(gfx::Canvas& canvas, const FlightPictureInput& in, const FlightPictureLayout& layout);

// Strokes points as one line per run of the same colour; an empty point (a value
// left out) breaks the line. Runs join: each starts at the previous run's end.
struct ColouredPoint {
  std::optional<gfx::Point> at;
  gfx::Argb colour = 0;
};
void StrokeColouredRuns(gfx::Canvas& canvas, std::span<const ColouredPoint> points, float width);

// A T/C or T/D mark: predicted hollow, flown filled.
void DrawMark(gfx::Canvas& canvas, gfx::Point at, bool predicted);

// A framed, white view area with its heading at the top left; returns the heading's width.
double DrawViewFrame(gfx::Canvas& canvas, const gfx::Rect& area, std::string_view heading);

}  // namespace sim
