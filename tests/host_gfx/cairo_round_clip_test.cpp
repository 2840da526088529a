// Figures well inside a round clip are painted without it (cairo is far faster
// so). Whatever the clip went through (nested clips, transforms, exclusion,
// save and restore), nothing may then show outside the clip as it really is.
#include <gtest/gtest.h>

#include <vector>

#include "host/gfx/cairo_canvas.h"

namespace gfx {
namespace round_clip {

const Argb kBlack = MakeArgb(0, 0, 0);
const Argb kRed = MakeArgb(255, 0, 0);

struct RoundClipCase {
  const char* name;
  void (*clip)(Canvas&);
  void (*draw)(Canvas&);
  Point lit;   // inside the clip and the figure
  Point dark;  // on the figure, outside the clip
};

void Cross(Canvas& c) {
  c.Line(Pen{kRed, 6.0f}, {0, 60}, {120, 60});
  c.Line(Pen{kRed, 6.0f}, {60, 0}, {60, 120});
}

const RoundClipCase kCases[] = {
    {"ellipse", [](Canvas& c) { c.ClipEllipse({20, 20, 80, 80}); }, Cross, {60, 60}, {10, 60}},
    {"small figure in the middle of a narrower polygon clip",
     [](Canvas& c) {
       c.ClipEllipse({0, 0, 120, 120});
       c.ClipPolygon(std::vector<Point>{{50, 20}, {70, 20}, {70, 100}, {50, 100}});
     },
     [](Canvas& c) { c.DrawRectangle(Pen{kRed, 2.0f}, {40, 50, 40, 20}); }, {60, 50}, {40, 60}},
    {"hole excluded from the ellipse",
     [](Canvas& c) {
       c.ClipEllipse({0, 0, 120, 120});
       c.ExcludeEllipse({40, 40, 40, 40});
     },
     [](Canvas& c) { c.DrawText("WPT", {50, 55}, Font{"Arial", 13.0f}, kRed); c.Line(Pen{kRed, 4.0f}, {30, 30}, {90, 90}); },
     {30, 30}, {60, 60}},
    {"ellipse placed by a translation",
     [](Canvas& c) {
       c.Translate(30, 0);
       c.ClipEllipse({-10, 40, 40, 40});
       c.ResetTransform();
     },
     [](Canvas& c) {
       c.DrawEllipse(Pen{kRed, 2.0f}, {35, 55, 10, 10});
       c.DrawEllipse(Pen{kRed, 2.0f}, {5, 55, 10, 10});
     },
     {40, 55}, {10, 55}},
    {"ellipse turned by a rotation",
     [](Canvas& c) {
       c.Translate(60, 60);
       c.Rotate(90);
       c.ClipEllipse({-55, -12, 110, 24});
       c.ResetTransform();
     },
     Cross, {60, 100}, {100, 60}},
    {"inner clip brought back by restore",
     [](Canvas& c) {
       c.ClipEllipse({0, 0, 120, 120});
       c.Save();
       c.ClipEllipse({40, 40, 40, 40});
       c.Save();
       c.ResetClip();
       c.Restore();
     },
     Cross, {60, 60}, {60, 30}},
    {"miter reaching out of the ellipse",
     [](Canvas& c) { c.ClipEllipse({10, 10, 100, 100}); },
     [](Canvas& c) { c.Polyline(Pen{kRed, 6.0f}, {{50, 60}, {60, 18}, {70, 60}}); }, {55, 39}, {60, 9}},
};

TEST(CairoRoundClip, NothingShowsOutsideTheClip) {
  for (const RoundClipCase& c : kCases) {
    CairoCanvas canvas(120, 120);
    canvas.Clear(kBlack);
    c.clip(canvas);
    c.draw(canvas);
    EXPECT_EQ(canvas.Pixel(static_cast<int>(c.lit.x), static_cast<int>(c.lit.y)), kRed) << c.name;
    EXPECT_EQ(canvas.Pixel(static_cast<int>(c.dark.x), static_cast<int>(c.dark.y)), kBlack) << c.name;
  }
}

}  // namespace round_clip
}  // namespace gfx
