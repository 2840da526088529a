/*
 * Moves one form by watching its mouse events. A left press records where the pointer and the form
 * are, each move with the button held goes to DragForm, and the release clears the state and the
 * cursor. DragForm offers the move to the window system once per press and otherwise places the
 * form itself.
 */
#include "setupdesk/ui/form_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace setupdesk::ui {

FormDrag::FormDrag(QWidget* form, const QCursor& moveCursor) : QObject(form), form_(form), moveCursor_(moveCursor) {
  if (form) form->installEventFilter(this);
}

void FormDrag::DragForm(Qt::MouseButton button, const QPoint& globalPos) {
  if (!form_ || button != Qt::LeftButton || !pressed_ || systemMoving_) return;
  if (!systemMoveTried_) {
    systemMoveTried_ = true;
    QWindow* window = form_->windowHandle();
    if (window && window->startSystemMove()) {
      // The window system moves it from here on and takes the release itself.
      systemMoving_ = true;
      form_->unsetCursor();
      return;
    }
  }
  // The distance counts from the press, so skipped moves do not add up: form at (100, 50), press
  // at (300, 200) and pointer at (310, 190) give (110, 40).
  form_->move(pressWindowPos_ + (globalPos - pressGlobal_));
}

bool FormDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != form_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      form_->setCursor(moveCursor_);
      pressed_ = true;
      systemMoveTried_ = false;
      systemMoving_ = false;
      pressGlobal_ = e->globalPosition().toPoint();
      pressWindowPos_ = form_->pos();
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->buttons() & Qt::LeftButton) DragForm(Qt::LeftButton, e->globalPosition().toPoint());
      break;
    }
    case QEvent::MouseButtonRelease:
      pressed_ = false;
      systemMoving_ = false;
      form_->unsetCursor();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace setupdesk::ui
