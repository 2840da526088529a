// A display skips a symbol or label the canvas says may not show, before making
// it: wherever the canvas says so, painting it must change no pixel, however
// the surface is clipped and turned, for the widest characters and every anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/image.h"

namespace gfx {
namespace may_show {

const Argb kWhite = MakeArgb(255, 255, 255);
constexpr int kSide = 120;

struct ClipCase {
  const char* name;
  void (*set)(Canvas&);
};

const ClipCase kClips[] = {
    {"no clip", [](Canvas&) {}},
    {"round clip", [](Canvas& c) { c.ClipEllipse({20, 20, 80, 80}); }},
    {"round clip, canvas moved", [](Canvas& c) {
       c.ClipEllipse({10, 30, 90, 70});
       c.Translate(13.4, -7.8);
     }},
    {"canvas turned", [](Canvas& c) {
       c.Translate(60, 60);
       c.Rotate(33);
       c.Translate(-60, -60);
     }},
};

struct TextCase {
  std::string text;
  int lines, chars;
  TextOptions opts;
};

const TextCase kTexts[] = {
    {"W@M", 1, 3, {HAlign::kLeft, VAnchor::kTop, std::nullopt}},
    {"W@M", 1, 3, {HAlign::kRight, VAnchor::kBottom, std::nullopt}},
    {"MW\nW@MW\n@", 3, 4, {HAlign::kCenter, VAnchor::kCenter, std::nullopt}},
    {"gjW", 1, 3, {HAlign::kLeft, VAnchor::kBaseline, std::nullopt}},
};

// Every place of a grid around and beyond the surface and the clip.
std::vector<Point> Places() {
  std::vector<Point> places;
  for (double y = -70.5; y < kSide + 70; y += 9.25)
    for (double x = -90.25; x < kSide + 90; x += 9.5) places.push_back({x, y});
  return places;
}

// Paints on a cleared canvas with the clip set; true when a pixel changed.
template <typename Paint>
bool Changes(const ClipCase& clip, const Paint& paint) {
  CairoCanvas canvas(kSide, kSide);
  canvas.Clear(MakeArgb(0, 0, 0));
  clip.set(canvas);
  const Image before = canvas.ToImage("before");
  paint(canvas);
  const Image after = canvas.ToImage("after");
  return !std::equal(after.Words().begin(), after.Words().end(), before.Words().begin());
}

TEST(CairoMayShow, TextItSaysMayNotShowPaintsNothing) {
  const Font font{"Arial", 17.0f};
  for (const ClipCase& clip : kClips) {
    int hidden = 0, shown = 0;
    for (const TextCase& t : kTexts)
      for (const Point& at : Places()) {
        bool may = false;
        const bool changes = Changes(clip, [&](Canvas& c) {
          may = c.MayShowText(at, font, t.opts, t.lines, t.chars);
          c.DrawText(t.text, at, font, kWhite, t.opts);
        });
        if (!may) {
          EXPECT_FALSE(changes) << clip.name << ": \"" << t.text << "\" at " << at.x << ", " << at.y;
        }
        (may ? shown : hidden) += 1;
      }
    EXPECT_GT(hidden, 0) << clip.name;
    EXPECT_GT(shown, 0) << clip.name;
  }
}

TEST(CairoMayShow, FigureItSaysMayNotShowPaintsNothing) {
  const Pen pens[] = {Pen{kWhite, 0.0f}, Pen{kWhite, 5.0f}};
  for (const ClipCase& clip : kClips)
    for (const Pen& pen : pens) {
      int hidden = 0;
      for (const Point& at : Places()) {
        const Rect box{at.x - 6, at.y - 4, 12, 8};
        // A sharp outline: its miters reach furthest past the box.
        const Point spike[] = {{box.x, box.y}, {box.Right(), box.Center().y}, {box.x, box.Bottom()}};
        bool may = false;
        const bool changes = Changes(clip, [&](Canvas& c) {
          may = c.MayShow(box, &pen);
          c.DrawPolygon(pen, spike);
          c.FillEllipse(Brush{kWhite}, box);
        });
        if (!may) {
          EXPECT_FALSE(changes) << clip.name << ": box at " << at.x << ", " << at.y;
        }
        hidden += may ? 0 : 1;
      }
      EXPECT_GT(hidden, 0) << clip.name;
    }
}

}  // namespace may_show
}  // namespace gfx
