// The INIT/REF INDEX, IDENT and MENU pages reached by keys, and where their
// line-select keys lead.
#include <gtest/gtest.h>

#include <cstring>

#include "cdu_harness.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

// Walks through the pages by pressed keys and checks the page id, the rows on the screen and the
// state fields that a line-select key sets on the way. Each fixture holds its own harness, which
// starts on MENU. IDENT is reached from there with 1L and INIT/REF INDEX from IDENT with 6L, so
// many tests take these steps before the key they are about.
class IndexPagesTest : public ::testing::Test {
 protected:
  CduHarness cdu;
};

TEST_F(IndexPagesTest, StartsOnMenuAndLeadsToIdentAndIndex) {
  EXPECT_EQ(cdu.PageId(), PAGE_MENU);
  EXPECT_EQ(cdu.Row(0), "MENU") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), " < FMC | <ACT>");
  EXPECT_EQ(cdu.Row(10), "SAVE ROUTE > ");
  EXPECT_EQ(cdu.Row(12), "DEL PROC > ");

  cdu.Press("1L");
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
  EXPECT_EQ(cdu.Row(0), "IDENT");
  EXPECT_EQ(cdu.Row(1), "  MODEL | ENGINES  ");
  EXPECT_EQ(cdu.Row(2), "767-300ER | CF6-80C2B6F") << cdu.Screen();
  EXPECT_EQ(cdu.Row(3), "  NAV DATA");
  EXPECT_EQ(cdu.Row(4), " SAMPLE WORLD 2406");
  EXPECT_EQ(cdu.Row(7), "  OP PROGRAM");
  EXPECT_EQ(cdu.Row(8), " BF-PFD-H06");
  EXPECT_EQ(cdu.Row(9), "CO DATA  ");
  EXPECT_EQ(cdu.Row(10), "QVN767");
  EXPECT_EQ(cdu.Row(12), " < INDEX | POS INIT > ");

  cdu.Press("6L");
  EXPECT_EQ(cdu.PageId(), PAGE_INIT_REF_INDEX);
  EXPECT_EQ(cdu.Row(0), "INIT/REF INDEX");
  EXPECT_EQ(cdu.Row(2), " < IDENT | NAV DATA > ");
  EXPECT_EQ(cdu.Row(4), " < POS");
  EXPECT_EQ(cdu.Row(6), " < PERF");
  EXPECT_EQ(cdu.Row(8), " < TAKEOFF");
  EXPECT_EQ(cdu.Row(10), " < APPROACH");
}

TEST_F(IndexPagesTest, IdentTitleEndsAtTheMiddle) {
  cdu.Press("MENU");
  cdu.Press("1L");
  const CduCell& title = cdu.Block().cduScreen()->cells[0][2];
  EXPECT_EQ(title.align, CDU_ALIGN_RIGHT);
  EXPECT_EQ(title.font, CDU_FONT_LARGE);
  EXPECT_EQ(cdu.Block().cduScreen()->cells[1][0].font, CDU_FONT_SMALL);
}

struct KeyCase {
  int startPage;  // 0 INIT/REF INDEX, 1 IDENT, 7 MENU
  const char* key;
  int pageAfter;
};

class IndexPageKeysTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  CduHarness cdu;
};

TEST_P(IndexPageKeysTest, KeyLeadsToItsPage) {
  const KeyCase& c = GetParam();
  cdu.Press("MENU");
  if (c.startPage == 1) cdu.Press("1L");
  // The index is reached by way of IDENT: 1L on MENU gives page 1, then 6L gives page 0.
  if (c.startPage == 0) cdu.Press("1L"), cdu.Press("6L");
  // If the walk failed, the key under test would act on another page, so the case stops here.
  ASSERT_EQ(cdu.PageId(), c.startPage);
  cdu.Press(c.key);
  EXPECT_EQ(cdu.PageId(), c.pageAfter);
  // The flag is 1 also for keys that keep the page, such as 3R on page 0, so it does not tell
  // whether the key did anything.
  EXPECT_EQ(cdu.UpdateFlag(), 1);
}

// Where the last number equals the first, the key leaves the page as it is: 3R and 6R on the
// index, 1L on IDENT and 2L on MENU.
INSTANTIATE_TEST_SUITE_P(Pages, IndexPageKeysTest,
                         ::testing::Values(KeyCase{0, "1L", 1}, KeyCase{0, "1R", 24}, KeyCase{0, "2L", 2},
                                           KeyCase{0, "3L", 3}, KeyCase{0, "4L", 5}, KeyCase{0, "5L", 6},
                                           KeyCase{0, "3R", 0}, KeyCase{0, "6R", 0}, KeyCase{1, "6L", 0},
                                           KeyCase{1, "6R", 2}, KeyCase{1, "1L", 1}, KeyCase{7, "1L", 1},
                                           KeyCase{7, "5R", 15}, KeyCase{7, "6R", 30}, KeyCase{7, "2L", 7}));

TEST_F(IndexPagesTest, PosKeysSetOrKeepTheSubPage) {
  // A value other than 1 tells the two ways to POS apart: 6R on IDENT keeps the 3, while 2L on the
  // index sets 1.
  cdu.State().posPage = 3;
  cdu.Press("1L");  // IDENT
  cdu.Press("6R");
  EXPECT_EQ(cdu.PageId(), PAGE_POS);
  EXPECT_EQ(cdu.State().posPage, 3);
  cdu.Press("INIT_REF");
  cdu.Press("MENU");
  cdu.Press("1L");
  cdu.Press("6L");
  cdu.Press("2L");
  EXPECT_EQ(cdu.State().posPage, 1);
}

TEST_F(IndexPagesTest, MenuDeleteProcedureStartsAfresh) {
  FmcStateRecord& s = cdu.State();
  // These values stand for work left over from before. 5R must set the save page back to 1, and 6R
  // must clear the count, the name and the pending save.
  s.arrRightCount = 3;
  std::strcpy(s.rte1SaveName, "KSEA");
  s.pendingSave = 2;
  s.saveRoutePage = 3;
  cdu.Press("5R");
  EXPECT_EQ(s.saveRoutePage, 1);
  cdu.Press("MENU");
  cdu.Press("6R");
  EXPECT_EQ(cdu.PageId(), PAGE_DELETE_PROCEDURE);
  EXPECT_EQ(s.arrRightCount, 0);
  EXPECT_STREQ(s.rte1SaveName, "");
  EXPECT_EQ(s.pendingSave, 0);
}

TEST_F(IndexPagesTest, IndexKeysWorkWhileAMessageShows) {
  cdu.Press("INOP");
  ASSERT_EQ(cdu.Scratchpad(), "KEY FUNCTION INOP");
  cdu.Press("1L");
  EXPECT_EQ(cdu.PageId(), PAGE_IDENT);
}

}  // namespace
