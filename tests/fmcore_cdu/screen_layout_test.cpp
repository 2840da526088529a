// The screen rows as scenarios print and check them: 24 columns laid out by
// cell and alignment as the picture places and measures the texts, or cell by
// cell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/systems/cdu_screen_buffer.h"
#include "simhost/cdu_screen_text.h"

namespace {

void Put(CduScreenBuffer& s, int row, int column, const char* text, int32_t align) {
  CduCell& cell = s.cells[row][column];
  std::strncpy(cell.text, text, sizeof cell.text - 1);
  cell.align = align;
}

// One cell's text, its font and alignment.
struct Text {
  int column;
  const char* text;
  int32_t font, align;
};

// Row `row` of a screen holding only these cells, as the pilot reads it.
std::string ScreenRowOf(int row, const std::vector<Text>& cells) {
  CduScreenBuffer s{};
  for (const Text& t : cells) {
    Put(s, row, t.column, t.text, t.align);
    s.cells[row][t.column].font = t.font;
  }
  return sim::CduScreenRow(s, row);
}

TEST(ScreenLayoutTest, CellsByPositionAndAlignment) {
  CduScreenBuffer s{};
  Put(s, 0, 2, "MENU", CDU_ALIGN_CENTER);
  Put(s, 1, 2, "IDENT", CDU_ALIGN_RIGHT);
  Put(s, 2, 0, " < FMC", CDU_ALIGN_RIGHT);  // cell 0 is always left
  Put(s, 2, 4, "NAV DATA > ", CDU_ALIGN_LEFT);  // cell 4 is always right
  Put(s, 3, 1, "AB", CDU_ALIGN_QUARTER_CENTER);
  Put(s, 3, 3, "CD", CDU_ALIGN_LEFT);
  Put(s, 4, 0, "\x7F", 4);
  Put(s, 4, 4, "\x7E", 3);
  Put(s, 5, 2, "\x7F", 5);  // boxes only at the edges
  const struct {
    int row;
    const char* text;
  } rows[] = {{0, "          MENU"},
              {1, "       IDENT"},
              {2, " < FMC       NAV DATA >"},
              {3, "        AB        CD"},
              {4, "####               ###.#"},
              {5, ""},
              {13, ""}};
  for (const auto& r : rows) EXPECT_EQ(sim::CduScreenRow(s, r.row), r.text) << "row " << r.row;
  EXPECT_EQ(sim::CduScreenRow(s, 14), "");
}

// Cells whose texts met were laid one over the other: the runway under the flight
// number's dashes ("RW- - - - -"), the page number against the title.
TEST(ScreenLayoutTest, TextsThatMeetAreBothReadApart) {
  const struct {
    std::vector<Text> cells;
    const char* row;
  } cases[] = {
      {{{2, "ACT RTE 1", CDU_FONT_LARGE, CDU_ALIGN_CENTER}, {4, "1/2    ", CDU_FONT_SMALL, CDU_ALIGN_RIGHT}},
       "        ACT RTE 1 1/2"},
      {{{0, " RW16L", CDU_FONT_LARGE, CDU_ALIGN_LEFT}, {4, "- - - - - - - - - -  ", CDU_FONT_LARGE, CDU_ALIGN_RIGHT}},
       " RW16L - - - - - - - - - -"},
      // Moved back inside the screen where the row has room for both.
      {{{0, " < INDEX", CDU_FONT_LARGE, CDU_ALIGN_LEFT}, {4, "ABCDEFGHIJKLMNOP ", CDU_FONT_LARGE, CDU_ALIGN_RIGHT}},
       "< INDEX ABCDEFGHIJKLMNOP"},
      {{{0, "AAAAAAAAAA", CDU_FONT_SMALL, CDU_ALIGN_LEFT},
        {2, "BBBB", CDU_FONT_LARGE, CDU_ALIGN_CENTER},
        {4, "CCCCCCCCCC", CDU_FONT_SMALL_FIRST + 3, CDU_ALIGN_RIGHT}},
       "AAAAAAAAAA BBBB CCCCCCCCCC"},
      // Blanks cover nothing: texts that only meet in their padding stay put.
      {{{0, "  ORIGIN", CDU_FONT_SMALL, CDU_ALIGN_LEFT}, {4, "DEST  ", CDU_FONT_SMALL, CDU_ALIGN_RIGHT}},
       "  ORIGIN          DEST"},
      {{{0, "A        ", CDU_FONT_LARGE, CDU_ALIGN_LEFT}, {4, "         B", CDU_FONT_SMALL, CDU_ALIGN_RIGHT}},
       "A                      B"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenRowOf(4, c.cells), c.row);
}

// Texts are cut where the picture cuts them, each character measured in its
// own font: the large font ("Arial", 16 pixels high as a cell, an em of
// 16 x 2048 / 2288 = 14.3 pixels) sets this line's digits 556/1000 em wide and
// its letters Z to I 611, 667, 667, 944, 667, 722, 611, 667, 722, 778, 667, 778,
// 722, 833, 556, 667, 500, 278 thousandths: on the 256 pixels of the screen the
// middle of I is at 11.9 em from the right edge, that of H at 12.4, past its
// 12.3 em of room.
TEST(ScreenLayoutTest, LongTextIsCutWhereThePictureCutsIt) {
  CduScreenBuffer s{};
  Put(s, 6, 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", CDU_ALIGN_RIGHT);
  EXPECT_EQ(sim::CduScreenRow(s, 6), "IJKLMNOPQRSTUVWXYZ0123456789");
}

// Texts that the picture shows whole were cut at 24 columns as if each of their
// characters were as wide as a large one: small labels that reach past their
// quarter, and the spaced lines of either font. Each is read whole, from its
// anchor, the row growing past 24 columns where the texts cannot stand apart
// in 24.
TEST(ScreenLayoutTest, TextsThePictureShowsWholeAreReadWhole) {
  const struct {
    const char* what;
    std::vector<Text> cells;
    const char* row;
  } cases[] = {
      {"label right of its quarter", {{1, "HOLD AT", CDU_FONT_SMALL, CDU_ALIGN_RIGHT}}, "HOLD AT"},
      {"heading above a heading leg", {{1, "160\xB0 HDG", CDU_FONT_SMALL, CDU_ALIGN_RIGHT}}, "160\xB0 HDG"},
      {"label left of the last quarter", {{3, "RUNWAYS", CDU_FONT_SMALL, CDU_ALIGN_LEFT}}, "                 RUNWAYS"},
      {"discontinuity with its outer dashes",
       {{2, " - - ROUTE DISCONTINUITY - - ", CDU_FONT_SMALL, CDU_ALIGN_CENTER}}, "- - ROUTE DISCONTINUITY - -"},
      {"discontinuity in the large font",
       {{2, " - - ROUTE DISCONTINUITY - - ", CDU_FONT_LARGE, CDU_ALIGN_CENTER}}, "- - ROUTE DISCONTINUITY - -"},
      {"runway, gross weight and takeoff weight",
       {{0, " RW16L / - - - - FT", CDU_FONT_LARGE, CDU_ALIGN_LEFT},
        {2, "300.0", CDU_FONT_LARGE, CDU_ALIGN_LEFT},
        {4, "- - - . - ", CDU_FONT_LARGE, CDU_ALIGN_RIGHT}},
       " RW16L / - - - - FT 300.0 - - - . -"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenRowOf(8, c.cells), c.row) << c.what;
}

// Cell by cell, as `dump cdu`, `expect cdu` and the tests read rows: box prompts
// as one '#' per box, a box count no cell can hold as nothing, a full cell read to
// its end without a terminator.
TEST(ScreenLayoutTest, RowCellByCell) {
  CduScreenBuffer s{};
  const char boxes[] = {static_cast<char>(CDU_BOXES), 0};
  const char decimalBoxes[] = {static_cast<char>(CDU_BOXES_DECIMAL), 0};
  Put(s, 2, 0, " KSEA", CDU_ALIGN_LEFT);
  Put(s, 2, 4, boxes, 4);
  Put(s, 3, 1, "MID", CDU_ALIGN_CENTER);
  Put(s, 3, 3, decimalBoxes, 3);
  Put(s, 4, 0, boxes, 0);
  Put(s, 4, 2, "ONLY", CDU_ALIGN_CENTER);
  Put(s, 4, 4, boxes, CDU_CELL_TEXT_SIZE);
  std::memset(s.cells[5][2].text, 'X', sizeof s.cells[5][2].text);
  const struct {
    int row;
    const char* text;
  } rows[] = {{2, " KSEA | ####"}, {3, "MID | ###"}, {4, "ONLY"}, {0, ""}, {-1, ""}, {CDU_ROWS, ""}};
  for (const auto& r : rows) EXPECT_EQ(sim::CduRowText(s, r.row), r.text) << "row " << r.row;
  EXPECT_EQ(sim::CduRowText(s, 5), std::string(CDU_CELL_TEXT_SIZE, 'X'));
  EXPECT_EQ(sim::CduCellText(s.cells[2][4]), "####");
  EXPECT_EQ(sim::CduCellText(s.cells[4][0]), "");
}

}  // namespace
