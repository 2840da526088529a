// Every label of the main form holds its widest text without clipping, at 96 and at
// 120 DPI, and the labels on the diagram keep off its drawing.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "setupdesk/core/command_messages.h"
#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/message_form.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

// A paint device of the given DPI, for measuring text as such a screen draws it.
QImage DeviceAt(int dpi) {
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(qRound(dpi / 0.0254));
  device.setDotsPerMeterY(qRound(dpi / 0.0254));
  return device;
}

// The rectangle the label's text covers, in the label's parent.
QRectF TextRect(const QLabel* label, const QFontMetricsF& fm) {
  const QRect box = label->geometry();
  const double w = fm.horizontalAdvance(label->text());
  double left = box.left();
  if (label->alignment() & Qt::AlignHCenter) left += (box.width() - w) / 2;
  if (label->alignment() & Qt::AlignRight) left += box.width() - w;
  return QRectF(left, box.top(), w, fm.height());
}

// At 120 DPI the window system scales the whole window by 120 / 96 (the program
// sees the standard DPI and keeps its layout), so a box is that much wider in device
// pixels while the text is drawn at 120 DPI.
void ExpectLabelsFit(frm_Main* form, int dpi, const char* view) {
  const QImage device = DeviceAt(dpi);
  const double ratio = dpi / 96.0;
  int checked = 0;
  for (const QLabel* label : form->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(form) || label->text().isEmpty()) continue;
    const QFontMetricsF fm(label->font(), &device);
    const QString name = label->objectName();
    if (label->wordWrap()) {
      const QRectF need =
          fm.boundingRect(QRectF(0, 0, label->width() * ratio, 100000), Qt::TextWordWrap, label->text());
      EXPECT_LE(need.height(), label->height() * ratio) << view << " " << dpi << " DPI: " << name.toStdString();
    } else {
      EXPECT_LE(fm.horizontalAdvance(label->text()), label->width() * ratio)
          << view << " " << dpi << " DPI: " << name.toStdString() << " \"" << label->text().toStdString() << "\"";
      EXPECT_LE(fm.height(), label->height() * ratio) << view << " " << dpi << " DPI: " << name.toStdString();
    }
    ++checked;
  }
  EXPECT_GE(checked, 20) << view;
}

// Where a label's text lies on the diagram, the picture shows only its background.
void ExpectLabelsOffTheDrawing(frm_Main* form, const std::filesystem::path& picture, const char* view) {
  const QImage art(QString::fromStdString(picture.string()));
  ASSERT_FALSE(art.isNull()) << picture;
  const QRgb background = art.pixel(art.width() - 1, art.height() / 2);
  const QImage device = DeviceAt(96);
  for (const QLabel* label : form->pic_AircraftBackground->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(form) || label->text().isEmpty()) continue;
    const QRect text = TextRect(label, QFontMetricsF(label->font(), &device)).toAlignedRect();
    int covered = 0;
    for (int y = std::max(text.top(), 0); y <= std::min(text.bottom(), art.height() - 1); ++y) {
      for (int x = std::max(text.left(), 0); x <= std::min(text.right(), art.width() - 1); ++x) {
        covered += art.pixel(x, y) != background;
      }
    }
    EXPECT_EQ(covered, 0) << view << ": " << label->objectName().toStdString() << " lies on the drawing";
  }
}

// The hold-1 label cut its closing parenthesis ("22804 lbs (10344 kgs"), and the
// hold and maximum-fuel labels were drawn over the wings.
TEST(LabelFit, EveryLabelFitsAndKeepsOffTheDrawingAt96And120Dpi) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    test::ProgramTree tree;
    LoadingProgram program(tree.Program(), false, test::RecordingPlatform(std::make_shared<test::DesktopLog>()));
    program.Main();
    frm_Main* form = program.MainForm();
    // The widest texts: every seat taken, full holds, the most fuel.
    test::Click(form->btn_Full);
    test::Click(form->btn_Cargo);
    test::Click(form->btn_Full);
    while (form->btn_Plus->state() != QStringLiteral("disabled")) test::Click(form->btn_Plus);
    ASSERT_EQ(form->lbl_ZoneA->text(), QStringLiteral("22804 lbs (10344 kgs)"));

    ExpectLabelsFit(form, dpi, "cargo view");
    if (dpi == 96) ExpectLabelsOffTheDrawing(form, tree.Program() / "Media/CargoLayout.bmp", "cargo view");
    test::Click(form->btn_Cargo);
    ExpectLabelsFit(form, dpi, "passenger view");
    if (dpi == 96) ExpectLabelsOffTheDrawing(form, tree.Program() / "Media/SeatMap.bmp", "passenger view");
  }
}

// The longest warnings the program writes fit the dialog's message box.
TEST(LabelFit, TheLongestWarningsFitTheMessageDialog) {
  const std::vector<std::string> problems{
      "Seating.cfg: seatCurrent.123=1234567890123456... is not a usable weight.",
      "Seating.cfg: cargoReset.4=1234567890123456... is not a usable weight.",
      "../MRVN_B763/767LoadSheet.txt is in a folder that cannot be written.",
      "Seating.cfg has no max_gross_weight."};
  SaveReport refused;
  refused.refused = problems;
  SaveReport partial;
  for (int n = 4; n <= 8; ++n) {
    partial.linesLeft.push_back("station_load." + std::to_string(n) + " was left as it was: cargoFS." +
                                std::to_string(n - 4) + " in Seating.cfg is empty or unreadable.");
  }
  test::ProgramTree tree;
  LoadingProgram program(tree.Program(), false, test::RecordingPlatform(std::make_shared<test::DesktopLog>()));
  program.Main();
  const DialogMessage messages[] = {*StartupMessage(problems),
                                    OutcomeMessage(SaveCommand::Reset, refused, program.State()),
                                    OutcomeMessage(SaveCommand::Save, partial, program.State())};
  for (int dpi : {96, 120}) {
    const QImage device = DeviceAt(dpi);
    for (const DialogMessage& m : messages) {
      program.ShowMessage(m.kind, m.title, m.text, false);
      const QLabel* text = program.MessageForm()->lbl_Message;
      const QLabel* title = program.MessageForm()->lbl_Title;
      const double ratio = dpi / 96.0;
      const QRectF need = QFontMetricsF(text->font(), &device)
                              .boundingRect(QRectF(0, 0, text->width() * ratio, 100000), Qt::TextWordWrap, text->text());
      EXPECT_LE(need.height(), text->height() * ratio) << dpi << " DPI: " << m.text;
      EXPECT_LE(QFontMetricsF(title->font(), &device).horizontalAdvance(title->text()), title->width() * ratio)
          << m.title;
    }
  }
}

}  // namespace
}  // namespace setupdesk::ui
