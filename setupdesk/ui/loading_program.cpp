/*
 * Runs the program from start to exit, owning the load state, both forms and the platform
 * functions. Main checks the folder, reads settings into the state, fills and shows the main form,
 * and then reports startup problems. Each form is created on first use and its image buttons are
 * wired at that moment, so their presses come back to this class. Messages go through ShowMessage;
 * when one cannot be shown, it tries a single program error message and ends the program through
 * ShutdownProgram.
 */
#include "setupdesk/ui/loading_program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/file_store.h"
#include "setupdesk/core/folder_write_test.h"
#include "setupdesk/core/probes.h"
#include "setupdesk/core/save_checks.h"
#include "setupdesk/core/seating_config.h"
#include "setupdesk/ui/image_button.h"
#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/media_files.h"
#include "setupdesk/ui/message_form.h"
#include "setupdesk/ui/message_kinds.h"

namespace setupdesk::ui {

const char* const kProgramErrorText =
    "A program error has occured within the setupdesk.  The program will now be shut down.\r\rPlease press the "
    "check mark to continue.";

ProgramPlatform DesktopPlatform() {
  ProgramPlatform p;
  p.messageBox = [](const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
  };
  // Sounds by alias have no player here; the desktop's bell stands in where it rings.
  p.playSound = [](const std::string&) { QApplication::beep(); };
  p.endProcess = [](int code) {
    // _Exit skips destructors, exit handlers and the flushing of C streams, so buffered output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(code);
  };
  p.random = ClockSeededRandom();
  p.files = &DiskFiles();
  return p;
}

void ReleaseButtonSubclasses(QWidget* form) {
  if (!form) return;
  for (ImageButton* button : form->findChildren<ImageButton*>()) button->end_sub_class();
}

LoadingProgram::LoadingProgram(std::filesystem::path programFolder, bool siblingFolderMode, ProgramPlatform platform)
    : s_(MakeLoadState(std::move(programFolder), siblingFolderMode)), platform_(std::move(platform)) {
  // Only the file store and the random source get defaults. The message box, sound and end
  // functions may stay empty and are tested before they are called here.
  if (!platform_.files) platform_.files = &DiskFiles();
  if (!platform_.random) platform_.random = ClockSeededRandom();
}

LoadingProgram::~LoadingProgram() = default;

frm_Main* LoadingProgram::MainForm() {
  if (!main_) {
    // main_ is set before Load runs, so a MainForm call made during Load returns this form instead
    // of building a second one. Buttons are wired last and run no action until then.
    main_ = std::make_unique<frm_Main>(s_);
    main_->Load();
    WireButtons(main_.get());
  }
  return main_.get();
}

frm_Message* LoadingProgram::MessageForm() {
  if (!message_) {
    message_ = std::make_unique<frm_Message>(s_);
    message_->Load();
    WireButtons(message_.get());
  }
  return message_.get();
}

void LoadingProgram::WireButtons(QWidget* form) {
  for (ImageButton* button : form->findChildren<ImageButton*>()) {
    if (button->Kind() == ButtonKind::Large) {
      // The action is stored in the button it points to, so that pointer lasts as long as the
      // action does.
      button->pressAction = [this, button] { return RunLargeButtonCommand(*button); };
    } else {
      button->pressAction = [this, button] { return RunSmallButtonCommand(*button); };
    }
  }
}

void LoadingProgram::Main() {
  const QString title = QString::fromUtf8(kProgramTitle);
  // Neither an unwritable folder nor a failed aircraft list stops the start; each is reported and
  // the next step follows.
  if (!CheckFolderWritable(s_.programFolder) && platform_.messageBox) {
    platform_.messageBox(title, QString::fromUtf8(kFolderNotWritableText));
  }
  FileStore& files = *platform_.files;
  ReadSeatingConfig(s_, files);
  // Selecting the stored configuration in the list loads the main form first.
  MainForm()->ChooseConfiguration(s_.selectedConfiguration);
  ReadPanelResolution(s_, files);
  ReadModelChoice(s_, files);
  if (!get_aircraft_list(s_, "", files) && platform_.messageBox) {
    platform_.messageBox(title, QString::fromUtf8(kAircraftListError.data(),
                                                  static_cast<qsizetype>(kAircraftListError.size())));
  }
  frm_Main* form = MainForm();
  // The diagram and texts are brought up to date before the form appears.
  form->ShowLoad(true);
  form->PlaceAtScreenCentre();
  form->show();
  // What keeps a save from being right is told once, over the form that shows what
  // could be read.
  if (const auto warning = StartupMessage(StartupProblems(s_, files))) ShowMessage(*warning);
}

void LoadingProgram::ShutdownProgram() {
  if (ended_) return;
  // Set before the clean-up, so a repeated call returns at once and ShowMessage shows nothing
  // more.
  ended_ = true;
  if (main_) ReleaseButtonSubclasses(main_.get());
  if (message_) ReleaseButtonSubclasses(message_.get());
  if (main_) main_->Shape().Release();
  if (message_) message_->Shape().Release();
  // The forms stay allocated: this runs inside their own event handlers, and the
  // process ends next.
  if (platform_.endProcess) platform_.endProcess(0);
}

void LoadingProgram::ShowMessage(const DialogMessage& m) { ShowMessage(m.kind, m.title, m.text, m.modal); }

void LoadingProgram::ShowMessage(const std::string& kind, const std::string& title, const std::string& text,
                                 bool modal) {
  if (ended_) return;
  // Messages are also shown from within event handlers, and Qt does not support exceptions passing
  // through its event loop, so none may leave this method.
  try {
    ShowMessageSteps(kind, title, text, modal);
    return;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setupdesk: message failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "setupdesk: message failed\n");
  }
  // The flag is never cleared, so the error message is tried once. A failure while it is open goes
  // straight to the shutdown. The steps are called directly, because going through ShowMessage
  // would enter this handling again.
  if (!showingProgramError_) {
    showingProgramError_ = true;
    try {
      ShowMessageSteps("stop", "Program Error", kProgramErrorText, true);
    } catch (...) {
      std::fprintf(stderr, "setupdesk: the program error could not be shown\n");
    }
  }
  ShutdownProgram();
}

void LoadingProgram::ShowMessageSteps(const std::string& kind, const std::string& title, const std::string& text,
                                      bool modal) {
  // One form serves all messages, so a progress note still on screen is taken down before its
  // texts change.
  if (message_ && message_->isVisible()) message_->hide();
  frm_Message* dialog = MessageForm();
  // A kind without an entry plays no sound and leaves the picture as it is.
  if (const auto media = MessageKindFor(kind)) {
    if (platform_.playSound) platform_.playSound(media->soundAlias);
    dialog->SetPicture(MediaPath(s_.programFolder, media->picture));
  }
  dialog->lbl_Title->setText(QString::fromStdString(title));
  dialog->lbl_Message->setText(QString::fromStdString(DisplayText(text)));

  // main_ is already set while its Load runs, so the pointer alone does not tell that the form is
  // ready to centre on. With the main form at 200 and 1000 wide, a dialog 400 wide goes to 200 +
  // 500 - 200 = 500.
  if (s_.mainFormLoaded && main_) {
    const QRect m = main_->geometry();
    dialog->move(m.left() + m.width() / 2 - dialog->width() / 2, m.top() + m.height() / 2 - dialog->height() / 2);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
  }

  // Only a modal message offers the Continue button, whose command hides the form. A note has none
  // and stays until code hides it, as the next message does.
  if (modal) {
    dialog->btn_Continue->show();
    dialog->btn_Continue->set_state(QStringLiteral("enabled"));
    dialog->ShowModal();
  } else {
    dialog->btn_Continue->set_state(QStringLiteral("disabled"));
    dialog->btn_Continue->hide();
    dialog->show();
    dialog->raise();
    // The note must be on screen before the work it announces starts.
    dialog->repaint();
    // Pending window events are handled so that the note gets drawn. Clicks and keys stay queued,
    // since one handled here could start another command in the middle of the current one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace setupdesk::ui
