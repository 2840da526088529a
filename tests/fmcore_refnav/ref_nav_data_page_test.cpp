// REF NAV DATA reached by keys from INIT/REF INDEX: its labels, the one key that
// acts (6L back to the index) and entries that it leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/fmcore_cdu/cdu_harness.h"

namespace {

constexpr int kRefNavDataPage = 24;
// Zero is a real page id here, not a mark for no page.
constexpr int kInitRefIndexPage = 0;

// A failed ASSERT returns from this helper alone, but it counts as fatal; as the helper is called
// from SetUp, gtest then skips the test body.
void OpenRefNavData(CduHarness& cdu) {
  cdu.Press("MENU");
  cdu.Press("1L");  // IDENT
  cdu.Press("6L");  // INIT/REF INDEX
  ASSERT_EQ(cdu.PageId(), kInitRefIndexPage);
  cdu.Press("1R");
  ASSERT_EQ(cdu.PageId(), kRefNavDataPage) << cdu.Screen();
}

// Rows 0-12 as text; the scratchpad row is compared on its own.
std::string PageRows(CduHarness& cdu) {
  std::string rows;
  // The row number in front of each line lets a failed comparison show which row changed.
  for (int r = 0; r < CDU_SCRATCHPAD_ROW; ++r) rows += std::to_string(r) + ": " + cdu.Row(r) + "\n";
  return rows;
}

// One screen cell holds a whole piece of text, so column is a cell index and not a character
// position.
struct ExpectedCell {
  int row;
  int column;
  const char* text;
  int32_t font;
  int32_t align;
};

// Leading and trailing spaces belong to the text and are compared exactly.
constexpr ExpectedCell kLabels[] = {
    {0, 1, "  REF NAV DATA", CDU_FONT_LARGE, CDU_ALIGN_CENTER},
    {1, 0, "  WPT IDENT", CDU_FONT_SMALL, CDU_ALIGN_LEFT},
    {3, 0, "  LATITUDE", CDU_FONT_SMALL, CDU_ALIGN_LEFT},
    {3, 4, "LONGITUDE  ", CDU_FONT_SMALL, CDU_ALIGN_RIGHT},
    {12, 0, "  < INDEX", CDU_FONT_LARGE, CDU_ALIGN_LEFT},
};

// Null means that the cell has to be empty.
const ExpectedCell* LabelAt(int row, int column) {
  for (const ExpectedCell& e : kLabels)
    if (e.row == row && e.column == column) return &e;
  return nullptr;
}

class RefNavDataPageTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenRefNavData(cdu); }
  CduHarness cdu;
};

TEST_F(RefNavDataPageTest, ShowsOnlyItsLabelsInTheNormalColour) {
  const CduScreenBuffer& screen = *cdu.Block().cduScreen();
  // The title's colour is the reference that the other labels must match.
  const uint32_t colour = screen.cells[0][1].colour;
  // The mask covers bits 0 to 7 and 16 to 23, so 0x0000FF00 passes. Zero would pass as well, hence
  // the second check.
  EXPECT_EQ(colour & 0x00FF00FFu, 0u) << "green only";
  EXPECT_NE(colour, 0u);
  for (int r = 0; r < CDU_SCRATCHPAD_ROW; ++r) {
    for (int c = 0; c < CDU_COLUMNS; ++c) {
      SCOPED_TRACE("row " + std::to_string(r) + " cell " + std::to_string(c));
      const CduCell& cell = screen.cells[r][c];
      const ExpectedCell* label = LabelAt(r, c);
      // An unlabelled cell is checked for its text alone; its font, alignment and colour may be
      // anything.
      if (label == nullptr) {
        EXPECT_EQ(cdu.Cell(r, c), "");
        continue;
      }
      EXPECT_EQ(cdu.Cell(r, c), label->text);
      EXPECT_EQ(cell.font, label->font);
      EXPECT_EQ(cell.align, label->align);
      EXPECT_EQ(cell.colour, colour);
    }
  }
  EXPECT_EQ(cdu.Row(CDU_SCRATCHPAD_ROW), "");
}

TEST_F(RefNavDataPageTest, RowsAsThePilotReadsThem) {
  EXPECT_EQ(cdu.Row(0), "  REF NAV DATA");
  EXPECT_EQ(cdu.Row(1), "  WPT IDENT");
  EXPECT_EQ(cdu.Row(2), "");
  // Row joins the filled cells of a row with a bar, and the two spaces at the end come from the
  // right-hand label.
  EXPECT_EQ(cdu.Row(3), "  LATITUDE | LONGITUDE  ");
  EXPECT_EQ(cdu.Row(4), "");
  EXPECT_EQ(cdu.Row(12), "  < INDEX");
}

struct KeyCase {
  const char* key;
  int pageAfter;
};

class RefNavDataKeyTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override { OpenRefNavData(cdu); }
  CduHarness cdu;
};

// When the key should do nothing, the whole page is compared with its picture from before the
// press; when it leaves, the new title is enough. The empty scratchpad shows that no message was
// posted either way.
TEST_P(RefNavDataKeyTest, OnlySixLeftLeavesThePage) {
  const std::string before = PageRows(cdu);
  cdu.Press(GetParam().key);
  EXPECT_EQ(cdu.PageId(), GetParam().pageAfter);
  if (GetParam().pageAfter == kRefNavDataPage) {
    EXPECT_EQ(PageRows(cdu), before);
  } else {
    EXPECT_EQ(cdu.Row(0), "INIT/REF INDEX");
  }
  EXPECT_EQ(cdu.Scratchpad(), "");
}

// The key text becomes part of the test name, so each key must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, RefNavDataKeyTest,
    ::testing::Values(KeyCase{"6L", kInitRefIndexPage}, KeyCase{"1L", kRefNavDataPage},
                      KeyCase{"1R", kRefNavDataPage}, KeyCase{"2L", kRefNavDataPage},
                      KeyCase{"2R", kRefNavDataPage}, KeyCase{"3L", kRefNavDataPage},
                      KeyCase{"3R", kRefNavDataPage}, KeyCase{"4L", kRefNavDataPage},
                      KeyCase{"4R", kRefNavDataPage}, KeyCase{"5L", kRefNavDataPage},
                      KeyCase{"5R", kRefNavDataPage}, KeyCase{"6R", kRefNavDataPage},
                      KeyCase{"NEXT_PAGE", kRefNavDataPage}, KeyCase{"PREV_PAGE", kRefNavDataPage}),
    [](const auto& info) { return std::string(info.param.key); });

struct EntryCase {
  const char* name;
  const char* keys;  // key-pad keys, one by one
  const char* scratchpad;
};

// Idents of each kind the database holds, one it does not, and DELETE.
constexpr EntryCase kEntries[] = {
    {"airport", "KSEA", "KSEA"},      {"runway", "EGLL27L", "EGLL27L"}, {"navaid", "SEA", "SEA"},
    {"fix", "WILLO", "WILLO"},        {"unknown", "QQQQQ", "QQQQQ"},
};

// Five entries on three line keys make 15 rounds on one harness, so each round has to leave the
// scratchpad empty for the next.
TEST_F(RefNavDataPageTest, AnEntryOnALineIsLeftInTheScratchpad) {
  const std::string before = PageRows(cdu);
  for (const EntryCase& e : kEntries) {
    for (const char* key : {"1L", "1R", "2L"}) {
      SCOPED_TRACE(std::string(e.name) + " on " + key);
      cdu.Type(e.keys);
      ASSERT_EQ(cdu.Scratchpad(), e.scratchpad);
      cdu.Press(key);
      EXPECT_EQ(cdu.PageId(), kRefNavDataPage);
      EXPECT_EQ(cdu.Scratchpad(), e.scratchpad);
      // The stored length is checked beside the text, as the two could drift apart.
      EXPECT_EQ(cdu.ScratchpadLength(), static_cast<int32_t>(std::string(e.scratchpad).size()));
      EXPECT_EQ(cdu.State().messageShown, 0);
      EXPECT_EQ(PageRows(cdu), before);
      EXPECT_EQ(cdu.Row(CDU_SCRATCHPAD_ROW), e.scratchpad);
      // CLR takes off one character per press, so EGLL27L needs seven.
      for (size_t i = 0; i < std::string(e.scratchpad).size(); ++i) cdu.Press("CLR");
      ASSERT_EQ(cdu.Scratchpad(), "");
    }
  }
}

// DEL puts the word DELETE in the scratchpad, and the line key must neither use it up nor answer
// with a message.
TEST_F(RefNavDataPageTest, DeleteOnALineIsLeftInTheScratchpad) {
  cdu.Press("DEL");
  ASSERT_EQ(cdu.Scratchpad(), "DELETE");
  cdu.Press("1L");
  EXPECT_EQ(cdu.Scratchpad(), "DELETE");
  EXPECT_EQ(cdu.State().messageShown, 0);
  EXPECT_EQ(cdu.Row(2), "");
}

// The message covers the typed text without losing it. Leaving by 6L keeps both, and one CLR then
// removes the message and uncovers KSEA.
TEST_F(RefNavDataPageTest, SixLeftReturnsWhileAMessageShows) {
  cdu.Type("KSEA");
  cdu.Press("INOP");
  ASSERT_EQ(cdu.Scratchpad(), "KEY FUNCTION INOP");
  cdu.Press("6L");
  EXPECT_EQ(cdu.PageId(), kInitRefIndexPage);
  EXPECT_EQ(cdu.Scratchpad(), "KEY FUNCTION INOP");
  cdu.Press("CLR");
  EXPECT_EQ(cdu.Scratchpad(), "KSEA");
}

}  // namespace
