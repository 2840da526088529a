#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "setupdesk/core/load_state.h"
#include "setupdesk/ui/form_scaling.h"
#include "setupdesk/ui/screen_scaling.h"
#include "setupdesk/ui/tooltip.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

TEST(TipTimes, AreClampedIntoTheControlsRange) {
  const std::pair<int, int> cases[] = {{40000, 32767}, {-5, 0}, {0, 0}, {250, 250}, {32767, 32767}};
  cls_Tooltip tip;
  for (auto [in, out] : cases) {
    tip.setVisibleTime(in);
    tip.setDelayTime(in);
    EXPECT_EQ(tip.VisibleTime(), out) << in;
    EXPECT_EQ(tip.DelayTime(), out) << in;
  }
}

TEST(TipFont, HeightFollowsTheRoundedPointSize) {
  EXPECT_EQ(TipFontPixelHeight(9.75, 96), 13);
  EXPECT_EQ(TipFontPixelHeight(8.25, 96), 10);
  EXPECT_EQ(TipFontPixelHeight(9.75, 120), 16);
}

TEST(Tooltip, ShowsTheCaptionWrappedAtItsMaximumWidth) {
  QWidget parent;
  parent.resize(200, 100);
  auto* control = new QWidget(&parent);
  control->setGeometry(10, 10, 50, 20);
  parent.show();
  cls_Tooltip tip;
  tip.Create(control);
  tip.setMaxWidth(120);
  tip.setDelayTime(0);
  tip.setForeColor(QColor(45, 45, 45));
  tip.setBackColor(QColor(231, 231, 231));
  const QString caption = QStringLiteral("A caption long enough to need more than one line at this width.");
  tip.AddControl(control, caption, false);

  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(control, &enter);
  ASSERT_TRUE(test::WaitFor([&] { return tip.Window()->isVisible(); }));
  EXPECT_EQ(tip.Window()->text(), caption);
  EXPECT_LE(tip.Window()->width(), 120);
  EXPECT_GT(tip.Window()->height(), tip.Window()->fontMetrics().height() * 2);
  EXPECT_EQ(tip.Window()->palette().color(QPalette::Window), QColor(231, 231, 231));

  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(control, &leave);
  EXPECT_FALSE(tip.Window()->isVisible());
  tip.Destroy();
  EXPECT_EQ(tip.Window(), nullptr);
}

TEST(Twips, FifteenToAPixelAtStandardDpi) {
  EXPECT_EQ(TwipsToPixels(12000), 800);
  EXPECT_EQ(TwipsToPixels(9000), 600);
  EXPECT_EQ(TwipsToPixels(11070), 738);
  EXPECT_EQ(TwipsToPixels(12000, 120), 1000);
}

TEST(DpiScale, IsNinetySixOverTheDpi) {
  EXPECT_FLOAT_EQ(DpiScaleFor(96), 1.0f);
  EXPECT_FLOAT_EQ(DpiScaleFor(120), 0.8f);
  EXPECT_FLOAT_EQ(DpiScaleFor(0), 1.0f);
}

TEST(ScaleFormForDpi, ScalesEverySizeAndFontBelowStandardDpiOnly) {
  struct Case {
    int dpi;
    QSize form;
    QRect control;
    double pointSize;
  };
  const Case cases[] = {{96, {800, 600}, {100, 50, 200, 20}, 10.0}, {120, {640, 480}, {80, 40, 160, 16}, 8.0}};
  for (const Case& c : cases) {
    QWidget form;
    form.resize(800, 600);
    auto* label = new QLabel(&form);
    label->setGeometry(100, 50, 200, 20);
    QFont f = label->font();
    f.setPointSizeF(10);
    label->setFont(f);
    LoadState s;
    ScaleFormForDpi(&form, s, c.dpi);
    EXPECT_EQ(form.size(), c.form) << c.dpi;
    EXPECT_EQ(label->geometry(), c.control) << c.dpi;
    EXPECT_NEAR(label->font().pointSizeF(), c.pointSize, 1e-4) << c.dpi;
    EXPECT_FLOAT_EQ(s.dpiScale, DpiScaleFor(c.dpi));
  }
}

}  // namespace
}  // namespace setupdesk::ui
