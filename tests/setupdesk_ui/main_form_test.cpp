/*
 * Starts the loading program on a sample tree and works its main form as a user would, with
 * clicks, list choices and a drag. The results are read back mostly from the label texts and
 * button states, and for the cargo and baggage totals from the program's state. The fixture runs
 * Main() in its constructor, so each test begins with the stored configuration, 125000 lb of fuel
 * and the passenger view on screen.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "setupdesk/ui/main_form.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

// The program started on the sample aircraft ("Long Haul Flight" stored).
class MainForm : public ::testing::Test {
 protected:
  // tree_ and log_ have to stay declared above program_: members are constructed in that order,
  // and this initializer already uses both. In the same way the program is destroyed before the
  // tree and the log it was given.
  MainForm() : program_(tree_.Program(), false, test::RecordingPlatform(log_)) {
    program_.Main();
    form_ = program_.MainForm();
  }
  // Qt sends activated only when a user picks an entry, not when code changes the index, so the
  // signal is emitted by hand to reach the form's handler.
  void Choose(int index) { emit form_->lst_Configuration->activated(index); }
  std::string Text(QLabel* l) const { return l->text().toStdString(); }
  QColor Colour(QLabel* l) const { return l->palette().color(QPalette::WindowText); }

  test::ProgramTree tree_;
  std::shared_ptr<test::DesktopLog> log_ = std::make_shared<test::DesktopLog>();
  LoadingProgram program_;
  frm_Main* form_ = nullptr;
};

TEST_F(MainForm, StartsShownWithTheStoredConfigurationAndVersion) {
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(log_->boxes.empty());
  EXPECT_EQ(form_->lbl_Version->text(), QStringLiteral("v 2.0.4"));
  EXPECT_EQ(form_->lst_Configuration->currentText(), QStringLiteral("Long Haul Flight"));
  EXPECT_EQ(form_->FuelProgress->value(), 125000);
  // The kilograms in these labels fit a factor of 0.4536 per pound: 197000 * 0.4536 is 89359.2,
  // shown as 89359.
  EXPECT_EQ(Text(form_->lbl_dow), "197000 lbs (89359 kgs)");
  EXPECT_EQ(form_->size(), QSize(800, 600));
  // The shape from MainRegion.dat: the corners are cut away.
  EXPECT_TRUE(form_->mask().contains(QPoint(400, 300)));
  EXPECT_FALSE(form_->mask().contains(QPoint(0, 599)));
}

TEST_F(MainForm, EmptyDisablesTheGeneratorAndTheHoldDrags) {
  Choose(0);
  for (ImageButton* b : {static_cast<ImageButton*>(form_->btn_Empty), static_cast<ImageButton*>(form_->btn_Random),
                         static_cast<ImageButton*>(form_->btn_Full)}) {
    EXPECT_EQ(b->state(), QStringLiteral("disabled")) << b->objectName().toStdString();
  }
  for (HoldBox* box : form_->pic_AircraftBackground->pic_Hold) EXPECT_FALSE(box->isEnabled());
  EXPECT_EQ(form_->btn_Plus->state(), QStringLiteral("enabled"));
  EXPECT_EQ(form_->FuelProgress->value(), 50000);
  EXPECT_EQ(Text(form_->lbl_MAC), "23% / 1.8");
  EXPECT_EQ(Text(form_->lbl_zfw), "192000 lbs (87091 kgs)");

  // A press on a generator button changes nothing.
  test::Enter(form_->btn_Full);
  test::Click(form_->btn_Full);
  EXPECT_EQ(Text(form_->lbl_paxcrew), "0 lbs (0 kgs)");

  // Choosing another configuration has to undo what the empty one switched off, both the generator
  // buttons and the hold boxes.
  Choose(1);
  EXPECT_EQ(form_->btn_Full->state(), QStringLiteral("enabled"));
  for (HoldBox* box : form_->pic_AircraftBackground->pic_Hold) EXPECT_TRUE(box->isEnabled());
  EXPECT_EQ(Text(form_->lbl_dow), "196000 lbs (88905 kgs)");
  EXPECT_EQ(Text(form_->lbl_Gross), "271000 lbs (122925 kgs)");
}

TEST_F(MainForm, AHoldDraggedToItsEdges) {
  // The hold boxes are visible only in the cargo view, so the view is switched before the drag.
  test::Click(form_->btn_Cargo);
  HoldBox* box = form_->pic_AircraftBackground->pic_Hold[0];
  ASSERT_TRUE(box->isVisible());
  // The expected fills below are worked out for a box of 71 pixels, so another height would make
  // the whole table meaningless.
  ASSERT_EQ(box->height(), 71);
  struct Case {
    int y;
    const char* label;
    float fill;
  };
  // The fill is measured from the bottom edge. At y = 35 there are 71 - 35 = 36 pixels filled,
  // about 50.7 percent, and 22804 * 36 / 71 is about 11562.6, shown as 11563 lbs. Positions above
  // the box count as full and positions below it as empty.
  const Case cases[] = {{-30, "22804 lbs (10344 kgs)", 100},  {0, "22804 lbs (10344 kgs)", 100},
                        {71, "0 lbs (0 kgs)", 0},             {90, "0 lbs (0 kgs)", 0},
                        {35, "11563 lbs (5245 kgs)", 36.0f / 71 * 100}};
  // The button stays down until after the last row, so the rows are successive positions of one
  // drag.
  QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 35));
  for (const Case& c : cases) {
    // The box keeps the pointer while the button is held, also outside it.
    test::MoveOver(box, QPoint(50, c.y), Qt::LeftButton);
    EXPECT_EQ(Text(form_->lbl_ZoneA), c.label) << c.y;
    EXPECT_FLOAT_EQ(box->Fill(), c.fill) << c.y;
  }
  QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 35));
}

TEST_F(MainForm, CargoSwitchesTheViewAndBack) {
  for (int press = 0; press < 2; ++press) {
    test::Click(form_->btn_Cargo);
    const bool cargo = press == 0;
    // The button names the view it leads to, not the one on screen: in the cargo view it offers
    // "passenger". The second press checks the way back.
    EXPECT_EQ(form_->btn_Cargo->button_type(), cargo ? QStringLiteral("passenger") : QStringLiteral("cargo"));
    EXPECT_EQ(form_->btn_Cargo->picture(), cargo ? QStringLiteral("Passenger") : QStringLiteral("Cargo"));
    EXPECT_EQ(form_->pic_AircraftBackground->pic_Hold[4]->isVisible(), cargo);
    EXPECT_EQ(form_->pic_AircraftBackground->pos[0]->isVisible(), !cargo);
    // One label serves both views, with a hold's weight in the cargo view and a zone's passenger
    // count in the other.
    EXPECT_EQ(Text(form_->lbl_ZoneA), cargo ? "9000 lbs (4082 kgs)" : "Zone A - 14 Pax");
  }
}

TEST_F(MainForm, FuelButtonsStopAtTheBarsLimits) {
  // Each click adds 5000, so six take the bar from 125000 to 155000. The seventh reaches the limit
  // of 160000 and disables the button, which is why the click after it changes nothing. One step
  // down enables it again.
  for (int i = 0; i < 6; ++i) test::Click(form_->btn_Plus);
  EXPECT_EQ(form_->FuelProgress->value(), 155000);
  EXPECT_EQ(form_->btn_Plus->state(), QStringLiteral("enabled"));
  test::Click(form_->btn_Plus);
  EXPECT_EQ(form_->FuelProgress->value(), 160000);
  EXPECT_EQ(form_->btn_Plus->state(), QStringLiteral("disabled"));
  EXPECT_EQ(Text(form_->lbl_PropFuel), "160000 lbs (72576 kgs)");
  EXPECT_EQ(Colour(form_->lbl_PropFuel), kWarningColour);  // above the 151760 lb that still fit
  test::Click(form_->btn_Plus);
  EXPECT_EQ(form_->FuelProgress->value(), 160000);
  test::Click(form_->btn_Minus);
  EXPECT_EQ(form_->FuelProgress->value(), 155000);
  EXPECT_EQ(form_->btn_Plus->state(), QStringLiteral("enabled"));
}

TEST_F(MainForm, FullAndEmptyPassengersWithTheirBaggage) {
  test::Click(form_->btn_Full);
  // 264 seats of 170 lb; 33 lb of baggage each goes into the holds.
  EXPECT_EQ(Text(form_->lbl_ZoneD), "Zone D - 83 Pax");
  EXPECT_EQ(program_.State().baggageTotal, 264 * 33);
  // Index 263 is the last of the 264 seats. Comparing two QImages takes their format into account,
  // so the picture from the file is first converted to the format of the shown pixmap.
  EXPECT_EQ(form_->pic_AircraftBackground->pos[263]->pixmap().toImage(),
            QImage(QString::fromStdString((tree_.Program() / "Media/Seat_3_1.bmp").string())).convertToFormat(
                form_->pic_AircraftBackground->pos[263]->pixmap().toImage().format()));
  // Emptying the seats also has to take their baggage out of the holds again, leaving only the
  // freight.
  test::Click(form_->btn_Empty);
  EXPECT_EQ(Text(form_->lbl_ZoneA), "Zone A - 0 Pax");
  // The freight alone, less what the rounding of the hold shares lost.
  EXPECT_NEAR(program_.State().cargoTotal, 27200, 5);
  EXPECT_EQ(program_.State().baggageTotal, 0);
}

}  // namespace
}  // namespace setupdesk::ui
