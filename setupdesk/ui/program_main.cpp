// The loading program. Built twice: setupdeskw with the sibling-folder option on,
// setupdesk with it off. It works in the folder that holds the executable.
#include <QApplication>
#include <filesystem>

#include "setupdesk/ui/loading_program.h"
#include "setupdesk/ui/program_fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  setupdesk::ui::LoadProgramFonts();
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
  setupdesk::ui::LoadingProgram program(folder, SETUPDESK_SIBLING_FOLDER_MODE != 0, setupdesk::ui::DesktopPlatform());
  program.Main();
  return app.exec();
}
