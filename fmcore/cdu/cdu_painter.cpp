/*
 * Paints a CDU screen buffer onto a canvas: black ground first, then the page's separator lines,
 * then the cells row by row. A cell's first byte and font code decide whether it becomes entry
 * boxes, text in one font or text split between two. Sizes, fonts and pens live in the painter
 * state and must be created before a paint; pens also have to be made again when the brightness
 * changes, since they store their colour. Alignment and transparency carry over from cell to cell
 * within a frame, so the order of painting matters.
 */
#include "fmcore/cdu/cdu_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/systems/cdu_screen_geometry.h"
#include "fmcore/cdu/cdu_page_rules.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// No page shows more boxes than a line holds; a corrupt count draws no more.
constexpr int kMaxBoxes = 24;

// GDI text alignment bits as the cells store them.
constexpr int32_t kTaRight = 2;
constexpr int32_t kTaCenter = 6;
constexpr int32_t kTaBottom = 8;
constexpr int32_t kTaBaseline = 24;

gfx::Argb Green(float brightness) { return gfx::ArgbFromColorref(CduGreen(brightness)); }

// What the device context holds while one frame is drawn.
struct FrameState {
  gfx::Font font;  // the surface's own font until one of ours is selected
  int32_t align = 0;
  bool transparent = false;
};

gfx::TextOptions OptionsFor(const FrameState& f) {
  gfx::TextOptions o;
  // Centre (6) contains the bit of right (2), and baseline (24) that of bottom (8), so the masked
  // value is compared whole: 14 gives centre and bottom.
  const int32_t h = f.align & kTaCenter;
  o.h = h == kTaCenter ? gfx::HAlign::kCenter : (h == kTaRight ? gfx::HAlign::kRight : gfx::HAlign::kLeft);
  const int32_t v = f.align & kTaBaseline;
  o.v = v == kTaBaseline ? gfx::VAnchor::kBaseline : (v == kTaBottom ? gfx::VAnchor::kBottom : gfx::VAnchor::kTop);
  // Opaque text blacks out what lies under it; transparent text leaves it visible.
  if (!f.transparent) o.background = gfx::MakeArgb(0, 0, 0);
  return o;
}

bool Usable(const CduFontStyle& font) { return font.sizePx >= 1.0f; }

void Select(const CduPainterState& p, FrameState& f, const CduFontStyle& font) {
  // Without created fonts, or with one under a pixel high, the font already selected stays in use.
  if (p.fontsCreated && Usable(font)) f.font = CduFont(font);
}

int BoxWidth(const CduPainterState& p, gfx::Canvas& canvas) {
  // Boxes are as wide as the large font's "O", so they grow and shrink with the text.
  return static_cast<int>(std::lround(canvas.MeasureText("O", CduFont(p.largeFont)).width));
}

int BoxLeft(const CduPainterState& p, int side, int count, int boxWidth) {
  // Column 4 means the right side: on a 400 px screen, 5 boxes of 12 px start at 400 - 60 - 4 =
  // 336 and end 4 px from the edge.
  return side == 4 ? p.widthPx - count * boxWidth - 4 : 4;
}

void DrawBoxes(const CduPainterState& p, gfx::Canvas& canvas, int x, int top, int height, int count, int w) {
  const gfx::Pen pen = CduPen(p.solidPen);
  // This is the first box's left edge. Each box below adds only its top, right side and bottom, so
  // neighbours share one upright.
  canvas.Line(pen, x, top, x, top + height + 1);
  for (int i = 0; i < count; ++i) {
    const double bx = x + i * w;
    canvas.Polyline(pen, {{bx, double(top)}, {bx + w, double(top)}, {bx + w, double(top + height)},
                          {bx, double(top + height)}});
  }
}

// Blanks box i of a group and writes a mark at its middle.
void MarkBox(const CduPainterState& p, gfx::Canvas& canvas, int x, int top, int height, int w, int i,
             std::string_view mark, bool transparent) {
  // With x = 4, w = 12 and i = 3 the fill runs from 41 to 52: the uprights at 40 and 52 stay,
  // while the top and bottom lines are painted over.
  canvas.FillRect(gfx::Rect::FromLTRB(x + i * w + 1, top, x + (i + 1) * w, top + height + 1),
                  gfx::Brush{p.blackBrushArgb});
  gfx::TextOptions o;
  if (!transparent) o.background = gfx::MakeArgb(0, 0, 0);
  canvas.DrawText(mark, {double(x + i * w + w / 2), double(top)}, CduFont(p.largeFont), Green(p.cduBrightness), o);
}

int ClampCount(int count) { return std::clamp(count, 0, kMaxBoxes); }

// Odd rows sit 3 px lower: at height 420, row 2 is at 60 and row 3 at 90 + 3 = 93.
int RowY(int row, int h) { return row * h / 14 + (row % 2 == 1 ? 3 : 0); }
int CellX(int column, int w) { return column * w / 4; }
int QuarterCentre(int column, int w) {
  // Columns 0, 1, 3 and 4 map to the four quarters: at width 400 their centres are 50, 150, 250
  // and 350. Column 2 would land on column 1's centre, so the callers keep it out.
  return (column <= 1 ? column : column - 1) * w / 4 + w / 8;
}

void PaintSingleFontText(const CduPainterState& p, gfx::Canvas& canvas, FrameState& f, const CduCell& cell,
                         std::string_view text, int row, int column) {
  const gfx::Font saved = f.font;
  Select(p, f, cell.font == CDU_FONT_LARGE ? p.largeFont : cell.font == CDU_FONT_SMALL ? p.smallFont : p.largerFont);
  // Quarter centring is not stored as an alignment; the branches below deal with it. In column 2
  // the alignment left by the previous cell then applies.
  if (cell.align != CDU_ALIGN_QUARTER_CENTER) f.align = cell.align;
  double x, y;
  if (cell.align != CDU_ALIGN_QUARTER_CENTER || column == 2 || row == CDU_SCRATCHPAD_ROW) {
    // The outer columns override the cell's own alignment: column 4 has its x at the full width,
    // so its text must run leftwards to stay on the screen.
    if (column == 0) f.align = CDU_ALIGN_LEFT;
    if (column == 4) f.align = CDU_ALIGN_RIGHT;
    if (row == 12) f.transparent = true;
    x = row == CDU_SCRATCHPAD_ROW ? CellX(column, p.widthPx) + 10 : CellX(column, p.widthPx);
    // The scratchpad row skips the odd-row offset of RowY, and its text starts 10 px further
    // right.
    y = row == CDU_SCRATCHPAD_ROW ? CDU_SCRATCHPAD_ROW * p.heightPx / 14 : RowY(row, p.heightPx);
  } else {
    if (row == 12) f.transparent = true;
    f.align = CDU_ALIGN_CENTER;
    x = QuarterCentre(column, p.widthPx);
    y = RowY(row, p.heightPx);
  }
  canvas.DrawText(text, {x, y}, f.font, Green(p.cduBrightness), OptionsFor(f));
  // Only the font is put back; the alignment and the row 12 transparency stay set for the cells
  // that follow.
  f.font = saved;
}

void PaintTwoFontText(const CduPainterState& p, gfx::Canvas& canvas, FrameState& f, const CduCell& cell,
                      std::string_view text, int row, int column) {
  const bool smallFirst = cell.font < CDU_FONT_LARGE_FIRST;
  // The font code also carries the split: CDU_FONT_SMALL_FIRST + 3 means three small characters,
  // then the rest in the large font.
  const int32_t n = smallFirst ? cell.font - CDU_FONT_SMALL_FIRST : cell.font - CDU_FONT_LARGE_FIRST;
  // Limited to the text's length, since substr throws when it starts past the end.
  const size_t split = std::min(text.size(), static_cast<size_t>(std::max<int32_t>(n, 0)));
  const std::string_view first = text.substr(0, split), second = text.substr(split);
  const CduFontStyle& firstFont = smallFirst ? p.smallFont : p.largeFont;
  const CduFontStyle& secondFont = smallFirst ? p.largeFont : p.smallFont;
  // Moves the second part 1 px down when it is the large one and 1 px up when it is the small one.
  const int d = smallFirst ? 1 : -1;
  const gfx::TextSize s1 = canvas.MeasureText(first, CduFont(firstFont)),
                      s2 = canvas.MeasureText(second, CduFont(secondFont));
  const double w1 = std::trunc(s1.width), w2 = std::trunc(s2.width);
  const double h = std::trunc(std::max(s1.height, s2.height));
  double x1 = CellX(column, p.widthPx), x2 = x1 + w1;
  if (cell.align == CDU_ALIGN_QUARTER_CENTER && column != 2) {
    // Centres both parts as one: at width 400 in column 1, widths 30 and 21 give 150 - 25 = 125
    // for the first and 155 for the second.
    x1 = QuarterCentre(column, p.widthPx) - std::trunc((w1 + w2) / 2);
    x2 = x1 + w1;
  } else if (column == 0) {
    x1 = 0;
    x2 = w1;
  } else if (column == 4) {
    // Worked out from the right edge backwards, so the second part ends exactly at the screen's
    // width.
    x2 = p.widthPx - w2;
    x1 = x2 - w1;
  }
  if (row == 12) f.transparent = true;
  const gfx::Font saved = f.font;
  f.align = kTaBottom;  // left and bottom
  const double y = RowY(row, p.heightPx);
  // The second part goes first, so where the two overlap the first part ends up on top.
  Select(p, f, secondFont);
  canvas.DrawText(second, {x2, y + h + d}, f.font, Green(p.cduBrightness), OptionsFor(f));
  Select(p, f, firstFont);
  canvas.DrawText(first, {x1, y + h}, f.font, Green(p.cduBrightness), OptionsFor(f));
  f.font = saved;
}

}  // namespace

gfx::Font CduFont(const CduFontStyle& style) {
  gfx::Font font;
  font.family = style.family;
  font.size = style.sizePx;
  font.gdiCellHeight = style.gdiCellHeight;
  return font;
}

gfx::Pen CduPen(const CduPenStyle& style) {
  if (style.dotted) return gfx::Pen(style.argb, style.widthPx, {}, gfx::PenStyle::kDotted);
  return gfx::Pen(style.argb, style.widthPx);
}

uint32_t CurrentCduColour(const CduPainterState& p) { return CduGreen(p.cduBrightness); }

void CreateCduFonts(CduPainterState& p, int widthPx, int heightPx) {
  // The painting takes its positions from the sizes stored here, so a new screen size needs this
  // call again.
  p.widthPx = widthPx;
  p.heightPx = heightPx;
  p.smallUnitPx = CduSmallUnitPx(heightPx);
  p.largeUnitPx = CduLargeUnitPx(heightPx);
  auto make = [](const char* face, float cellHeightPx) {
    CduFontStyle font;
    font.family = face;
    font.sizePx = cellHeightPx;
    font.gdiCellHeight = true;
    return font;
  };
  const CduFontHeightsPx heights = CduFontHeights(heightPx);
  p.largeFont = make(kCduLargeFace, heights.large);
  p.smallFont = make(kCduSmallFace, heights.small);
  p.largerFont = make(kCduLargeFace, heights.larger);
  p.fontsCreated = true;
}

void DeleteCduFonts(CduPainterState& p) {
  p.fontsCreated = false;
  p.largeFont = p.smallFont = p.largerFont = CduFontStyle{};
}

void CreateCduPens(CduPainterState& p, int mode) {
  // Mode 1 drops the pens and makes new ones, mode 2 only drops them, and another mode makes them
  // without dropping first.
  if (mode == 1 || mode == 2) {
    p.pensCreated = false;
    p.solidPen = p.dottedPen = CduPenStyle{};
    if (mode == 2) return;
  }
  const gfx::Argb green = Green(p.cduBrightness);
  p.solidPen = CduPenStyle{green, 0.0f, false};
  p.dottedPen = CduPenStyle{green, 0.0f, true};
  p.blackBrushArgb = gfx::MakeArgb(0, 0, 0);
  p.pensCreated = true;
  ++p.pensMade;
}

void ClearCduScreen(const CduPainterState& p, gfx::Canvas& canvas) {
  // Uses a fixed black instead of the stored brush colour, so it does not depend on CreateCduPens
  // having run.
  canvas.FillRect({0, 0, double(p.widthPx + 1), double(p.heightPx + 1)}, gfx::Brush{gfx::MakeArgb(0, 0, 0)});
}

void DrawSeparatorLine(const CduPainterState& p, gfx::Canvas& canvas, int x, int y, int length) {
  canvas.Line(CduPen(p.dottedPen), x, y, x + length, y);
}

void DrawBoxPrompt(const CduPainterState& p, gfx::Canvas& canvas, int side, int top, int height, int count) {
  // Clamped before the position is worked out, because on the right side the count also sets where
  // the group starts.
  count = ClampCount(count);
  const int w = BoxWidth(p, canvas);
  DrawBoxes(p, canvas, BoxLeft(p, side, count, w), top, height, count, w);
}

void DrawDecimalBoxPrompt(const CduPainterState& p, gfx::Canvas& canvas, int side, int top, int height, int count) {
  count = ClampCount(count);
  const int w = BoxWidth(p, canvas);
  // The two extra boxes are the point and one decimal: a count of 3 gives 5 boxes, with the point
  // in box 3 and the tenths in box 4, counted from 0.
  const int x = BoxLeft(p, side, count + 2, w);
  DrawBoxes(p, canvas, x, top, height, count + 2, w);
  MarkBox(p, canvas, x, top, height, w, count, ".", false);
}

void DrawLatLonBoxPrompt(const CduPainterState& p, gfx::Canvas& canvas, int side, int top, int height) {
  const int w = BoxWidth(p, canvas);
  const int x = BoxLeft(p, side, 18, w);
  DrawBoxes(p, canvas, x, top, height, 18, w);
  // Box numbers count from 0 and fit a position such as N47°32.1 W122°18.2, whose 18 characters
  // have their marks and the space at exactly these places.
  static const struct {
    int box;
    const char* mark;
  } kMarks[] = {{3, "\xB0"}, {6, "."}, {8, " "}, {13, "\xB0"}, {16, "."}};
  for (const auto& m : kMarks) MarkBox(p, canvas, x, top, height, w, m.box, m.mark, false);
}

void PaintCduScreen(const CduPainterState& p, gfx::Canvas& canvas, const CduScreenBuffer& screen, int32_t pageId) {
  canvas.FillRect({0, 0, double(p.widthPx + 1), double(p.heightPx + 1)}, gfx::Brush{p.blackBrushArgb});
  FrameState f;
  const double s = p.smallUnitPx, L = p.largeUnitPx;
  switch (PageRulesFor(pageId).separator) {
    case SeparatorKind::kLower:
      DrawSeparatorLine(p, canvas, 1, static_cast<int>(6.8 * s + 5 * L), p.widthPx - 1);
      break;
    case SeparatorKind::kMiddle:
      DrawSeparatorLine(p, canvas, 1, static_cast<int>(5.8 * s + 4 * L), p.widthPx - 1);
      break;
    case SeparatorKind::kUpperAndMiddle:
      DrawSeparatorLine(p, canvas, 1, static_cast<int>(3.8 * s + 2 * L), p.widthPx - 1);
      DrawSeparatorLine(p, canvas, 1, static_cast<int>(5.8 * s + 4 * L), p.widthPx - 1);
      break;
    case SeparatorKind::kNone:
      break;
  }
  for (int r = 0; r < CDU_ROWS; ++r) {
    for (int c = 0; c < CDU_COLUMNS; ++c) {
      const CduCell& cell = screen.cells[r][c];
      // Stops at one less than the array size, so a text without a terminator is not read past its
      // cell.
      const std::string_view text(cell.text, strnlen(cell.text, sizeof cell.text - 1));
      if (text.empty()) continue;
      // Read as unsigned, so a byte above 127 does not turn negative in the range test below.
      const auto first = static_cast<unsigned char>(text[0]);
      if (first >= CDU_BOXES_LATLON && first <= CDU_BOXES) {
        // BoxLeft knows only the left and right sides, so a box code in another column draws
        // nothing.
        if (c != 0 && c != 4) continue;
        const int top = r * p.heightPx / 14, height = static_cast<int>(s);
        // In a box cell the align field holds the number of boxes, not an alignment; the latitude
        // and longitude form has a fixed number and ignores it.
        if (first == CDU_BOXES) DrawBoxPrompt(p, canvas, c, top, height, cell.align);
        else if (first == CDU_BOXES_DECIMAL) DrawDecimalBoxPrompt(p, canvas, c, top, height, cell.align);
        else DrawLatLonBoxPrompt(p, canvas, c, top, height);
        continue;
      }
      // Codes below CDU_FONT_SMALL_FIRST name one font for the whole text; from there on they hold
      // a split position.
      if (cell.font < CDU_FONT_SMALL_FIRST) PaintSingleFontText(p, canvas, f, cell, text, r, c);
      else PaintTwoFontText(p, canvas, f, cell, text, r, c);
    }
  }
}
