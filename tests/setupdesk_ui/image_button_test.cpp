/*
 * Puts a large and a small picture button in a shown window and sends them pointer events, state
 * changes and picture names. Both buttons carry the same press action, which counts its runs and
 * returns a result the test can choose. After each step the tests compare the button's state, the
 * run count, the tracking flag and the vertical offset of its picture strip. The counter is
 * shared, so a test that takes the buttons in turn has to reset it between them.
 */
#include <gtest/gtest.h>

#include "setupdesk/ui/image_button.h"
#include "setupdesk/ui/tooltip.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

// A shown window holding one large and one small button with the sample media.
class Buttons : public ::testing::Test {
 protected:
  // host_ is declared ahead of the two pointers, so it is already constructed when its address is
  // passed on here.
  Buttons() : large_(new LargeButton(Media(), &host_)), small_(new SmallButton(Media(), &host_)) {
    host_.resize(300, 100);
    small_->move(200, 0);
    for (ImageButton* b : {static_cast<ImageButton*>(large_), static_cast<ImageButton*>(small_)}) {
      b->set_picture(b == large_ ? QStringLiteral("Save") : QStringLiteral("plus"));
      b->set_state(QStringLiteral("enabled"));
      // The action reads succeed_ when it runs, not when it is assigned, so a test can make later
      // presses fail just by changing the member.
      b->pressAction = [this] {
        ++runs_;
        return succeed_;
      };
    }
    host_.show();
  }
  static std::filesystem::path Media() { return test::SourcePath("data/setupdesk"); }

  QWidget host_;
  LargeButton* large_;
  SmallButton* small_;
  int runs_ = 0;
  bool succeed_ = true;
};

// The rows build on one another, so their order matters. An action runs on release, not on press:
// the count stays 0 at "down" and becomes 1 with the release. While the button is disabled,
// presses, releases and click_event leave the count at 1, yet entering and leaving still switch
// tracking, so tracking is true right after the button is enabled again.
TEST_F(Buttons, StateMachineTable) {
  struct Step {
    const char* action;
    const char* state;
    int runs;
    bool tracking;
  };
  const Step steps[] = {
      {"enter", "highlight", 0, true}, {"press", "down", 0, true},       {"release", "highlight", 1, true},
      {"leave", "enabled", 1, false},  {"enter", "highlight", 1, true},  {"disable", "disabled", 1, true},
      {"leave", "disabled", 1, false}, {"enter", "disabled", 1, true},   {"press", "disabled", 1, true},
      {"release", "disabled", 1, true}, {"click_event", "disabled", 1, true}, {"enable", "enabled", 1, true},
      {"click_event", "down", 1, true}, {"release", "highlight", 2, true},
  };
  for (ImageButton* b : {static_cast<ImageButton*>(large_), static_cast<ImageButton*>(small_)}) {
    // The table ends at two runs, so without this the second button would start at 2 and miss
    // every expected count.
    runs_ = 0;
    for (const Step& s : steps) {
      const std::string a = s.action;
      if (a == "enter") test::Enter(b);
      if (a == "leave") test::Leave(b);
      if (a == "press") test::Press(b);
      if (a == "release") test::Release(b);
      if (a == "click_event") b->click_event();
      if (a == "disable") b->set_state(QStringLiteral("disabled"));
      if (a == "enable") b->set_state(QStringLiteral("enabled"));
      EXPECT_EQ(b->state().toStdString(), s.state) << a;
      EXPECT_EQ(runs_, s.runs) << a;
      EXPECT_EQ(b->tracking(), s.tracking) << a;
      EXPECT_EQ(b->pic_BG()->y(), *FrameOffset(b->Kind(), b->state())) << a;
    }
  }
}

TEST_F(Buttons, FramesOfBothSizes) {
  // The strip holds four frames, one below the other, and moves up by whole button heights.
  // "highlight" is the third frame: 2 * 45 = 90 pixels up for the large button and 2 * 42 = 84 for
  // the small one.
  const std::pair<const char*, std::pair<int, int>> frames[] = {
      {"enabled", {0, 0}}, {"down", {-45, -42}}, {"highlight", {-90, -84}}, {"disabled", {-135, -126}}};
  for (const auto& [state, offsets] : frames) {
    large_->set_state(QString::fromUtf8(state));
    small_->set_state(QString::fromUtf8(state));
    EXPECT_EQ(large_->pic_BG()->y(), offsets.first) << state;
    EXPECT_EQ(small_->pic_BG()->y(), offsets.second) << state;
  }
  EXPECT_EQ(large_->size(), QSize(155, 45));
  EXPECT_EQ(small_->size(), QSize(42, 42));
  EXPECT_EQ(large_->pic_BG()->size(), QSize(155, 180));
}

TEST_F(Buttons, AStateWithoutAFrameIsStoredAndMovesNothing) {
  large_->set_state(QStringLiteral("highlight"));
  // State names are matched with their case, so the capital E finds no frame and the strip stays
  // at the highlight offset.
  large_->set_state(QStringLiteral("Enabled"));
  EXPECT_EQ(large_->state(), QStringLiteral("Enabled"));
  EXPECT_EQ(large_->pic_BG()->y(), -90);
}

TEST_F(Buttons, AFailedPressReturnsToHighlightWithoutTracking) {
  succeed_ = false;
  // Entering first turns tracking on, so the check at the end shows that the failed press cleared
  // it while the pointer was still inside.
  test::Enter(large_);
  test::Click(large_);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(large_->state(), QStringLiteral("highlight"));
  EXPECT_FALSE(large_->tracking());
}

TEST_F(Buttons, AMissingPictureKeepsTheOldOne) {
  // An unchanged cache key means the label still holds the same pixmap, although picture() already
  // reports the new name.
  const qint64 before = large_->pic_BG()->pixmap().cacheKey();
  large_->set_picture(QStringLiteral("NoSuchStrip"));
  EXPECT_EQ(large_->picture(), QStringLiteral("NoSuchStrip"));
  EXPECT_EQ(large_->pic_BG()->pixmap().cacheKey(), before);
}

TEST_F(Buttons, ToolTipAndItsEnd) {
  large_->set_ToolTip(QStringLiteral("Click to Save."));
  cls_Tooltip* tip = large_->tooltipObject();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->MaxWidth(), 400);
  EXPECT_EQ(tip->VisibleTime(), 10000);
  EXPECT_EQ(tip->DelayTime(), 250);
  EXPECT_EQ(tip->ForeColor(), QColor(45, 45, 45));
  EXPECT_EQ(tip->BackColor(), QColor(231, 231, 231));

  large_->end_sub_class();
  EXPECT_EQ(large_->tooltipObject(), nullptr);
  EXPECT_FALSE(large_->subclassed());
  test::Enter(large_);
  test::Click(large_);
  EXPECT_EQ(runs_, 0);  // the picture box's events no longer reach the button
}

}  // namespace
}  // namespace setupdesk::ui
