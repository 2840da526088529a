// The SAVE ROUTE name entry and route saves, through the page's keys.
#include <gtest/gtest.h>

#include <cstring>

#include "fmcore/route/saving/route_saving.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

namespace {

// The table holds both length limits, 2 and 10, with a case just outside each. Dots may lead, as
// in ".A", but two in a row fail, even when they are the whole name.
TEST(SaveNameRule, TakesTwoToTenCapitalsDigitsAndSingleDots) {
  const struct { const char* text; int valid; } cases[] = {
      {"RT", 1},          {"SEAPDX9", 1},  {"RTE.1", 1},   {"ABCDEFGHIJ", 1}, {"0123456789", 1}, {".A", 1},
      {"", 0},            {"A", 0},        {"ABCDEFGHIJK", 0}, {"RTE..1", 0}, {"..", 0},         {"RTE 1", 0},
      {"Rte1", 0},        {"RTE/1", 0},    {"RTE-1", 0},   {"RTE\\1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidSaveName(c.text), c.valid) << '"' << c.text << '"';
  EXPECT_EQ(IsValidSaveName(nullptr), 0);
}

class RouteSaveKeys : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    Show(PAGE_SAVE_ROUTE);
    S().saveRoutePage = 1;
  }
};

TEST_F(RouteSaveKeys, NameEntryCopiesDownAndDeletes) {
  // Only route 2 gets legs, an origin and a destination, so the later check on rte1SaveName shows
  // that the name went to the route chosen for saving.
  procstest::MakeRoute(Rte(2), {"SEA", "OLM"});
  std::strcpy(Rte(2).origin, "KSEA");
  std::strcpy(Rte(2).destination, "KPDX");
  Lsk(2, false);
  ASSERT_EQ(S().pendingSave, SAVE_RTE2);
  Type("RT2");
  Lsk(5, false);
  EXPECT_STREQ(S().rte2SaveName, "RT2");
  EXPECT_EQ(Scratchpad(), "");
  // With the scratchpad empty the key works the other way and copies the stored name down; the
  // next press enters that copy again, leaving the scratchpad free for DELETE.
  Lsk(5, false);
  EXPECT_EQ(Scratchpad(), "RT2");
  Lsk(5, false);
  EXPECT_STREQ(S().rte2SaveName, "RT2");
  Key(FK_DEL);
  ASSERT_EQ(Scratchpad(), "DELETE");
  Lsk(5, false);
  EXPECT_STREQ(S().rte2SaveName, "");
  EXPECT_STREQ(S().rte1SaveName, "");
}

// The route items take their name on sub-page 1 only.
TEST_F(RouteSaveKeys, NameEntryOnlyOnTheFirstSubPage) {
  S().pendingSave = SAVE_RTE1;
  S().saveRoutePage = 2;
  Type("RT1");
  Lsk(5, false);
  EXPECT_STREQ(S().rte1SaveName, "");
  // The entry is not consumed either: the text stays in the scratchpad.
  EXPECT_EQ(Scratchpad(), "RT1");
}

}  // namespace
