// The crew alert area of the loaded EICAS: RECALL and the page text, the lines
// with their colour and place, and the entries the list stops at or skips. The
// list is set through the systems module's own storage.
#include <gtest/gtest.h>

#include <string>

#include "tests/eicasview/eicas_world.h"

namespace {

using avtest::EicasWorld;
using avtest::kEicasH;
using avtest::kEicasW;

TEST(EicasAlertsTest, RecallAndPageTextByThePageByte) {
  EicasWorld e;
  struct Case {
    uint8_t page;
    bool recall;
    const char* pageText;  // null: no page text at all
  } cases[] = {{0, false, nullptr}, {3, false, " PAGE 3"}, {100, true, "        "}, {102, true, " PAGE 2"},
               {199, true, " PAGE 99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.page));
    e.Alerts().alertPage = c.page;
    e.w.Draw();
    const gfx::Primitive* recall = e.Text("RECALL");
    EXPECT_EQ(recall != nullptr, c.recall);
    if (recall) {
      EXPECT_EQ(recall->colour, avtest::kWhite);
      EXPECT_NEAR(recall->anchor.x, 0, 1e-9);
      EXPECT_NEAR(recall->anchor.y, 0.6 * kEicasH, 1e-9);
      EXPECT_EQ(recall->options.v, gfx::VAnchor::kTop);
    }
    int pageTexts = 0;
    for (const gfx::Primitive& p : e.Prims())
      if (p.kind == gfx::PrimitiveKind::kText && p.options.h == gfx::HAlign::kRight &&
          std::fabs(p.anchor.x - 0.3 * kEicasW) < 1e-9) {
        ++pageTexts;
        EXPECT_EQ(p.text, c.pageText ? c.pageText : "");
        EXPECT_NEAR(p.anchor.y, 0.6 * kEicasH, 1e-9);
        EXPECT_EQ(p.colour, avtest::kWhite);
      }
    EXPECT_EQ(pageTexts, c.pageText ? 1 : 0);
  }
}

TEST(EicasAlertsTest, TenWarningsAreTenRedLinesDownToTheEleventhStep) {
  EicasWorld e;
  for (int n = 0; n < 10; ++n) ASSERT_TRUE(e.w.Peer().SetAlert(n, 2, "WARN " + std::to_string(n)));
  e.w.Draw();
  for (int n = 0; n < 10; ++n) {
    const gfx::Primitive* line = e.Text("WARN " + std::to_string(n));
    ASSERT_NE(line, nullptr) << n;
    EXPECT_EQ(line->colour, avtest::kRed);
    EXPECT_NEAR(line->anchor.x, 0, 1e-9);
    EXPECT_NEAR(line->anchor.y, (n + 2) * 0.055 * kEicasH, 1e-9);
    EXPECT_EQ(line->options.v, gfx::VAnchor::kBottom);
    EXPECT_EQ(line->font.family, "Arial Narrow");
    EXPECT_TRUE(line->font.bold);
  }
  EXPECT_NEAR(e.Text("WARN 9")->anchor.y, 11 * 0.055 * kEicasH, 1e-9);
}

TEST(EicasAlertsTest, CautionsAreYellowAndLevelZeroIsIndented) {
  EicasWorld e;
  e.w.Peer().SetAlert(0, 0, "HYD PRESS");
  e.w.Peer().SetAlert(1, 1, "CABIN ALT");
  e.w.Draw();
  const gfx::Primitive* zero = e.Text("HYD PRESS");
  const gfx::Primitive* one = e.Text("CABIN ALT");
  ASSERT_TRUE(zero && one);
  EXPECT_EQ(zero->colour, avtest::kYellow);
  EXPECT_EQ(one->colour, avtest::kYellow);
  EXPECT_NEAR(zero->anchor.x, 0.03 * kEicasW, 1e-9);
  EXPECT_NEAR(one->anchor.x, 0, 1e-9);
}

TEST(EicasAlertsTest, ALevelOutsideTheListEndsIt) {
  EicasWorld e;
  for (int n = 0; n < 10; ++n) e.w.Peer().SetAlert(n, n == 4 ? 5 : 1, "MSG " + std::to_string(n));
  e.w.Draw();
  for (int n = 0; n < 10; ++n) EXPECT_EQ(e.Text("MSG " + std::to_string(n)) != nullptr, n < 4) << n;
}

// An entry of a drawn level without a text was read through a null pointer:
// that line is now skipped and the list goes on. A text is read to at most 254
// characters and never past its end.
TEST(EicasAlertsTest, AnEntryWithoutTextIsSkippedAndLongTextsAreCut) {
  EicasWorld e;
  const std::string longText(300, 'X');
  e.w.Peer().SetAlert(0, 2, "FIRST");
  e.w.Peer().SetAlert(1, 2, std::nullopt);
  e.w.Peer().SetAlert(2, 1, longText);
  e.w.Draw();
  EXPECT_NE(e.Text("FIRST"), nullptr);
  const gfx::Primitive* cut = e.Text(std::string(254, 'X'));
  ASSERT_NE(cut, nullptr);
  EXPECT_NEAR(cut->anchor.y, 4 * 0.055 * kEicasH, 1e-9) << "its own row, the null entry's row left empty";
  int lines = 0;
  for (const gfx::Primitive& p : e.Prims())
    if (p.kind == gfx::PrimitiveKind::kText && p.options.v == gfx::VAnchor::kBottom &&
        p.options.h == gfx::HAlign::kLeft && p.anchor.x < 0.1 * kEicasW && p.anchor.y < 0.6 * kEicasH)
      ++lines;
  EXPECT_EQ(lines, 2);
}

TEST(EicasAlertsTest, ChangingTheListRaisesEveryInstancesUpdateBit) {
  EicasWorld e;
  e.w.Draw();
  e.Alerts().updateBits = 0;
  e.w.Peer().SetAlert(3, 2, "ENG FIRE");
  EXPECT_EQ(e.Alerts().updateBits, 7);
  e.w.Draw();
  EXPECT_EQ(e.Alerts().updateBits, 6);
  e.w.Peer().ClearAlerts();
  e.w.Draw();
  EXPECT_EQ(e.Text("ENG FIRE"), nullptr);
  EXPECT_FALSE(e.w.Peer().SetAlert(10, 2, "OUT"));
}

}  // namespace
