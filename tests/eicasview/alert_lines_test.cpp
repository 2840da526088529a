// RECALL, page text and the crew alert lines read from the alert record.
#include <gtest/gtest.h>

#include <string>

#include "eicasview/alerts/alert_lines.h"

namespace {

TEST(AlertLinesTest, PageTextTable) {
  struct Case { int page; bool recall; bool shown; const char* text; };
  const Case cases[] = {
      {0, false, false, ""},
      {3, false, true, " PAGE 3"},
      {99, false, true, " PAGE 99"},
      {100, true, true, "        "},
      {102, true, true, " PAGE 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const AlertPageTexts t = MakeAlertPageTexts(static_cast<uint8_t>(c.page));
    EXPECT_EQ(t.recall, c.recall);
    EXPECT_EQ(t.pageShown, c.shown);
    EXPECT_EQ(t.page, c.text);
  }
}

TEST(AlertLinesTest, LevelOutsideRangeEndsList) {
  AlertRecord r{};
  const char* texts[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) r.alertEntries[i] = {1, texts[i]};
  r.alertEntries[4].level = 5;
  const auto lines = ReadAlertLines(r);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back().text, "D");
}

TEST(AlertLinesTest, TenWarningsAreRedAndLevelZeroIndented) {
  AlertRecord r{};
  for (int i = 0; i < ALERT_ENTRY_COUNT; ++i) r.alertEntries[i] = {2, "ENG FIRE"};
  r.alertEntries[0].level = 0;
  const auto lines = ReadAlertLines(r);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_TRUE(lines[0].indented);
  EXPECT_EQ(lines[0].colour, AlertColour::Yellow);
  for (int i = 1; i < 10; ++i) {
    EXPECT_FALSE(lines[i].indented);
    EXPECT_EQ(lines[i].colour, AlertColour::Red);
  }
  EXPECT_EQ(lines[9].row, 9);  // drawn at (9 + 2) x 0.055 h
}

// An entry with a valid level but no text is skipped; the list goes on after it.
TEST(AlertLinesTest, NullTextSkippedAndListContinues) {
  AlertRecord r{};
  r.alertEntries[0] = {1, "HYD PRESS"};
  r.alertEntries[1] = {2, nullptr};
  r.alertEntries[2] = {0, "APU"};
  r.alertEntries[3] = {7, "NOT SHOWN"};
  const auto lines = ReadAlertLines(r);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "HYD PRESS");
  EXPECT_EQ(lines[1].text, "APU");
  EXPECT_EQ(lines[1].row, 2);
}

// A text is read to at most 254 characters, never past its end.
TEST(AlertLinesTest, LongTextReadToLimit) {
  const std::string longText(400, 'X');
  AlertRecord r{};
  r.alertEntries[0] = {1, longText.c_str()};
  r.alertEntries[1] = {9, nullptr};
  const auto lines = ReadAlertLines(r);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.size(), 254u);
}

}  // namespace
