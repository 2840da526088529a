/*
 * Shows messages through the program and checks the dialog's sound, picture, texts, button and
 * position, for notes that return at once and for messages that wait to be confirmed. Sounds and
 * exits go into a recorded log that the tests compare. A waiting message blocks its caller, so
 * whatever has to happen while it is open, including its confirmation, is queued before the call.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <stdexcept>

#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/message_form.h"
#include "ui_test_support.h"

namespace setupdesk::ui {
namespace {

class MessageDialog : public ::testing::Test {
 protected:
  LoadingProgram& Program() {
    // The program is created on first use, so a test can put one with its own platform into
    // program_ beforehand and this call then leaves it in place.
    if (!program_) program_ = std::make_unique<LoadingProgram>(tree_.Program(), false, test::RecordingPlatform(log_));
    return *program_;
  }
  QImage Media(const char* name) const {
    // Both this picture and the shown one are brought to the same format, because images of
    // different formats do not compare equal even with the same pixels.
    return QImage(QString::fromStdString((tree_.Program() / "Media" / name).string())).convertToFormat(QImage::Format_RGB32);
  }
  QImage Shown() { return Program().MessageForm()->Picture().toImage().convertToFormat(QImage::Format_RGB32); }

  test::ProgramTree tree_;
  std::shared_ptr<test::DesktopLog> log_ = std::make_shared<test::DesktopLog>();
  std::unique_ptr<LoadingProgram> program_;
};

TEST_F(MessageDialog, EachKindBringsItsSoundAndPicture) {
  struct Case {
    const char* kind;
    std::vector<std::string> sounds;
    const char* picture;
  };
  // The order of the rows matters: "Info" with a capital is no known kind, so it plays nothing and
  // keeps the picture of the row before it, here the progress one.
  const Case cases[] = {{"warn", {"SystemExclamation"}, "Error_Dialog.bmp"},
                        {"progress", {"SystemNotification"}, "Progress_Dialog.bmp"},
                        {"Info", {}, "Progress_Dialog.bmp"},  // outside the table: nothing changes
                        {"stop", {"SystemAsterisk"}, "Error_Dialog.bmp"},
                        {"info", {"SystemNotification"}, "Info_Dialog.bmp"}};
  for (const Case& c : cases) {
    log_->sounds.clear();
    Program().ShowMessage(c.kind, "Title", "Text", false);
    EXPECT_EQ(log_->sounds, c.sounds) << c.kind;
    EXPECT_EQ(Shown(), Media(c.picture)) << c.kind;
    EXPECT_EQ(Program().MessageForm()->lbl_Title->text(), QStringLiteral("Title"));
  }
}

TEST_F(MessageDialog, AProgressNoteIsReplacedByTheNextMessage) {
  // A progress note does not wait, so the checks below run while it is still on screen.
  Program().ShowMessage(ProgressMessage(SaveCommand::Save));
  frm_Message* dialog = Program().MessageForm();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->btn_Continue->isVisible());
  EXPECT_EQ(dialog->btn_Continue->state(), QStringLiteral("disabled"));
  EXPECT_EQ(dialog->lbl_Message->text(),
            QStringLiteral("Marovan Didededivod 767-300 settings currently being saved.\n\nPlease stand by..."));
  // The note cannot be confirmed.
  test::Click(dialog->btn_Continue);
  EXPECT_TRUE(dialog->isVisible());

  QString titleWhileWaiting;
  bool buttonShown = false;
  // A timer of 0 ms fires once the event loop runs again, which is inside the waiting ShowMessage
  // below. It is queued ahead of the confirmation so that it sees the dialog still open.
  QTimer::singleShot(0, [&] {
    titleWhileWaiting = dialog->lbl_Title->text();
    buttonShown = dialog->btn_Continue->isVisible();
  });
  test::ConfirmNextModal(Program());
  Program().ShowMessage("info", "Settings Saved", "Done.", true);
  EXPECT_EQ(titleWhileWaiting, QStringLiteral("Settings Saved"));
  EXPECT_TRUE(buttonShown);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->btn_Continue->state(), QStringLiteral("highlight"));
}

TEST_F(MessageDialog, CentredOnTheScreenBeforeTheMainFormThenOnIt) {
  Program().ShowMessage("progress", "T", "x", false);
  frm_Message* dialog = Program().MessageForm();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centres are whole pixels, so a small difference from rounding is allowed.
  EXPECT_LE((dialog->geometry().center() - screen.center()).manhattanLength(), 2);

  Program().Main();
  frm_Main* form = Program().MainForm();
  form->move(40, 30);
  Program().ShowMessage("progress", "T", "x", false);
  // The form measures 800 by 600 and the dialog 440 by 190. The form's centre is (440, 330), and
  // half the dialog taken off gives (220, 235).
  EXPECT_EQ(dialog->pos(), QPoint(40 + 400 - 220, 30 + 300 - 95));
}

TEST_F(MessageDialog, AFailingMessageShowsTheProgramErrorAndEnds) {
  ProgramPlatform platform = test::RecordingPlatform(log_);
  int calls = 0;
  // Only the first sound fails. The message that asked for it is replaced by the program's own
  // error message, whose sound is the second call and goes through. The alias is logged before the
  // throw, so both appear in the log.
  platform.playSound = [&](const std::string& alias) {
    log_->sounds.push_back(alias);
    if (++calls == 1) throw std::runtime_error("no sound device");
  };
  program_ = std::make_unique<LoadingProgram>(tree_.Program(), false, platform);
  QString title, text;
  QTimer::singleShot(0, [&] {
    title = program_->MessageForm()->lbl_Title->text();
    text = program_->MessageForm()->lbl_Message->text();
  });
  // The dialog confirmed here is the error message, and confirming it leads to the recorded exit.
  test::ConfirmNextModal(*program_);
  program_->ShowMessage("info", "Settings Saved", "x", true);
  EXPECT_EQ(title, QStringLiteral("Program Error"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("A program error has occured within the setupdesk.")));
  EXPECT_EQ(log_->sounds, (std::vector<std::string>{"SystemNotification", "SystemAsterisk"}));
  EXPECT_EQ(log_->exits, std::vector<int>{0});
}

}  // namespace
}  // namespace setupdesk::ui
