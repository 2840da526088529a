// Shows the loading program's windows on a real X server and saves screenshots:
//   setupdesk_snapshot <program folder> <output folder>
// The program folder holds Seating.cfg, Aircraft.cfg and Media (data/setupdesk with
// data/aircraft/Aircraft.cfg beside it): a folder that lacks one opens with a warning.
// The main form in both views, and the confirmation dialog over it.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "setupdesk/core/command_messages.h"
#include "setupdesk/ui/loading_program.h"
#include "setupdesk/ui/main_form.h"
#include "setupdesk/ui/message_form.h"
#include "setupdesk/ui/program_fonts.h"

namespace {

bool Grab(const QWidget* window, int margin, const QString& file) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QRect r = window->frameGeometry().adjusted(-margin, -margin, margin, margin);
  const bool ok = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file, "PNG");
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: setupdesk_snapshot <program folder> <output folder>\n");
    return 2;
  }
  setupdesk::ui::LoadProgramFonts();
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);

  setupdesk::ui::ProgramPlatform platform = setupdesk::ui::DesktopPlatform();
  platform.messageBox = [](const QString&, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
  platform.playSound = [](const std::string&) {};
  platform.endProcess = [](int code) { QCoreApplication::exit(code); };
  setupdesk::ui::LoadingProgram program(std::filesystem::path(argv[1]), false, platform);
  program.Main();
  setupdesk::ui::frm_Main* form = program.MainForm();

  int failures = 0;
  QTimer::singleShot(800, [&] {
    failures += !Grab(form, 16, out + "/setupdesk-main.png");
    form->btn_Cargo->pressAction();
    QTimer::singleShot(500, [&] {
      failures += !Grab(form, 16, out + "/setupdesk-cargo.png");
      form->btn_Cargo->pressAction();
      QTimer::singleShot(800, [&] {
        setupdesk::ui::frm_Message* dialog = program.MessageForm();
        failures += !Grab(dialog, 12, out + "/setupdesk-message.png");
        failures += !Grab(form, 16, out + "/setupdesk-main-with-message.png");
        dialog->hide();
        QCoreApplication::exit(failures == 0 ? 0 : 1);
      });
      setupdesk::SaveReport saved;
      program.ShowMessage(setupdesk::OutcomeMessage(setupdesk::SaveCommand::Save, saved, program.State()));
    });
  });
  return app.exec();
}
