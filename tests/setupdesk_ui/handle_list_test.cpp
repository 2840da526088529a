#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "setupdesk/ui/handle_list.h"
#include "setupdesk/ui/smart_subclass.h"

namespace setupdesk::ui {
namespace {

using Slots = std::vector<int32_t>;

TEST(HandleList, AddsRemovesAndReusesSlots) {
  struct Step {
    char op;  // 'a' add, 'r' remove
    int32_t handle;
    Slots after;
  };
  const Step steps[] = {
      {'a', 7, {0, 7}},        {'a', 9, {0, 7, 9}},     {'a', 7, {0, 7, 9}},      // no second entry
      {'a', 4, {0, 7, 9, 4}},  {'r', 4, {0, 7, 9}},     {'r', 7, {0, -1, 9}},     // last shrinks, earlier frees
      {'r', 5, {0, -1, 9}},    {'a', 11, {0, 11, 9}},   {'a', 12, {0, 11, 9, 12}},
  };
  HandleList list;
  for (const Step& s : steps) {
    if (s.op == 'a') {
      list.AddHwnd(s.handle);
    } else {
      list.RemoveHwnd(s.handle);
    }
    EXPECT_EQ(list.Slots(), s.after) << s.op << s.handle;
  }
  EXPECT_EQ(list.FindHwnd(9), 2);
  EXPECT_EQ(list.FindHwnd(99), 0);
  EXPECT_EQ(list.FindFreeSlot(), 0);
}

TEST(SmartSubClass, ServesAWidgetOnceAndPassesItsEvents) {
  QWidget widget;
  SmartSubClass sniff;
  int seen = 0;
  sniff.NewMessage = [&](QWidget* w, QEvent* e, bool& cancel) {
    EXPECT_EQ(w, &widget);
    if (e->type() == QEvent::User) {
      ++seen;
      cancel = true;
    }
  };
  EXPECT_TRUE(sniff.SubClassHwnd(&widget, true));
  EXPECT_FALSE(sniff.SubClassHwnd(&widget, true));
  EXPECT_EQ(sniff.Handles().Slots().size(), 2u);
  SmartSubClass other;
  EXPECT_FALSE(other.SubClassHwnd(&widget, true));

  QEvent user(QEvent::User);
  QCoreApplication::sendEvent(&widget, &user);
  EXPECT_EQ(seen, 1);

  EXPECT_TRUE(sniff.SubClassHwnd(&widget, false));
  EXPECT_EQ(sniff.Handles().Slots().size(), 1u);
  QCoreApplication::sendEvent(&widget, &user);
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(widget.property("SSC_OLDPROC").isValid());
}

TEST(SmartSubClass, GivesEveryWidgetBackAtItsEnd) {
  QWidget a, b;
  {
    SmartSubClass sniff;
    ASSERT_TRUE(sniff.SubClassHwnd(&a, true));
    ASSERT_TRUE(sniff.SubClassHwnd(&b, true));
  }
  EXPECT_FALSE(a.property("SSC_OBJADDR").isValid());
  EXPECT_FALSE(b.property("SSC_OBJADDR").isValid());
  SmartSubClass again;
  EXPECT_TRUE(again.SubClassHwnd(&a, true));
}

}  // namespace
}  // namespace setupdesk::ui
