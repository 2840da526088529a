// Helpers of the window tests: a program folder with the sample data and media, a
// platform that records what the program asks of the desktop, and mouse steps.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>

#include "setupdesk/ui/loading_program.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

class QWidget;

namespace setupdesk::ui {
class ImageButton;
}

namespace setupdesk::ui::test {

std::filesystem::path SourcePath(const std::string& relative);
using avtest::ReadFileBytes;
using avtest::WriteFileBytes;

// <root>/prog with Seating.cfg, Aircraft.cfg and Media; <root>/MRVN_B763 with its
// Aircraft.cfg when asked. The files are the core tests' fixtures.
class ProgramTree {
 public:
  explicit ProgramTree(bool withSibling = false);
  std::filesystem::path Root() const { return root_; }
  std::filesystem::path Program() const { return root_ / "prog"; }
  std::filesystem::path Sibling() const { return root_ / "MRVN_B763"; }

 private:
  avtest::TempFolder root_{"setupdesk-ui-tree"};
};

// What the program asked of the desktop.
struct DesktopLog {
  std::vector<QString> boxes;
  std::vector<std::string> sounds;
  std::vector<int> exits;
};

// A platform that records into the log; draws come from `draws` (0.5 when none).
ProgramPlatform RecordingPlatform(const std::shared_ptr<DesktopLog>& log, std::vector<double> draws = {});

// A pointer move over a widget with these buttons held, as the window system sends it.
void MoveOver(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::NoButton);

// Pointer steps on an image button's picture box.
void Enter(ImageButton* b);
void Leave(ImageButton* b);
void Press(ImageButton* b);
void Release(ImageButton* b);
void Click(ImageButton* b);

// Confirms the next modal message (by a click on its check mark) once it waits.
void ConfirmNextModal(LoadingProgram& program);

// Processes events until the condition holds or a second has passed.
template <class Condition>
bool WaitFor(Condition condition);

}  // namespace setupdesk::ui::test

#include "ui_test_support_wait.h"
