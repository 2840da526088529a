// Painting the screen buffer on the recording canvas: separator lines, box
// prompts, cell positions and background modes, two-font cells, and the CDU
// gauge's brightness ramp, power and update-flag gates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/module/cdu_gauge.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/gfx/recording_canvas.h"

namespace {

// Fills a screen buffer, paints it on a canvas that records primitives, and compares their
// positions, fonts and colours with values worked out for this screen size. The first fixture
// calls the painter directly. The second goes through the gauge callback, which must be installed
// before it draws and killed at the end, and adds the gates for power, module state and the update
// flag. Both use the painter in the global FMC module, so each test begins and ends with a reset.
constexpr int W = 320, H = 280;

class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFmcModule(Fmc());
    // Fonts and pens are kept in the module's painter, so they are made after the reset.
    CreateCduFonts(Fmc().cduPainter, W, H);
    CreateCduPens(Fmc().cduPainter, 0);
  }
  void TearDown() override { ResetFmcModule(Fmc()); }

  // The recording is cleared first, so the checks see one paint only. The screen buffer is not
  // cleared, and cells set earlier are painted again.
  void Paint(int32_t page = 7) {
    canvas.ClearRecording();
    PaintCduScreen(Fmc().cduPainter, canvas, screen, page);
  }
  // Separators are told from other lines by their dotted pen. The pointers refer to the canvas's
  // recording and are of no use after the next Paint.
  std::vector<const gfx::Primitive*> Dotted() const {
    std::vector<const gfx::Primitive*> lines;
    for (const gfx::Primitive& p : canvas.Primitives())
      if (p.pen && p.pen->style == gfx::PenStyle::kDotted) lines.push_back(&p);
    return lines;
  }
  // Four points make three sides, running along the top, down the right and back along the bottom.
  // The left edge is a line of its own, and each further box uses its neighbour's right edge.
  std::vector<const gfx::Primitive*> Boxes() const {
    std::vector<const gfx::Primitive*> boxes;
    for (const gfx::Primitive& p : canvas.Primitives())
      if (p.kind == gfx::PrimitiveKind::kPolyline && p.points.size() == 4) boxes.push_back(&p);
    return boxes;
  }
  CduScreenBuffer screen{};
  gfx::RecordingCanvas canvas{W, H};
};

// On a 320 x 280 screen the small text unit s is 280 / 16.33 = 17.14 pixels
// and the large one L = 4/3 s = 22.86: the lower line lies at trunc(6.8 s + 5 L),
// the middle one at trunc(5.8 s + 4 L), the upper one at trunc(3.8 s + 2 L).
TEST_F(PainterTest, SeparatorLinesByPage) {
  // Worked out for the upper line: 3.8 times 17.146 is 65.2, plus 2 times 22.86 is 110.9, cut to
  // 110. The other two come to 230.9 and 190.9, so rounding instead of cutting would move them by
  // a pixel.
  const int lower = 230, middle = 190, upper = 110;
  struct {
    int32_t page;
    std::vector<int> ys;
  } const cases[] = {{0, {}},       {4, {}},       {7, {}},         {10, {}},     {30, {}},
                     {1, {lower}},  {9, {lower}},  {28, {lower}},   {8, {middle}}, {18, {middle}},
                     {12, {upper, middle}}, {-1, {}}, {31, {}}};
  for (const auto& c : cases) {
    Paint(c.page);
    const auto lines = Dotted();
    ASSERT_EQ(lines.size(), c.ys.size()) << "page " << c.page;
    // Where a page has two lines, the upper one is expected first.
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i]->points.front(), (gfx::Point{1, double(c.ys[i])})) << "page " << c.page;
      EXPECT_EQ(lines[i]->points.back(), (gfx::Point{double(W), double(c.ys[i])})) << "page " << c.page;
    }
  }
}

TEST_F(PainterTest, FiveBoxesEndFourPixelsFromTheRightEdge) {
  // For this prompt character the last argument is the number of boxes and not an alignment.
  SetCell(&screen, "\x7F", 4, 2, 0, CDU_FONT_LARGE, 5);
  Paint();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 5u);
  // Row 2 of 14 on 280 pixels, as high as the small text unit (trunc 17.14).
  const double top = 40, bottom = 57;
  // The width depends on the font, so it is taken from the first box and the others are held to
  // it.
  const double w = boxes[0]->points[1].x - boxes[0]->points[0].x;
  EXPECT_GT(w, 0);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->points[0].y, top);
    EXPECT_EQ(boxes[i]->points[2].y, bottom);
    EXPECT_DOUBLE_EQ(boxes[i]->points[1].x - boxes[i]->points[0].x, w);
    if (i > 0) {
      EXPECT_DOUBLE_EQ(boxes[i]->points[0].x, boxes[i - 1]->points[1].x);
    }
  }
  EXPECT_DOUBLE_EQ(boxes.back()->points[1].x, W - 4);
}

TEST_F(PainterTest, BoxesOnlyInTheOuterCells) {
  // In the inner cells a prompt character gives neither boxes nor text, so it must not appear as a
  // stray glyph either.
  for (int c : {1, 2, 3}) SetCell(&screen, "\x7F", c, 4, 0, 0, 3);
  SetCell(&screen, "\x7E", 2, 6, 0, 0, 3);
  SetCell(&screen, "\x7D", 3, 8, 0, 0, 0);
  Paint();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(canvas.Texts().empty());
}

TEST_F(PainterTest, ZeroBoxesDrawOnlyTheLeftEdgeAndAHugeCountIsBounded) {
  SetCell(&screen, "\x7F", 0, 2, 0, 0, 0);
  Paint();
  EXPECT_TRUE(Boxes().empty());
  // With no box to close, the left edge remains, 4 pixels in and at the top of row 2.
  ASSERT_EQ(canvas.OfKind(gfx::PrimitiveKind::kLine).size(), 1u);
  EXPECT_EQ(canvas.OfKind(gfx::PrimitiveKind::kLine)[0]->points[0], (gfx::Point{4, 40}));
  // The count comes from the screen buffer, so a wild value must not set the length of the drawing
  // loop.
  SetCell(&screen, "\x7F", 0, 2, 0, 0, 2000000000);
  Paint();
  EXPECT_LE(Boxes().size(), 24u);
}

TEST_F(PainterTest, DecimalAndLatLonPromptsMarkTheirBoxes) {
  SetCell(&screen, "\x7E", 0, 4, 0, 0, 3);
  Paint();
  EXPECT_EQ(Boxes().size(), 5u);
  ASSERT_NE(canvas.FindText("."), nullptr);
  EXPECT_EQ(Boxes()[0]->points[0].x, 4);

  // Empties the buffer, or the boxes of the decimal prompt would be counted again.
  std::memset(&screen, 0, sizeof screen);
  SetCell(&screen, "\x7D", 4, 10, 0, 0, 0);
  Paint();
  // Room for a latitude, a gap and a longitude: 8, 1 and 9 characters, as in N4736.7 with its
  // degree sign. The count passed is 0, so it plays no part here.
  EXPECT_EQ(Boxes().size(), 18u);
  EXPECT_DOUBLE_EQ(Boxes().back()->points[1].x, W - 4);
  std::vector<std::string> marks;
  for (const gfx::Primitive* t : canvas.Texts()) marks.push_back(t->text);
  EXPECT_EQ(marks, (std::vector<std::string>{"\xB0", ".", " ", "\xB0", "."}));
  EXPECT_EQ(canvas.OfKind(gfx::PrimitiveKind::kFillRect).size(), 1u + 5u);  // the frame and five blanked boxes
}

TEST_F(PainterTest, CellPositionsAlignmentsAndBackgrounds) {
  SetCell(&screen, "TITLE", 2, 0, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  SetCell(&screen, "LABEL", 0, 11, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);  // cell 0 is always left
  SetCell(&screen, "Q1", 1, 5, 0, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  SetCell(&screen, "Q3", 3, 4, 0, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  SetCell(&screen, "EDGE", 4, 12, 0, CDU_FONT_LARGE, CDU_ALIGN_LEFT);   // cell 4 is always right
  SetCell(&screen, "PAD", 0, 13, 0, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Paint();
  // Cells 0 to 4 start from the edges 0, 80, 160, 240 and 320. A quarter centre moves 40 pixels
  // inwards, so cell 1 gives 120 and cell 3 gives 200. Row 11 lies at 220 + 3 = 223, but row 13
  // stays at 260 without the odd-row shift. Rows 12 and 13 are the ones without an opaque
  // background.
  struct {
    const char* text;
    gfx::Point at;
    gfx::HAlign h;
    bool opaque;
  } const cases[] = {
      // Rows 20 pixels apart (280 / 14), odd rows 3 pixels lower; cells 80
      // pixels wide (320 / 4), quarter centres 40 pixels in; row 13 10 pixels in.
      {"TITLE", {160, 0}, gfx::HAlign::kCenter, true},  {"LABEL", {0, 223}, gfx::HAlign::kLeft, true},
      {"Q1", {120, 103}, gfx::HAlign::kCenter, true},    {"Q3", {200, 80}, gfx::HAlign::kCenter, true},
      {"EDGE", {320, 240}, gfx::HAlign::kRight, false},  {"PAD", {10, 260}, gfx::HAlign::kLeft, false}};
  for (const auto& c : cases) {
    const gfx::Primitive* t = canvas.FindText(c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->anchor, c.at) << c.text;
    EXPECT_EQ(t->options.h, c.h) << c.text;
    EXPECT_EQ(t->options.background.has_value(), c.opaque) << c.text;
  }
  EXPECT_EQ(canvas.FindText("LABEL")->font.family, "Lucida Console");
  EXPECT_EQ(canvas.FindText("TITLE")->font.size, 24) << "trunc(L + 2) with L = 22.86";
}

TEST_F(PainterTest, TwoFontCellDrawsTheSecondPartFirst) {
  // The number added to the font code is the length of the first part: ABC is small and DEF large.
  SetCell(&screen, "ABCDEF", 0, 6, 0, CDU_FONT_SMALL_FIRST + 3, CDU_ALIGN_LEFT);
  Paint();
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "DEF");
  EXPECT_EQ(texts[1]->text, "ABC");
  EXPECT_EQ(texts[1]->font.family, "Lucida Console");
  EXPECT_EQ(texts[0]->font.family, "Arial");
  EXPECT_EQ(texts[1]->anchor.x, 0);
  // The second part starts where the first one ends, at its measured width cut to whole pixels.
  EXPECT_EQ(texts[0]->anchor.x, std::trunc(canvas.MeasureText("ABC", CduFont(Fmc().cduPainter.smallFont)).width));
  EXPECT_EQ(texts[0]->options.v, gfx::VAnchor::kBottom);
  EXPECT_EQ(texts[0]->anchor.y, texts[1]->anchor.y + 1);  // small first: the rest one pixel lower
}

TEST_F(PainterTest, TwoFontCellInTheRightCellEndsAtTheEdge) {
  // Two characters large, the other four small.
  SetCell(&screen, "ABCDEF", 4, 6, 0, CDU_FONT_LARGE_FIRST + 2, CDU_ALIGN_RIGHT);
  Paint();
  const gfx::Primitive* rest = canvas.FindText("CDEF");
  ASSERT_NE(rest, nullptr);
  // The cell is right-aligned as a whole, so the end of the second part, and not of the first,
  // must meet the screen edge.
  EXPECT_DOUBLE_EQ(rest->anchor.x + std::trunc(canvas.MeasureText("CDEF", CduFont(Fmc().cduPainter.smallFont)).width), W);
  EXPECT_EQ(canvas.FindText("AB")->anchor.y, rest->anchor.y + 1);  // large first: the rest one pixel higher
}

// The gauge with the module's records bound to local stand-ins.
class CduGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
    FmcModule& m = Fmc();
    m.cduScreen = &screen;
    m.cduUpdateFlag = &flag;
    m.cduInput = &input;
    m.electrical = &electrical;
    m.moduleActive = 1;
    // The input table points back into the module's own keys, so a test turns the knob by writing
    // keys.brightnessKnob.
    input.brightnessKnob = &m.keys.brightnessKnob;
    // 2 counts as powered; the power test below sets 0 to cut the display.
    electrical.leftBusPower = 2;
    element.canvas = &canvas;
    element.width = W;
    element.height = H;
    header.elements_list = list;
    // MENU is the marker text: Painted looks for it to tell a full paint from a blank screen.
    SetCell(&screen, "MENU", 2, 0, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
    CduGaugeCallback(&header, PANEL_SERVICE_POST_INSTALL, 0);
  }
  void TearDown() override {
    // The kill call comes while the header and the bound records still exist. The resets then drop
    // the module's pointers to these members before the fixture is destroyed.
    CduGaugeCallback(&header, PANEL_SERVICE_POST_KILL, 0);
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
  }
  // Clears before each draw, so after several draws only the last one is left on the canvas.
  void Draw(int times = 1) {
    for (int i = 0; i < times; ++i) {
      canvas.ClearRecording();
      CduGaugeCallback(&header, PANEL_SERVICE_PRE_DRAW, 0);
    }
  }
  float Brightness() const { return Fmc().cduPainter.cduBrightness; }
  bool Painted() const { return canvas.FindText("MENU") != nullptr; }

  CduScreenBuffer screen{};
  int32_t flag = 1;
  CduInputTable input{};
  ElectricalRecord electrical{};
  gfx::RecordingCanvas canvas{W, H};
  ELEMENT_HEADER element{};
  ELEMENT_HEADER* list[2] = {&element, nullptr};
  GAUGEHDR header{};
};

TEST_F(CduGaugeTest, FirstDrawTakesTheKnobHeldTo32) {
  Fmc().keys.brightnessKnob = 40;
  Draw();
  // The limit is written back to the knob itself and not just applied to the brightness.
  EXPECT_EQ(Fmc().keys.brightnessKnob, 32);
  EXPECT_EQ(Brightness(), 32.0f);
  EXPECT_TRUE(Painted());
  EXPECT_EQ(canvas.FindText("MENU")->colour, gfx::MakeArgb(0, 255, 0));
}

TEST_F(CduGaugeTest, PowerBackRampsUpOneStepPerDraw) {
  Draw();
  electrical.leftBusPower = 0;
  Draw();
  EXPECT_FALSE(Painted());
  // Without power the brightness falls to 5 at once, and a single fill covers the gauge.
  EXPECT_EQ(Brightness(), 5.0f);
  ASSERT_EQ(canvas.Primitives().size(), 1u);
  EXPECT_EQ(canvas.Primitives()[0].rect, (gfx::Rect{0, 0, W + 1, H + 1}));
  electrical.leftBusPower = 2;
  const int pensBefore = Fmc().cduPainter.pensMade;
  // One step per draw: 5 + 26 = 31, and the next draw reaches 32. Each step makes a new pen set,
  // hence 27.
  Draw(26);
  EXPECT_EQ(Brightness(), 31.0f);
  Draw();
  EXPECT_EQ(Brightness(), 32.0f);
  EXPECT_EQ(Fmc().cduPainter.pensMade - pensBefore, 27);
  EXPECT_EQ(canvas.FindText("MENU")->colour, gfx::MakeArgb(0, 255, 0));
}

TEST_F(CduGaugeTest, KnobBeyondRangeLaterNeverPushesGreenPast255) {
  Draw();
  for (int32_t knob : {40, -1, 100000}) {
    Fmc().keys.brightnessKnob = knob;
    // Ten draws give a wrong target time to show, as the brightness moves by only one step per
    // draw.
    Draw(10);
    EXPECT_EQ(Brightness(), 32.0f) << knob;
    // Full brightness already gives green 255. A larger value would no longer fit its byte, so
    // blue is watched for the spill.
    EXPECT_EQ(gfx::BlueOf(canvas.FindText("MENU")->colour), 0) << knob;
  }
}

TEST_F(CduGaugeTest, KnobDownStepsDownOnePerDraw) {
  Draw();
  Fmc().keys.brightnessKnob = 16;
  Draw();
  EXPECT_EQ(Brightness(), 31.0f);
  // Fifteen of these draws reach 16; the other five show that the ramp stops there.
  Draw(20);
  EXPECT_EQ(Brightness(), 16.0f);
}

// The first draw paints in spite of a clear flag, so the gauge doesn't start blank. From the
// second on, a clear flag blanks the text and drops the brightness to 5, as a loss of power does.
TEST_F(CduGaugeTest, FirstPaintIgnoresTheFlagLaterDrawsObeyIt) {
  flag = 0;
  Draw();
  EXPECT_TRUE(Painted());
  Draw();
  EXPECT_FALSE(Painted());
  EXPECT_EQ(Brightness(), 5.0f);
}

TEST_F(CduGaugeTest, NothingWhileTheModuleIsInactiveOrTheTablesUnbound) {
  Fmc().moduleActive = 0;
  Draw();
  // Not even the background is filled, unlike the unpowered case, where one fill is recorded.
  EXPECT_TRUE(canvas.Primitives().empty());
  Fmc().moduleActive = 1;
  Fmc().cduInput = nullptr;
  Draw();
  EXPECT_TRUE(canvas.Primitives().empty());
}

}  // namespace
