#include "setupdesk/ui/smart_subclass.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace setupdesk::ui {

namespace {

constexpr const char* kOldProc = "SSC_OLDPROC";
constexpr const char* kObjAddr = "SSC_OBJADDR";
constexpr const char* kHandle = "setupdesk_handle";

SmartSubClass* ServingObject(QObject* widget) {
  const QVariant v = widget->property(kObjAddr);
  return v.isValid() ? qobject_cast<SmartSubClass*>(v.value<QObject*>()) : nullptr;
}

}  // namespace

int32_t WidgetHandle(QWidget* widget) {
  static int32_t next = 1;
  if (!widget) return 0;
  const QVariant v = widget->property(kHandle);
  if (v.isValid()) return v.toInt();
  const int32_t handle = next++;
  widget->setProperty(kHandle, handle);
  return handle;
}

SmartSubClass::SmartSubClass(QObject* parent) : QObject(parent) {}

SmartSubClass::~SmartSubClass() {
  const auto& list = handles_.Slots();
  for (size_t i = list.size(); i-- > 1;) {
    if (list[i] < 1) continue;
    for (const QPointer<QWidget>& w : widgets_) {
      if (w && WidgetHandle(w) == list[i]) {
        SubClassHwnd(w, false);
        break;
      }
    }
  }
}

bool SmartSubClass::SubClassHwnd(QWidget* hWnd, bool on) {
  if (!hWnd) return false;
  if (on) {
    if (hWnd->property(kOldProc).isValid()) return false;
    hWnd->installEventFilter(this);
    hWnd->setProperty(kOldProc, true);
    hWnd->setProperty(kObjAddr, QVariant::fromValue<QObject*>(this));
    handles_.AddHwnd(WidgetHandle(hWnd));
    widgets_.emplace_back(hWnd);
    return true;
  }
  const bool ours = hWnd->property(kOldProc).isValid() && ServingObject(hWnd) == this;
  if (ours) hWnd->removeEventFilter(this);
  if (ours || !hWnd->property(kOldProc).isValid()) {
    hWnd->setProperty(kOldProc, QVariant());
    hWnd->setProperty(kObjAddr, QVariant());
  }
  handles_.RemoveHwnd(WidgetHandle(hWnd));
  std::erase_if(widgets_, [hWnd](const QPointer<QWidget>& w) { return !w || w == hWnd; });
  return ours;
}

bool SmartSubClass::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // A widget no longer served by this object is left alone.
  if (!widget || ServingObject(widget) != this) return false;
  bool cancel = false;
  if (NewMessage) NewMessage(widget, event, cancel);
  return cancel;
}

}  // namespace setupdesk::ui
