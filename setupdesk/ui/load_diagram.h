// pic_AircraftBackground: the seat map with one picture per seat in the passenger
// view, the cargo layout with the five hold bars in the cargo view.
#pragma once

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "setupdesk/core/load_state.h"

namespace setupdesk::ui {

inline constexpr int kHoldBoxWidth = 106;
inline constexpr int kHoldBoxHeight = 71;

// The background colour of hold box i (0..4).
QColor HoldBackground(int hold);
// Left edge of hold box i in pixels at 96 DPI.
int HoldBoxLeft(int hold);

// pic_Hold(i): a hold's bar, filled from the bottom edge by its fill percentage.
// Moving the pointer with the left or right button held reports the height.
class HoldBox : public QWidget {
  Q_OBJECT

 public:
  HoldBox(int index, QWidget* parent);
  void SetFill(float fillPercent);
  float Fill() const { return fillPercent_; }
  // Called with the box's index and the pointer's height in the box (pixels).
  std::function<void(int index, int y)> dragged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int index_;
  float fillPercent_ = 0;
};

class LoadDiagram : public QLabel {
  Q_OBJECT

 public:
  LoadDiagram(LoadState& s, QWidget* parent);

  // Draws the state's diagram view (DrawLoadDiagram).
  void DrawLoadDiagram();

  std::array<QLabel*, kMaxSeats> pos{};
  std::array<HoldBox*, kHoldCount> pic_Hold{};

 private:
  QPixmap Picture(const QString& path);
  QPixmap SeatPicture(int seatType, bool occupied);
  void ShowBackground(const QPixmap& picture);

  LoadState& s_;
  QHash<QString, QPixmap> pictures_;
};

}  // namespace setupdesk::ui
