#include "setupdesk/ui/tooltip.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace setupdesk::ui {

namespace {
constexpr int kTipMargin = 4;
constexpr int kPointerGap = 20;
}  // namespace

int ClampTipTime(int ms) { return std::clamp(ms, 0, kMaxTipTime); }

int TipFontPixelHeight(double pointSize, int dpi) {
  const long points = std::lround(pointSize);
  return static_cast<int>(points * dpi / 72);
}

cls_Tooltip::cls_Tooltip(QObject* parent) : QObject(parent) {
  delay_.setSingleShot(true);
  autopop_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, [this] { ShowTip(); });
  connect(&autopop_, &QTimer::timeout, this, [this] { HideTip(); });
}

cls_Tooltip::~cls_Tooltip() { Destroy(); }

void cls_Tooltip::setForeColor(const QColor& c) {
  foreColor_ = c;
  Apply();
}

void cls_Tooltip::setBackColor(const QColor& c) {
  backColor_ = c;
  Apply();
}

void cls_Tooltip::setMaxWidth(int pixels) {
  maxWidth_ = pixels;
  Apply();
}

void cls_Tooltip::setFont(const QFont* font) {
  if (!font) return;
  font_ = *font;
  const int dpi = window_ && window_->screen() ? static_cast<int>(window_->screen()->logicalDotsPerInchY()) : 96;
  font_.setPixelSize(std::max(1, TipFontPixelHeight(font->pointSizeF(), dpi)));
  hasFont_ = true;
  Apply();
}

void cls_Tooltip::Create(QWidget* parent) {
  Destroy();
  window_ = new QLabel(parent ? parent->window() : nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  window_->setObjectName(QStringLiteral("tooltips_class32"));
  window_->setWordWrap(true);
  window_->setTextFormat(Qt::PlainText);
  window_->setMargin(kTipMargin);
  window_->setAutoFillBackground(true);
  window_->hide();
  Apply();
}

void cls_Tooltip::Destroy() {
  delay_.stop();
  autopop_.stop();
  for (auto& [control, tool] : tools_) control->removeEventFilter(this);
  tools_.clear();
  delete window_;
  window_ = nullptr;
  hasFont_ = false;
}

void cls_Tooltip::AddControl(QWidget* control, const QString& caption, bool centreTip) {
  if (!control || !window_) return;
  tools_[control] = Tool{caption, centreTip};
  control->installEventFilter(this);
  connect(control, &QObject::destroyed, this, [this, control] { tools_.erase(control); });
}

void cls_Tooltip::Apply() {
  if (!window_) return;
  QPalette p = window_->palette();
  p.setColor(QPalette::WindowText, foreColor_);
  p.setColor(QPalette::Window, backColor_);
  window_->setPalette(p);
  window_->setMaximumWidth(std::max(1, maxWidth_));
  if (hasFont_) window_->setFont(font_);
}

bool cls_Tooltip::eventFilter(QObject* watched, QEvent* event) {
  if (tools_.count(watched) == 0) return false;
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      if (!window_ || window_->isVisible() || delay_.isActive()) break;
      pending_ = qobject_cast<QWidget*>(watched);
      delay_.start(delayTime_);
      break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
      HideTip();
      break;
    default:
      break;
  }
  return false;
}

void cls_Tooltip::ShowTip() {
  if (!window_ || !pending_ || tools_.count(pending_) == 0) return;
  const Tool& tool = tools_[pending_];
  window_->setText(tool.caption);
  const QFontMetrics fm(window_->font());
  const int frame = 2 * (kTipMargin + window_->frameWidth());
  const int width = std::min(maxWidth_, fm.horizontalAdvance(tool.caption) + frame + 1);
  window_->setFixedWidth(std::max(1, width));
  window_->setFixedHeight(window_->heightForWidth(width));
  QPoint at = QCursor::pos() + QPoint(0, kPointerGap);
  if (tool.centre) {
    const QRect r(pending_->mapToGlobal(QPoint(0, 0)), pending_->size());
    at = QPoint(r.center().x() - width / 2, r.bottom() + 1);
  }
  window_->move(at);
  window_->show();
  window_->raise();
  if (visibleTime_ > 0) autopop_.start(visibleTime_);
}

void cls_Tooltip::HideTip() {
  delay_.stop();
  autopop_.stop();
  if (window_) window_->hide();
}

}  // namespace setupdesk::ui
