/*
 * Paints the CDU pictures on Cairo canvases from the key and lamp tables of keypad_layout.h, and
 * lists them for the build. DrawCduArt gathers the glass, the key pad with its lamps unlit, the
 * backlight layer and one lit picture per lamp, then sorts them by resource id; ResourcesList
 * turns that same vector into text. The key pad and its overlays go through the same DrawLegend
 * and DrawLamp, so a lit legend has the shape and place of its unlit one.
 */
#include "cdu_art.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "keypad_layout.h"

namespace cduart {

namespace {

using gfx::Argb;
using gfx::MakeArgb;
using gfx::Rect;

const Argb kBody = MakeArgb(52, 55, 59);
const Argb kBodyLight = MakeArgb(92, 96, 102);
const Argb kBodyDark = MakeArgb(24, 25, 27);
const Argb kRecess = MakeArgb(20, 21, 23);
// Shared by the key pad's window and the separate screen picture, so the two match where one lies
// over the other.
const Argb kGlass = MakeArgb(6, 8, 6);
const Argb kKeyGap = MakeArgb(14, 15, 16);
const Argb kKey = MakeArgb(78, 82, 88);
const Argb kKeyLight = MakeArgb(126, 131, 138);
const Argb kKeyDark = MakeArgb(34, 36, 39);
const Argb kLegend = MakeArgb(168, 171, 176);       // white paint, unlit
const Argb kLegendLit = MakeArgb(255, 252, 236);    // with the backlight on
const Argb kCaption = MakeArgb(132, 136, 142);      // printed on the bezel
const Argb kLampOff = MakeArgb(46, 36, 18);
const Argb kLampOffLegend = MakeArgb(110, 90, 52);
const Argb kLampOn = MakeArgb(255, 178, 26);
const Argb kLampOnLegend = MakeArgb(58, 36, 0);
const Argb kExecOff = MakeArgb(58, 62, 54);
const Argb kExecOn = MakeArgb(242, 246, 220);
const Argb kExecOnEdge = MakeArgb(200, 206, 168);

void Fill(gfx::Canvas& c, const Rect& r, Argb colour) { c.FillRect(r, gfx::Brush{colour}); }

// A raised surface: light top and left edge, dark bottom and right edge.
void Raised(gfx::Canvas& c, const Rect& r, Argb face, Argb light, Argb dark) {
  // Each fill covers part of the one before, so the order matters: light leaves a dark column at
  // the right and a dark row at the bottom, then the face leaves one pixel of light at the left
  // and top.
  Fill(c, r, dark);
  Fill(c, {r.x, r.y, r.w - 1, r.h - 1}, light);
  Fill(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, face);
}

// A sunken one: the other way round.
void Sunken(gfx::Canvas& c, const Rect& r, Argb face, Argb light, Argb dark) {
  Fill(c, r, light);
  Fill(c, {r.x, r.y, r.w - 1, r.h - 1}, dark);
  Fill(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, face);
}

gfx::Font LegendFont(float size) { return gfx::Font{"Arial", size, true}; }

// The casts are needed because brace initialisation does not take a run-time int for a double.
Rect BoxOf(const KeyArt& k) {
  return {static_cast<double>(k.x), static_cast<double>(k.y), static_cast<double>(k.w), static_cast<double>(k.h)};
}

// Goes by the number of characters, so that longer legends fit the same key: "A" gets 12, "DEL" 8,
// "5" 11 and "+/-" 8.
float LegendSize(const KeyArt& k) {
  const std::string_view legend = k.legend;
  switch (k.style) {
    case KeyStyle::kDigit:
      return legend.size() > 1 ? 8.0f : 11.0f;
    case KeyStyle::kLetter:
      return legend.size() > 1 ? 8.0f : 12.0f;
    default:
      return 7.5f;
  }
}

// What the backlight lights: the legend of every key (and the dash of the
// line-select keys, the arrows of the BRT rocker).
void DrawLegend(gfx::Canvas& c, const KeyArt& k, Argb colour) {
  const Rect r = BoxOf(k);
  const gfx::Point m = r.Center();
  switch (k.style) {
    case KeyStyle::kLineSelect:
      Fill(c, {m.x - 5, m.y - 1, 10, 2}, colour);
      return;
    case KeyStyle::kBrightnessDown: {
      // y grows downwards, so the point at m.y + 3 is the lower one.
      const gfx::Point down[] = {{m.x - 4, m.y - 2}, {m.x + 4, m.y - 2}, {m.x, m.y + 3}};
      c.FillPolygon(gfx::Brush{colour}, down);
      return;
    }
    case KeyStyle::kBrightnessUp: {
      const gfx::Point up[] = {{m.x - 4, m.y + 3}, {m.x + 4, m.y + 3}, {m.x, m.y - 2}};
      c.FillPolygon(gfx::Brush{colour}, up);
      return;
    }
    default:
      // Keys with an empty legend, such as INOP, stay blank. A two-line legend goes to the canvas
      // whole, line break included.
      if (*k.legend) c.DrawTextInRect(k.legend, r, LegendFont(LegendSize(k)), colour);
      return;
  }
}

// The gap reaches one pixel beyond the key, so a key paints over the edge of a neighbour that
// touches it. This happens at the rocker: BRT_UP starts at x = 266 and is drawn first, then the
// gap of BRT_DOWN (251 to 265) covers column 266 and parts the halves.
void DrawKey(gfx::Canvas& c, const KeyArt& k) {
  const Rect r = BoxOf(k);
  // Each rocker half is its own key; together they form one rocker.
  Fill(c, {r.x - 1, r.y - 1, r.w + 2, r.h + 2}, kKeyGap);
  Raised(c, r, kKey, kKeyLight, kKeyDark);
  DrawLegend(c, k, kLegend);
}

// Letters read top to bottom, each centred in its share of the lamp.
void DrawLampLegend(gfx::Canvas& c, const Rect& r, std::string_view legend, Argb colour) {
  if (legend.empty()) return;
  // A lamp 30 high has 28 pixels inside its border: 7 for each letter of DSPY, about 9.3 for each
  // of MSG.
  const double step = r.h / static_cast<double>(legend.size());
  for (size_t i = 0; i < legend.size(); ++i)
    c.DrawTextInRect(std::string(1, legend[i]), {r.x, r.y + step * static_cast<double>(i), r.w, step},
                     LegendFont(7.5f), colour);
}

// The rectangle comes from the caller, not from the lamp, so the same code draws at the lamp's
// place on the key pad and at the origin of its own overlay.
void DrawLamp(gfx::Canvas& c, const LampArt& lamp, const Rect& r, bool lit) {
  if (*lamp.legend == '\0') {
    // The EXEC bar above the EXEC key.
    Fill(c, r, lit ? kExecOnEdge : kKeyGap);
    Fill(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, lit ? kExecOn : kExecOff);
    return;
  }
  // Unlike the EXEC bar, a lamp with a legend keeps its dark border when lit.
  Fill(c, r, kKeyGap);
  Fill(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, lit ? kLampOn : kLampOff);
  DrawLampLegend(c, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, lamp.legend, lit ? kLampOnLegend : kLampOffLegend);
}

std::unique_ptr<gfx::CairoCanvas> Keypad() {
  auto c = std::make_unique<gfx::CairoCanvas>(kKeypadWidth, kKeypadHeight);
  Raised(*c, {0, 0, kKeypadWidth, kKeypadHeight}, kBody, kBodyLight, kBodyDark);
  // A second bevel inside the first makes the edge two pixels wide.
  Raised(*c, {1, 1, kKeypadWidth - 2, kKeypadHeight - 2}, kBody, kBodyLight, kBodyDark);
  // The screen's window, sunk into the bezel between the line-select keys.
  const Rect window{kScreenX, kScreenY, kScreenWidth, kScreenHeight};
  // The frame fills columns 29 to 290, just between the gaps of the line-select keys at 28 and
  // 291. Keys are drawn later, so a wider frame would be painted over. Inwards from the edge come
  // one pixel of recess, one of black, then the glass.
  Sunken(*c, {window.x - 3, window.y - 3, window.w + 6, window.h + 6}, kRecess, kBodyLight, kBodyDark);
  Fill(*c, {window.x - 1, window.y - 1, window.w + 2, window.h + 2}, MakeArgb(0, 0, 0));
  Fill(*c, window, kGlass);
  c->DrawTextInRect("BRT", {251, 214, 30, 10}, LegendFont(7.0f), kCaption);
  for (const KeyArt& k : KeypadKeys()) DrawKey(*c, k);
  for (const LampArt& lamp : KeypadLamps())
    DrawLamp(*c, lamp, {static_cast<double>(lamp.x), static_cast<double>(lamp.y), static_cast<double>(lamp.w),
                        static_cast<double>(lamp.h)}, false);
  // Our own mark: this key pad is drawn for the project, after no other.
  c->DrawTextInRect("AV CDU", {4, 462, 34, 12}, LegendFont(6.5f), kCaption);
  return c;
}

// As large as the key pad, so the legends need no offset. Captions and lamps are left out: they do
// not light with the keys.
std::unique_ptr<gfx::CairoCanvas> Backlight() {
  auto c = std::make_unique<gfx::CairoCanvas>(kKeypadWidth, kKeypadHeight);
  for (const KeyArt& k : KeypadKeys()) DrawLegend(*c, k, kLegendLit);
  return c;
}

std::unique_ptr<gfx::CairoCanvas> LitLamp(const LampArt& lamp) {
  auto c = std::make_unique<gfx::CairoCanvas>(lamp.w, lamp.h);
  DrawLamp(*c, lamp, {0, 0, static_cast<double>(lamp.w), static_cast<double>(lamp.h)}, true);
  return c;
}

std::unique_ptr<gfx::CairoCanvas> Screen() {
  auto c = std::make_unique<gfx::CairoCanvas>(kScreenWidth, kScreenHeight);
  c->Clear(kGlass);
  return c;
}

}  // namespace

std::vector<ArtFile> DrawCduArt() {
  std::vector<ArtFile> files;
  files.push_back({0x5000, "cdu_screen.png", Screen()});
  files.push_back({0x6100, "keypad.png", Keypad()});
  files.push_back({0x6105, "keypad_backlight.png", Backlight()});
  for (const LampArt& lamp : KeypadLamps()) files.push_back({lamp.resourceId, lamp.file, LitLamp(lamp)});
  // Needed because the backlight, 0x6105, is added before the lamps 0x6101 to 0x6104. The sort is
  // not stable, so ids must differ for a fixed order.
  std::sort(files.begin(), files.end(), [](const ArtFile& a, const ArtFile& b) { return a.resourceId < b.resourceId; });
  return files;
}

std::string ResourcesList(const std::vector<ArtFile>& files) {
  std::string text =
      "# The bitmaps of fmcore's gauges: resource id and file. Written by tools/cduart;\n"
      "# cmake/AvResources.cmake builds them into the module.\n";
  for (const ArtFile& f : files) {
    // Holds a four-digit id and a file name of up to 87 characters; snprintf would cut a longer
    // line, newline included.
    char line[96];
    std::snprintf(line, sizeof line, "0x%04X %s\n", static_cast<unsigned>(f.resourceId), f.file.c_str());
    text += line;
  }
  return text;
}

}  // namespace cduart
