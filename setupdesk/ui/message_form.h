// frm_Message: the loading program's own message dialog, a borderless shaped
// window with a title, a text, a picture by kind and the check-mark button.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>

#include "setupdesk/core/load_state.h"
#include "setupdesk/ui/image_button.h"
#include "setupdesk/ui/window_shape.h"

namespace setupdesk::ui {

class FormDrag;

inline const QColor kMessageLabelColour(64, 64, 64);

class frm_Message : public QDialog {
  Q_OBJECT

 public:
  explicit frm_Message(LoadState& s, QWidget* parent = nullptr);

  // The load handler: shape, scale, size, cursor, picture, colours, button.
  void Load();
  void SetPicture(const QString& path);
  // Runs the dialog modally until it is hidden.
  void ShowModal();
  // True while a modal message waits for its confirmation.
  bool WaitingForConfirmation() const { return waiting_; }

  clsTransForm& Shape() { return shape_; }
  const QPixmap& Picture() const { return picture_; }

  QLabel* lbl_Title;
  QLabel* lbl_Message;
  LargeButton* btn_Continue;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LoadState& s_;
  clsTransForm shape_;
  FormDrag* drag_ = nullptr;
  QPixmap picture_;
  bool waiting_ = false;
};

}  // namespace setupdesk::ui
