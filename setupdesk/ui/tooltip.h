// cls_Tooltip: a tip window of its own, because the platform tooltip has no
// maximum width. It shows a control's caption after the delay while the pointer
// rests on the control, wraps at the maximum width and hides after the visible
// time, when the pointer leaves or when a button is pressed.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <map>

class QLabel;
class QWidget;

namespace setupdesk::ui {

inline constexpr int kMaxTipTime = 32767;

// A tip time in milliseconds kept within 0..32767.
int ClampTipTime(int ms);
// Pixel height of a tip font: the point size rounded to a whole number, at the DPI.
int TipFontPixelHeight(double pointSize, int dpi);

class cls_Tooltip : public QObject {
  Q_OBJECT

 public:
  explicit cls_Tooltip(QObject* parent = nullptr);
  ~cls_Tooltip() override;

  QColor ForeColor() const { return foreColor_; }
  void setForeColor(const QColor& c);
  QColor BackColor() const { return backColor_; }
  void setBackColor(const QColor& c);
  int MaxWidth() const { return maxWidth_; }
  void setMaxWidth(int pixels);
  int VisibleTime() const { return visibleTime_; }
  void setVisibleTime(int ms) { visibleTime_ = ClampTipTime(ms); }
  int DelayTime() const { return delayTime_; }
  void setDelayTime(int ms) { delayTime_ = ClampTipTime(ms); }
  // Nothing happens without a font.
  void setFont(const QFont* font);

  // The tip window, owned by parent's window; replaces one made before.
  void Create(QWidget* parent);
  void Destroy();
  void AddControl(QWidget* control, const QString& caption, bool centreTip);

  // The tip window while it exists (for looking at it).
  QLabel* Window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tool {
    QString caption;
    bool centre = false;
  };
  void Apply();
  void ShowTip();
  void HideTip();

  QPointer<QLabel> window_;
  QFont font_;
  bool hasFont_ = false;
  QColor foreColor_{Qt::black};
  QColor backColor_{255, 255, 225};
  int maxWidth_ = 300;
  int visibleTime_ = 5000;
  int delayTime_ = 500;
  std::map<QObject*, Tool> tools_;
  QPointer<QWidget> pending_;
  QTimer delay_;
  QTimer autopop_;
};

}  // namespace setupdesk::ui
