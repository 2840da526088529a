// The press actions of the image buttons: the command dispatcher of LargeButton
// and the load generator of SmallButton.
#include "setupdesk/core/file_store.h"
#include "setupdesk/core/save_settings.h"
#include "setupdesk/ui/image_button.h"
#include "setupdesk/ui/loading_program.h"
#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/message_form.h"

namespace setupdesk::ui {

namespace {
const char* const kCargoTip = "Click to switch to the cargo load diagram in the Marovan Didededivod 767-300 Setupdesk.";
const char* const kPassengerTip =
    "Click to switch to the passenger load diagram in the Marovan Didededivod 767-300 Setupdesk.";
}  // namespace

bool LoadingProgram::RunLargeButtonCommand(ImageButton& button) {
  const QString command = button.button_type().toLower();
  if (command == QStringLiteral("exit")) {
    ShutdownProgram();
  } else if (command == QStringLiteral("cargo")) {
    SwitchView(VIEW_CARGO);
  } else if (command == QStringLiteral("passenger")) {
    SwitchView(VIEW_PASSENGERS);
  } else if (command == QStringLiteral("continue")) {
    if (message_) message_->hide();
  } else if (command == QStringLiteral("reset")) {
    return RunSaveCommand(SaveCommand::Reset);
  } else if (command == QStringLiteral("save")) {
    return RunSaveCommand(SaveCommand::Save);
  }
  return true;
}

void LoadingProgram::SwitchView(int16_t view) {
  frm_Main* form = MainForm();
  s_.diagramView = view;
  const bool cargo = view == VIEW_CARGO;
  form->btn_Cargo->set_button_type(cargo ? QStringLiteral("passenger") : QStringLiteral("cargo"));
  form->btn_Cargo->set_picture(cargo ? QStringLiteral("Passenger") : QStringLiteral("Cargo"));
  form->btn_Cargo->set_ToolTip(QString::fromUtf8(cargo ? kPassengerTip : kCargoTip));
  form->ShowLoad(true);
}

bool LoadingProgram::RunSaveCommand(SaveCommand command) {
  ShowMessage(ProgressMessage(command));
  const SaveReport report = command == SaveCommand::Reset ? ResetToDefaults(s_, *platform_.files)
                                                          : SaveSettings(s_, *platform_.files);
  if (command == SaveCommand::Reset && main_) {
    main_->ShowConfiguration();
    main_->ShowLoad(true);
  }
  // A save that was refused, failed or left a line is never confirmed as saved: the
  // warning replaces the note.
  ShowMessage(OutcomeMessage(command, report, s_));
  // The reset always goes to its end; a save that was not complete ends the command.
  return command == SaveCommand::Reset || report.Complete();
}

bool LoadingProgram::RunSmallButtonCommand(ImageButton& button) {
  QWidget* form = button.form_name();
  if (!form || form->objectName() != QStringLiteral("frm_Main") || !main_) return true;
  const std::string type = button.button_type().toLower().toStdString();
  if (!PressSmallButton(s_, type, platform_.random)) return true;
  const bool fuel = type == "plus" || type == "minus";
  if (fuel) main_->ShowFuelButtons();
  main_->ShowLoad(!fuel);
  return true;
}

}  // namespace setupdesk::ui
