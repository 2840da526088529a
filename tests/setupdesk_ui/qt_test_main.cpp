// Runs the window tests with an application object on the offscreen platform, so
// that they need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <optional>

#include "setupdesk/ui/program_fonts.h"
#include "tests/support/temp_folder.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::optional<avtest::TempFolder> runtimeDir;  // made only for its owner, as Qt wants it
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    runtimeDir.emplace("setupdesk-ui");
    setenv("XDG_RUNTIME_DIR", runtimeDir->Path().c_str(), 1);
  }
  QApplication app(argc, argv);
  setupdesk::ui::LoadProgramFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
