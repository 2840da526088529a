/*
 * Shows one frame of a picture strip inside a fixed-size widget and turns mouse events into states
 * and a press action. set_picture puts the whole strip into a label, and set_state shifts that
 * label up until the wanted frame lies in the visible area. A SmartSubClass object hands the
 * label's events to HandleMessage, which sets the state and calls pressAction on release. Both
 * end_sub_class and the destructor end that link through Release.
 */
#include "setupdesk/ui/image_button.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

#include "setupdesk/ui/media_files.h"
#include "setupdesk/ui/program_fonts.h"
#include "setupdesk/ui/smart_subclass.h"
#include "setupdesk/ui/tooltip.h"

namespace setupdesk::ui {

namespace {

constexpr int kLargeFrame = 45;
constexpr int kSmallFrame = 42;

void Fill(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

QSize ButtonSize(ButtonKind kind) { return kind == ButtonKind::Large ? QSize(155, kLargeFrame) : QSize(42, kSmallFrame); }

std::optional<int> FrameOffset(ButtonKind kind, const QString& state) {
  const int frame = kind == ButtonKind::Large ? kLargeFrame : kSmallFrame;
  static const QString kStates[] = {QStringLiteral("enabled"), QStringLiteral("down"), QStringLiteral("highlight"),
                                    QStringLiteral("disabled")};
  for (int i = 0; i < 4; ++i) {
    // The position in the list is the frame number: "highlight" has index 2, so a large button
    // gives -90 and a small one -84.
    if (state == kStates[i]) return -frame * i;
  }
  return std::nullopt;
}

ImageButton::ImageButton(ButtonKind kind, std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent), kind_(kind), programFolder_(std::move(programFolder)) {
  setFont(ProgramFont(9.75));
  setFixedSize(ButtonSize(kind));
  setCursor(Qt::PointingHandCursor);
  Fill(this, QColor(127, 155, 187));
  picBG_ = new QLabel(this);
  picBG_->setObjectName(QStringLiteral("pic_BG"));
  picBG_->setGeometry(QRect(QPoint(0, 0), size()));
  picBG_->setAlignment(Qt::AlignCenter);
  picBG_->setMouseTracking(true);
  picBG_->setCursor(Qt::PointingHandCursor);
  m_Sniff = new SmartSubClass(this);
  m_Sniff->NewMessage = [this](QWidget*, QEvent* e, bool& cancel) { HandleMessage(e, cancel); };
  m_Sniff->SubClassHwnd(picBG_, true);
}

ImageButton::~ImageButton() { Release(); }

void ImageButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Another size is forced back to the kind's own; the comparison keeps the resize this causes
  // from repeating.
  if (size() != ButtonSize(kind_)) setFixedSize(ButtonSize(kind_));
  Fill(this, QColor(217, 223, 219));
}

void ImageButton::set_state(const QString& state) {
  state_ = state;
  if (const auto offset = FrameOffset(kind_, state)) picBG_->move(0, *offset);
}

void ImageButton::set_picture(const QString& name) {
  picture_ = name;
  const QPixmap strip = LoadPicture(MediaPath(programFolder_, (name.trimmed() + QStringLiteral(".bmp")).toStdString()));
  if (strip.isNull()) {
    // Without any picture the button still says what it does.
    if (!picBG_->pixmap().isNull()) return;
    picBG_->setText(name.trimmed());
    return;
  }
  picBG_->setText(QString());
  picBG_->setPixmap(strip);
  // The label grows from one frame to the whole strip. At its first size it would clip the centred
  // strip, and the offsets of set_state would move it out of view.
  picBG_->resize(strip.size());
}

void ImageButton::set_ToolTip(const QString& text) {
  if (tooltipObject_) {
    tooltipObject_->Destroy();
    tooltipObject_->deleteLater();
    tooltipObject_ = nullptr;
  }
  toolTipText_ = text;
  tooltipObject_ = new cls_Tooltip(this);
  tooltipObject_->Create(this);
  tooltipObject_->setForeColor(QColor(45, 45, 45));
  tooltipObject_->setBackColor(QColor(231, 231, 231));
  tooltipObject_->setMaxWidth(400);
  tooltipObject_->setVisibleTime(10000);
  tooltipObject_->setDelayTime(250);
  tooltipObject_->AddControl(picBG_, text, false);
  const QFont f = font();
  tooltipObject_->setFont(&f);
}

void ImageButton::click_event() {
  if (!Disabled()) set_state(QStringLiteral("down"));
}

void ImageButton::end_sub_class() {
  if (tooltipObject_) {
    tooltipObject_->Destroy();
    tooltipObject_->deleteLater();
    tooltipObject_ = nullptr;
  }
  Release();
}

void ImageButton::Release() {
  // Null means already released, so the destructor does nothing after end_sub_class.
  if (!m_Sniff) return;
  m_Sniff->SubClassHwnd(picBG_, false);
  // This may run inside the object's own event filter: let it return first.
  m_Sniff->deleteLater();
  m_Sniff = nullptr;
}

void ImageButton::HandleMessage(QEvent* event, bool& cancel) {
  cancel = false;
  switch (event->type()) {
    case QEvent::MouseMove:
      // Only the first move after entering highlights; otherwise each small move with the button
      // held would replace "down".
      if (!tracking_) {
        tracking_ = true;  // a leave will follow
        if (!Disabled()) set_state(QStringLiteral("highlight"));
      }
      break;
    case QEvent::Leave:
      tracking_ = false;
      if (!Disabled()) set_state(QStringLiteral("enabled"));
      break;
    case QEvent::MouseButtonPress:
    // Qt sends a double-click event in place of the second press of a quick pair, so both have to
    // show "down".
    case QEvent::MouseButtonDblClick:
      if (!Disabled()) set_state(QStringLiteral("down"));
      break;
    case QEvent::MouseButtonRelease: {
      if (Disabled()) break;
      set_state(QStringLiteral("highlight"));
      // The action may delete this button. The guarded pointer turns null then, and no member is
      // touched afterwards.
      QPointer<ImageButton> self(this);
      const bool done = pressAction ? pressAction() : true;
      if (!self) break;
      if (!done) {
        // After a failed action the next move counts as a new entry. Disabled is asked again
        // because the action can have changed the state.
        tracking_ = false;
        if (!Disabled()) set_state(QStringLiteral("highlight"));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace setupdesk::ui
