// Hands every event of the widgets it serves to its owner before the widget sees
// it; the owner may swallow an event by setting cancel. An event filter stands in
// for the replaced window procedure: each served widget carries the properties
// "SSC_OLDPROC" (it is served) and "SSC_OBJADDR" (the serving object, not owned).
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "setupdesk/ui/handle_list.h"

class QEvent;
class QWidget;

namespace setupdesk::ui {

// A small number standing for a widget, as a window handle would; 1 and up.
int32_t WidgetHandle(QWidget* widget);

class SmartSubClass : public QObject {
  Q_OBJECT

 public:
  using MessageHandler = std::function<void(QWidget* hWnd, QEvent* message, bool& cancel)>;

  explicit SmartSubClass(QObject* parent = nullptr);
  // Walks the handle list from its end and gives every widget back.
  ~SmartSubClass() override;

  // on: serve the widget; false when it is already served (by any object) or null.
  // off: give it back; true when this object was serving it.
  bool SubClassHwnd(QWidget* hWnd, bool on);

  // Raised for every event of a served widget.
  MessageHandler NewMessage;

  const HandleList& Handles() const { return handles_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HandleList handles_;
  // The widgets behind the listed handles, so that the end can give them back.
  std::vector<QPointer<QWidget>> widgets_;
};

}  // namespace setupdesk::ui
