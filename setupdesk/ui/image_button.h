// LargeButton and SmallButton: image buttons drawn from a four-frame picture strip
// (enabled, down, highlight, disabled, stacked from the top). They light up under
// the pointer, show a tooltip and run their press action on release.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

namespace setupdesk::ui {

class SmartSubClass;
class cls_Tooltip;

enum class ButtonKind { Large, Small };

QSize ButtonSize(ButtonKind kind);
// Where the strip sits for a state: 0, -1, -2 or -3 frame heights; nothing for a
// text that names no frame (compared exactly).
std::optional<int> FrameOffset(ButtonKind kind, const QString& state);

class ImageButton : public QWidget {
  Q_OBJECT

 public:
  ImageButton(ButtonKind kind, std::filesystem::path programFolder, QWidget* parent = nullptr);
  ~ImageButton() override;

  ButtonKind Kind() const { return kind_; }

  QString button_type() const { return buttonType_; }
  void set_button_type(const QString& type) { buttonType_ = type; }
  QWidget* form_name() const { return form_; }
  void set_form_name(QWidget* form) { form_ = form; }
  QString state() const { return state_; }
  // Stores the text; a state with a frame shows that frame.
  void set_state(const QString& state);
  QString picture() const { return picture_; }
  // Loads Media/<name>.bmp; a file that cannot be read leaves the old picture.
  void set_picture(const QString& name);
  QString HelpText() const { return helpText_; }
  void set_HelpText(const QString& text) { helpText_ = text; }
  QString ToolTip() const { return toolTipText_; }
  // Replaces the tooltip with a new one for this text.
  void set_ToolTip(const QString& text);

  // Acts as a left-button press: the button shows "down"; nothing runs.
  void click_event();
  // Destroys the tooltip and gives pic_BG its events back.
  void end_sub_class();

  // Runs on release; false when the work failed part way.
  std::function<bool()> pressAction;

  QLabel* pic_BG() const { return picBG_; }
  bool tracking() const { return tracking_; }
  cls_Tooltip* tooltipObject() const { return tooltipObject_; }
  bool subclassed() const { return m_Sniff != nullptr; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void HandleMessage(QEvent* event, bool& cancel);
  void Release();
  bool Disabled() const { return state_ == QStringLiteral("disabled"); }

  ButtonKind kind_;
  std::filesystem::path programFolder_;
  QLabel* picBG_ = nullptr;
  SmartSubClass* m_Sniff = nullptr;
  cls_Tooltip* tooltipObject_ = nullptr;
  bool tracking_ = false;
  QString buttonType_;
  QPointer<QWidget> form_;
  QString state_;
  QString picture_;
  QString helpText_;
  QString toolTipText_;
};

// The two controls differ only in size, frames and press action.
class LargeButton : public ImageButton {
  Q_OBJECT
 public:
  LargeButton(std::filesystem::path programFolder, QWidget* parent = nullptr)
      : ImageButton(ButtonKind::Large, std::move(programFolder), parent) {}
};

class SmallButton : public ImageButton {
  Q_OBJECT
 public:
  SmallButton(std::filesystem::path programFolder, QWidget* parent = nullptr)
      : ImageButton(ButtonKind::Small, std::move(programFolder), parent) {}
};

}  // namespace setupdesk::ui
