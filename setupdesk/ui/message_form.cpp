/*
 * Builds the message dialog and runs it modally on request. The constructor creates the title,
 * text and button; Load, which has to follow before the dialog is shown, adds the shape, the
 * colours, the info picture and the button's place. SetPicture can then change the picture for
 * each message, and paintEvent draws the current one or a flat fill.
 */
#include "setupdesk/ui/message_form.h"

#include <QPainter>

#include "setupdesk/ui/form_drag.h"
#include "setupdesk/ui/form_scaling.h"
#include "setupdesk/ui/media_files.h"
#include "setupdesk/ui/program_fonts.h"
#include "setupdesk/ui/screen_scaling.h"

namespace setupdesk::ui {

namespace {
const QColor kFlatDialog(222, 226, 230);
}

frm_Message::frm_Message(LoadState& s, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), s_(s) {
  setObjectName(QStringLiteral("frm_Message"));
  setWindowTitle(QStringLiteral("Setupdesk Message"));
  setFont(ProgramFont(8.25));
  resize(TwipsToPixels(6600), TwipsToPixels(2850));

  lbl_Title = new QLabel(this);
  lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
  lbl_Title->setGeometry(TwipsRect(2370, 300, 3870, 315));
  lbl_Title->setFont(ProgramFont(9.75, true));
  lbl_Title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  lbl_Message = new QLabel(this);
  lbl_Message->setObjectName(QStringLiteral("lbl_Message"));
  lbl_Message->setGeometry(TwipsRect(2370, 675, 3870, 1095));
  // Plain text keeps Qt from reading a message with angle brackets as markup.
  lbl_Message->setTextFormat(Qt::PlainText);
  lbl_Message->setWordWrap(true);
  lbl_Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  btn_Continue = new LargeButton(s_.programFolder, this);
  btn_Continue->setObjectName(QStringLiteral("btn_Continue"));
}

void frm_Message::Load() {
  ScaleFormForDpi(this, s_);
  resize(TwipsToPixels(6600), TwipsToPixels(2850));
  QCursor moveCursor(Qt::SizeAllCursor);
  if (auto cursor = LoadCursorFile(MediaPath(s_.programFolder, "HMOVE.cur"))) moveCursor = *cursor;
  if (!drag_) drag_ = new FormDrag(this, moveCursor);
  shape_.ShapeMe(this, qRgb(0, 0, 0), true, MediaPath(s_.programFolder, "MessageRegion.dat"));
  SetPicture(MediaPath(s_.programFolder, "Info_Dialog.bmp"));
  s_.messageFormLoaded = true;
  ScaleFormForDpi(this, s_);
  for (QLabel* label : {lbl_Title, lbl_Message}) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kMessageLabelColour);
    label->setPalette(p);
    label->setAutoFillBackground(false);
  }
  // Pixels, not twips, as with the main form's buttons.
  btn_Continue->move(210, 125);
  btn_Continue->set_button_type(QStringLiteral("continue"));
  btn_Continue->set_form_name(this);
  btn_Continue->set_picture(QStringLiteral("OK"));
}

void frm_Message::SetPicture(const QString& path) {
  const QPixmap picture = LoadPicture(path);
  // A picture that cannot be read leaves the one shown before.
  if (picture.isNull()) return;
  picture_ = picture;
  update();
}

// exec runs its own event loop, so other events are still handled during the wait, and code they
// start sees waiting_ as true. The flag clears only once the dialog is hidden.
void frm_Message::ShowModal() {
  waiting_ = true;
  exec();
  waiting_ = false;
}

void frm_Message::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull()) {
    p.fillRect(rect(), kFlatDialog);
  } else {
    p.drawPixmap(0, 0, picture_);
  }
}

}  // namespace setupdesk::ui
