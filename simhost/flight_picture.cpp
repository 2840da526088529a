/*
 * Turns a flight's data into a picture. The layout is computed once from the whole input, the
 * background and title are painted, and the same layout then goes to the plan and the profile
 * view, so both share one set of scales. Writing a PNG wraps that drawing in a canvas of fixed
 * size and reports failure as text. The remaining functions read a leg's constraint flags and draw
 * coloured lines, marks and view frames.
 */
#include "simhost/flight_picture.h"

#include <cmath>
#include <system_error>

#include "common/fmc/route_enums.h"
#include "host/gfx/cairo_canvas.h"
#include "simhost/flight_picture_layout.h"
#include "simhost/flight_picture_views.h"

namespace sim {

namespace colours = picture_colours;

// The low 16 bits of the flags speak for the altitude and the high 16 for the speed; a half must
// be all zero for its value to count as a constraint.
int FlightPictureAltitudeKindOf(uint32_t constraintFlags, int32_t altitudeKind) {
  if ((constraintFlags & 0xFFFFu) != 0) return kPictureNoAltitude;  // a prediction (or unknown flags)
  if (altitudeKind < ALT_AT || altitudeKind > ALT_WINDOW) return kPictureNoAltitude;
  return altitudeKind + 1;
}

float FlightPictureSpeedConstraintOf(uint32_t constraintFlags, float speed) {
  // NaN compares false with everything, so the finite check has to stand beside the test for zero
  // or less.
  if ((constraintFlags >> 16) != 0 || !std::isfinite(speed) || speed <= 0) return 0;
  return speed;
}

void StrokeColouredRuns(gfx::Canvas& canvas, std::span<const ColouredPoint> points, float width) {
  std::vector<gfx::Point> run;
  gfx::Argb colour = 0;
  auto flush = [&] {
    if (run.size() >= 2) canvas.Polyline(gfx::Pen(colour, width), run);
    run.clear();
  };
  for (const ColouredPoint& p : points) {
    if (!p.at) {
      flush();
      continue;
    }
    if (!run.empty() && p.colour != colour) {
      // The last point is copied before flush empties the run, then opens the next one, so a
      // colour change leaves no gap. With A and B red and C blue, A-B is drawn red and B-C blue.
      const gfx::Point joint = run.back();
      flush();
      run.push_back(joint);
    }
    colour = p.colour;
    run.push_back(*p.at);
  }
  flush();
}

void DrawMark(gfx::Canvas& canvas, gfx::Point at, bool predicted) {
  const gfx::Rect box{at.x - kMarkRadius, at.y - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius};
  if (predicted) {
    // Filled with the background first, so that lines already drawn under a predicted mark don't
    // show through its ring.
    canvas.FillEllipse(gfx::Brush{colours::kBackground}, box);
    canvas.DrawEllipse(gfx::Pen(colours::kMark, 1.5f), box);
  } else {
    canvas.FillEllipse(gfx::Brush{colours::kMark}, box);
  }
}

double DrawViewFrame(gfx::Canvas& canvas, const gfx::Rect& area, std::string_view heading) {
  canvas.FillRect(area, gfx::Brush{colours::kBackground});
  canvas.DrawRectangle(gfx::Pen(colours::kFrame, 1.0f), area);
  canvas.DrawText(heading, {area.x + 8, area.y + 6}, kPictureHeadingFont, colours::kText);
  return canvas.MeasureText(heading, kPictureHeadingFont).width;
}

void DrawFlightPicture(gfx::Canvas& canvas, const FlightPictureInput& in, int width, int height) {
  const FlightPictureLayout layout = LayOutFlightPicture(in, width, height);
  // The plan's left margin serves as the bottom margin too: at 1200 by 1600 the profile ends at
  // 1590, and 10 more reaches the canvas edge.
  const gfx::Rect whole{0, 0, layout.titleArea.w, layout.profileArea.Bottom() + layout.planArea.x};
  canvas.FillRect(whole, gfx::Brush{colours::kBackground});
  canvas.DrawTextInRect(in.title, layout.titleArea, gfx::Font{"Arial", 18.0f, true}, colours::kText);
  DrawPlanView(canvas, in, layout);
  DrawProfileView(canvas, in, layout);
}

bool WriteFlightPicture(const FlightPictureInput& in, const std::filesystem::path& png, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (png.empty()) return fail("no file named for the flight picture");
  std::error_code ec;
  // A bare file name has no parent path, so the current folder is checked instead.
  const std::filesystem::path folder = png.has_parent_path() ? png.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec))
    return fail("cannot write " + png.string() + ": no folder " + folder.string());
  gfx::CairoCanvas canvas(kFlightPictureWidth, kFlightPictureHeight);
  DrawFlightPicture(canvas, in, kFlightPictureWidth, kFlightPictureHeight);
  if (!canvas.WritePng(png.string())) return fail("cannot write " + png.string());
  return true;
}

}  // namespace sim
