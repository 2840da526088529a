#include "fmcore/cdu/cdu_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/state/cdu_page_rules.h"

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
  const int32_t h = f.align & kTaCenter;
  o.h = h == kTaCenter ? gfx::HAlign::kCenter : (h == kTaRight ? gfx::HAlign::kRight : gfx::HAlign::kLeft);
  const int32_t v = f.align & kTaBaseline;
  o.v = v == kTaBaseline ? gfx::VAnchor::kBaseline : (v == kTaBottom ? gfx::VAnchor::kBottom : gfx::VAnchor::kTop);
  if (!f.transparent) o.background = gfx::MakeArgb(0, 0, 0);
  return o;
}

bool Usable(const gfx::Font& font) { return font.size >= 1.0f; }

void Select(FrameState& f, const gfx::Font& font) {
  if (CduPainter().fontsCreated && Usable(font)) f.font = font;
}

int BoxWidth(gfx::Canvas& canvas) {
  const CduPainterState& p = CduPainter();
  return static_cast<int>(std::lround(canvas.MeasureText("O", p.largeFont).width));
}

int BoxLeft(int side, int count, int boxWidth) {
  return side == 4 ? CduPainter().width - count * boxWidth - 4 : 4;
}

void DrawBoxes(gfx::Canvas& canvas, int x, int top, int height, int count, int w) {
  const gfx::Pen& pen = CduPainter().solidPen;
  canvas.Line(pen, x, top, x, top + height + 1);
  for (int i = 0; i < count; ++i) {
    const double bx = x + i * w;
    canvas.Polyline(pen, {{bx, double(top)}, {bx + w, double(top)}, {bx + w, double(top + height)},
                          {bx, double(top + height)}});
  }
}

// Blanks box i of a group and writes a mark at its middle.
void MarkBox(gfx::Canvas& canvas, int x, int top, int height, int w, int i, std::string_view mark, bool transparent) {
  const CduPainterState& p = CduPainter();
  canvas.FillRect(gfx::Rect::FromLTRB(x + i * w + 1, top, x + (i + 1) * w, top + height + 1), p.blackBrush);
  gfx::TextOptions o;
  if (!transparent) o.background = gfx::MakeArgb(0, 0, 0);
  canvas.DrawText(mark, {double(x + i * w + w / 2), double(top)}, p.largeFont, Green(p.cduBrightness), o);
}

int ClampCount(int count) { return std::clamp(count, 0, kMaxBoxes); }

int RowY(int row, int h) { return row * h / 14 + (row % 2 == 1 ? 3 : 0); }
int CellX(int column, int w) { return column * w / 4; }
int QuarterCentre(int column, int w) {
  return (column <= 1 ? column : column - 1) * w / 4 + w / 8;
}

void PaintSingleFontText(gfx::Canvas& canvas, FrameState& f, const CduCell& cell, std::string_view text, int row,
                         int column) {
  const CduPainterState& p = CduPainter();
  const gfx::Font saved = f.font;
  Select(f, cell.font == CDU_FONT_LARGE ? p.largeFont : cell.font == CDU_FONT_SMALL ? p.smallFont : p.largerFont);
  if (cell.align != CDU_ALIGN_QUARTER_CENTER) f.align = cell.align;
  double x, y;
  if (cell.align != CDU_ALIGN_QUARTER_CENTER || column == 2 || row == CDU_SCRATCHPAD_ROW) {
    if (column == 0) f.align = CDU_ALIGN_LEFT;
    if (column == 4) f.align = CDU_ALIGN_RIGHT;
    if (row == 12) f.transparent = true;
    x = row == CDU_SCRATCHPAD_ROW ? CellX(column, p.width) + 10 : CellX(column, p.width);
    y = row == CDU_SCRATCHPAD_ROW ? CDU_SCRATCHPAD_ROW * p.height / 14 : RowY(row, p.height);
  } else {
    if (row == 12) f.transparent = true;
    f.align = CDU_ALIGN_CENTER;
    x = QuarterCentre(column, p.width);
    y = RowY(row, p.height);
  }
  canvas.DrawText(text, {x, y}, f.font, Green(p.cduBrightness), OptionsFor(f));
  f.font = saved;
}

void PaintTwoFontText(gfx::Canvas& canvas, FrameState& f, const CduCell& cell, std::string_view text, int row,
                      int column) {
  const CduPainterState& p = CduPainter();
  const bool smallFirst = cell.font < CDU_FONT_LARGE_FIRST;
  const int32_t n = smallFirst ? cell.font - CDU_FONT_SMALL_FIRST : cell.font - CDU_FONT_LARGE_FIRST;
  const size_t split = std::min(text.size(), static_cast<size_t>(std::max<int32_t>(n, 0)));
  const std::string_view first = text.substr(0, split), second = text.substr(split);
  const gfx::Font& firstFont = smallFirst ? p.smallFont : p.largeFont;
  const gfx::Font& secondFont = smallFirst ? p.largeFont : p.smallFont;
  const int d = smallFirst ? 1 : -1;
  const gfx::TextSize s1 = canvas.MeasureText(first, firstFont), s2 = canvas.MeasureText(second, secondFont);
  const double w1 = std::trunc(s1.width), w2 = std::trunc(s2.width);
  const double h = std::trunc(std::max(s1.height, s2.height));
  double x1 = CellX(column, p.width), x2 = x1 + w1;
  if (cell.align == CDU_ALIGN_QUARTER_CENTER && column != 2) {
    x1 = QuarterCentre(column, p.width) - std::trunc((w1 + w2) / 2);
    x2 = x1 + w1;
  } else if (column == 0) {
    x1 = 0;
    x2 = w1;
  } else if (column == 4) {
    x2 = p.width - w2;
    x1 = x2 - w1;
  }
  if (row == 12) f.transparent = true;
  const gfx::Font saved = f.font;
  f.align = kTaBottom;  // left and bottom
  const double y = RowY(row, p.height);
  Select(f, secondFont);
  canvas.DrawText(second, {x2, y + h + d}, f.font, Green(p.cduBrightness), OptionsFor(f));
  Select(f, firstFont);
  canvas.DrawText(first, {x1, y + h}, f.font, Green(p.cduBrightness), OptionsFor(f));
  f.font = saved;
}

}  // namespace

CduPainterState& CduPainter() {
  static CduPainterState state;
  return state;
}

void ResetCduPainter() { CduPainter() = CduPainterState{}; }

uint32_t CurrentCduColour() { return CduGreen(CduPainter().cduBrightness); }

void CreateCduFonts(int width, int height) {
  CduPainterState& p = CduPainter();
  p.width = width;
  p.height = height;
  p.smallUnit = height / 16.333333333333332;
  p.largeUnit = p.smallUnit * 1.3333333333333333;
  auto make = [](const char* face, double cellHeight) {
    gfx::Font font;
    font.family = face;
    font.size = static_cast<float>(std::trunc(cellHeight));
    font.gdiCellHeight = true;
    return font;
  };
  p.largeFont = make("Arial", p.largeUnit + 2);
  p.smallFont = make("Lucida Console", p.smallUnit);
  p.largerFont = make("Arial", p.largeUnit * 1.2);
  p.fontsCreated = true;
}

void DeleteCduFonts() {
  CduPainterState& p = CduPainter();
  p.fontsCreated = false;
  p.largeFont = p.smallFont = p.largerFont = gfx::Font{};
}

void CreateCduPens(int mode) {
  CduPainterState& p = CduPainter();
  if (mode == 1 || mode == 2) {
    p.pensCreated = false;
    p.solidPen = p.dottedPen = gfx::Pen{};
    if (mode == 2) return;
  }
  const gfx::Argb green = Green(p.cduBrightness);
  p.solidPen = gfx::Pen(green, 0.0f);
  p.dottedPen = gfx::Pen(green, 0.0f, {}, gfx::PenStyle::kDotted);
  p.blackBrush = gfx::Brush{gfx::MakeArgb(0, 0, 0)};
  p.pensCreated = true;
  ++p.pensMade;
}

void ClearCduScreen(gfx::Canvas& canvas) {
  const CduPainterState& p = CduPainter();
  canvas.FillRect({0, 0, double(p.width + 1), double(p.height + 1)}, gfx::Brush{gfx::MakeArgb(0, 0, 0)});
}

void DrawSeparatorLine(gfx::Canvas& canvas, int x, int y, int length) {
  canvas.Line(CduPainter().dottedPen, x, y, x + length, y);
}

void DrawBoxPrompt(gfx::Canvas& canvas, int side, int top, int height, int count) {
  count = ClampCount(count);
  const int w = BoxWidth(canvas);
  DrawBoxes(canvas, BoxLeft(side, count, w), top, height, count, w);
}

void DrawDecimalBoxPrompt(gfx::Canvas& canvas, int side, int top, int height, int count) {
  count = ClampCount(count);
  const int w = BoxWidth(canvas);
  const int x = BoxLeft(side, count + 2, w);
  DrawBoxes(canvas, x, top, height, count + 2, w);
  MarkBox(canvas, x, top, height, w, count, ".", false);
}

void DrawLatLonBoxPrompt(gfx::Canvas& canvas, int side, int top, int height) {
  const int w = BoxWidth(canvas);
  const int x = BoxLeft(side, 18, w);
  DrawBoxes(canvas, x, top, height, 18, w);
  static const struct {
    int box;
    const char* mark;
  } kMarks[] = {{3, "\xB0"}, {6, "."}, {8, " "}, {13, "\xB0"}, {16, "."}};
  for (const auto& m : kMarks) MarkBox(canvas, x, top, height, w, m.box, m.mark, false);
}

void PaintCduScreen(gfx::Canvas& canvas, const CduScreenBuffer& screen, int32_t pageId) {
  const CduPainterState& p = CduPainter();
  canvas.FillRect({0, 0, double(p.width + 1), double(p.height + 1)}, p.blackBrush);
  FrameState f;
  const double s = p.smallUnit, L = p.largeUnit;
  switch (PageRulesFor(pageId).separator) {
    case SeparatorKind::kLower:
      DrawSeparatorLine(canvas, 1, static_cast<int>(6.8 * s + 5 * L), p.width - 1);
      break;
    case SeparatorKind::kMiddle:
      DrawSeparatorLine(canvas, 1, static_cast<int>(5.8 * s + 4 * L), p.width - 1);
      break;
    case SeparatorKind::kUpperAndMiddle:
      DrawSeparatorLine(canvas, 1, static_cast<int>(3.8 * s + 2 * L), p.width - 1);
      DrawSeparatorLine(canvas, 1, static_cast<int>(5.8 * s + 4 * L), p.width - 1);
      break;
    case SeparatorKind::kNone:
      break;
  }
  for (int r = 0; r < CDU_ROWS; ++r) {
    for (int c = 0; c < CDU_COLUMNS; ++c) {
      const CduCell& cell = screen.cells[r][c];
      const std::string_view text(cell.text, strnlen(cell.text, sizeof cell.text - 1));
      if (text.empty()) continue;
      const auto first = static_cast<unsigned char>(text[0]);
      if (first >= CDU_BOXES_LATLON && first <= CDU_BOXES) {
        if (c != 0 && c != 4) continue;
        const int top = r * p.height / 14, height = static_cast<int>(s);
        if (first == CDU_BOXES) DrawBoxPrompt(canvas, c, top, height, cell.align);
        else if (first == CDU_BOXES_DECIMAL) DrawDecimalBoxPrompt(canvas, c, top, height, cell.align);
        else DrawLatLonBoxPrompt(canvas, c, top, height);
        continue;
      }
      if (cell.font < CDU_FONT_SMALL_FIRST) PaintSingleFontText(canvas, f, cell, text, r, c);
      else PaintTwoFontText(canvas, f, cell, text, r, c);
    }
  }
}
