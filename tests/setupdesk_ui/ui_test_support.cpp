#include "ui_test_support.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "setupdesk/ui/image_button.h"
#include "setupdesk/ui/message_form.h"
#include "tests/support/test_paths.h"

namespace setupdesk::ui::test {

namespace fs = std::filesystem;

fs::path SourcePath(const std::string& relative) { return avtest::SourceDir() / relative; }

ProgramTree::ProgramTree(bool withSibling) {
  const fs::path fixtures = SourcePath("tests/setupdesk_core/fixtures");
  fs::create_directories(Program());
  fs::copy_file(fixtures / "Seating.cfg", Program() / "Seating.cfg");
  fs::copy_file(fixtures / "Aircraft.cfg", Program() / "Aircraft.cfg");
  fs::copy(SourcePath("data/setupdesk/Media"), Program() / "Media", fs::copy_options::recursive);
  if (withSibling) {
    fs::create_directories(Sibling());
    fs::copy_file(fixtures / "SiblingAircraft.cfg", Sibling() / "Aircraft.cfg");
  }
}

ProgramPlatform RecordingPlatform(const std::shared_ptr<DesktopLog>& log, std::vector<double> draws) {
  ProgramPlatform p;
  p.messageBox = [log](const QString&, const QString& text) { log->boxes.push_back(text); };
  p.playSound = [log](const std::string& alias) { log->sounds.push_back(alias); };
  p.endProcess = [log](int code) { log->exits.push_back(code); };
  auto used = std::make_shared<size_t>(0);
  p.random = [draws = std::move(draws), used]() { return *used < draws.size() ? draws[(*used)++] : 0.5; };
  return p;
}

void MoveOver(QWidget* w, QPoint at, Qt::MouseButtons held) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &move);
}

void Enter(ImageButton* b) { MoveOver(b->pic_BG(), QPoint(5, 5)); }

void Leave(ImageButton* b) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(b->pic_BG(), &leave);
}

void Press(ImageButton* b) { QTest::mousePress(b->pic_BG(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

void Release(ImageButton* b) { QTest::mouseRelease(b->pic_BG(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

void Click(ImageButton* b) {
  Press(b);
  Release(b);
}

void ConfirmNextModal(LoadingProgram& program) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &program] {
    if (!program.MessageFormLoaded() || !program.MessageForm()->WaitingForConfirmation()) return;
    timer->stop();
    timer->deleteLater();
    Click(program.MessageForm()->btn_Continue);
  });
  timer->start();
}

}  // namespace setupdesk::ui::test
