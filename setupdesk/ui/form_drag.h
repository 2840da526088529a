// Moves a form that has no title bar while the left button is held on it: by the
// window system's own move where it offers one, else by following the pointer.
// The pointer shows the move cursor from the press until the release.
#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace setupdesk::ui {

class FormDrag : public QObject {
  Q_OBJECT

 public:
  // Serves `form` (its own mouse events, and those its children pass up).
  FormDrag(QWidget* form, const QCursor& moveCursor);

  // One step of the drag with the pointer at globalPos; only the left button drags.
  void DragForm(Qt::MouseButton button, const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> form_;
  QCursor moveCursor_;
  QPoint pressGlobal_;
  QPoint pressWindowPos_;
  bool pressed_ = false;
  bool systemMoveTried_ = false;
  bool systemMoving_ = false;
};

}  // namespace setupdesk::ui
