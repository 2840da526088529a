// The loading program itself: its start (Main), its two forms, its message dialog
// (ShowMessage), the commands of its buttons and its end (ShutdownProgram). What
// it needs of the desktop (message box, sounds, ending the process, random draws,
// files) comes in through ProgramPlatform, so that tests can stand in for it.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "setupdesk/core/command_messages.h"
#include "setupdesk/core/load_generator.h"
#include "setupdesk/core/load_state.h"

class QWidget;

namespace setupdesk {
class FileStore;
}

namespace setupdesk::ui {

class frm_Main;
class frm_Message;
class ImageButton;

struct ProgramPlatform {
  // A system message box with only an OK button and no icon.
  std::function<void(const QString& caption, const QString& text)> messageBox;
  // A system sound by alias, played without waiting.
  std::function<void(const std::string& alias)> playSound;
  // Ends the process at once; does not return on the desktop.
  std::function<void(int exitCode)> endProcess;
  RandomSource random;
  FileStore* files = nullptr;
};

// The desktop's message box, a beep for a sound where the platform has one, the
// clock-seeded generator and the disk.
ProgramPlatform DesktopPlatform();

inline constexpr const char* kProgramTitle = "767 Setupdesk";
extern const char* const kProgramErrorText;

class LoadingProgram {
 public:
  LoadingProgram(std::filesystem::path programFolder, bool siblingFolderMode, ProgramPlatform platform);
  ~LoadingProgram();
  LoadingProgram(const LoadingProgram&) = delete;
  LoadingProgram& operator=(const LoadingProgram&) = delete;

  // Start-up: folder write test, Seating.cfg (which loads the main form and runs
  // the configuration choice), the probes, the variant count, the first
  // recalculation, then the main form is shown.
  void Main();
  // Gives back every button's events, drops the shapes and ends the process
  // without saving.
  void ShutdownProgram();
  // Shows the message dialog, modal (returns when confirmed) or as a progress note
  // (returns at once). A failure shows the program-error message and ends.
  void ShowMessage(const std::string& kind, const std::string& title, const std::string& text, bool modal);
  void ShowMessage(const DialogMessage& message);

  // The forms load on first touch.
  frm_Main* MainForm();
  frm_Message* MessageForm();
  bool MessageFormLoaded() const { return message_ != nullptr; }
  LoadState& State() { return s_; }

 private:
  void ShowMessageSteps(const std::string& kind, const std::string& title, const std::string& text, bool modal);
  void WireButtons(QWidget* form);
  // Press actions: false when the command stopped at a failure.
  bool RunLargeButtonCommand(ImageButton& button);
  bool RunSmallButtonCommand(ImageButton& button);
  bool RunSaveCommand(SaveCommand command);
  void SwitchView(int16_t view);

  LoadState s_;
  ProgramPlatform platform_;
  std::unique_ptr<frm_Main> main_;
  std::unique_ptr<frm_Message> message_;
  bool showingProgramError_ = false;
  bool ended_ = false;
};

// Ends the image buttons' subclassing on a form, in control order.
void ReleaseButtonSubclasses(QWidget* form);

}  // namespace setupdesk::ui
