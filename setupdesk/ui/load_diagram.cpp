/*
 * Draws the aircraft background and, over it, either a label per seat or the five hold bars. The
 * constructor creates all labels and boxes once, hidden; DrawLoadDiagram then places, fills, shows
 * or hides them from the shared LoadState, so it has to run again before a changed state becomes
 * visible. A HoldBox paints the percentage it was last given and reports drags through its
 * callback, without touching the load state itself.
 */
#include "setupdesk/ui/load_diagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "setupdesk/core/program_paths.h"
#include "setupdesk/ui/media_files.h"
#include "setupdesk/ui/screen_scaling.h"

namespace setupdesk::ui {

namespace {

const QColor kHoldFill(72, 123, 156);
const QColor kFlatDiagram(214, 220, 226);
const QColor kSeatEmpty(170, 176, 184);
const QColor kSeatTaken(40, 90, 160);

int Scaled(int v, float scale) { return static_cast<int>(std::lround(v * static_cast<double>(scale))); }

}  // namespace

QColor HoldBackground(int hold) {
  static const QColor kColours[kHoldCount] = {{209, 230, 221}, {230, 216, 209}, {209, 222, 230},
                                              {229, 230, 209}, {230, 209, 212}};
  // An index outside 0 to 4 takes the colour of the nearest box.
  return kColours[std::clamp(hold, 0, kHoldCount - 1)];
}

// Box 2 starts at 329 and, being 106 wide, ends before 435; box 3 starts at 441, which leaves a
// gap of 6 pixels.
int HoldBoxLeft(int hold) { return 112 * hold + 105; }

HoldBox::HoldBox(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("pic_Hold"));
  // Qt no longer clears the background with this attribute, so paintEvent must cover the whole
  // box; its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void HoldBox::SetFill(float fillPercent) {
  fillPercent_ = fillPercent;
  update();
}

void HoldBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), HoldBackground(index_));
  // The clamp keeps the bar inside the box, while Fill still returns the value as given. At 25 %
  // of 71 pixels, 17.75 rounds to 18 and the bar starts at row 53.
  const double f = std::clamp(fillPercent_, 0.0f, 100.0f) / 100.0 * height();
  const int top = height() - static_cast<int>(std::lround(f));
  p.fillRect(QRect(0, top, width(), height() - top), kHoldFill);
}

// Accepting keeps the press from going on to the parent widgets, so pulling a bar is not also a
// press on the form.
void HoldBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HoldBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton))) return;
  // Qt keeps sending moves to the pressed box when the pointer leaves it, so the height can be
  // negative or exceed the box. Rounding down turns -0.5 into -1, where a plain cast would give 0.
  if (dragged) dragged(index_, static_cast<int>(std::floor(event->position().y())));
}

LoadDiagram::LoadDiagram(LoadState& s, QWidget* parent) : QLabel(parent), s_(s) {
  setObjectName(QStringLiteral("pic_AircraftBackground"));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kFlatDiagram);
  setPalette(p);
  for (int i = 0; i < kMaxSeats; ++i) {
    pos[static_cast<size_t>(i)] = new QLabel(this);
    pos[static_cast<size_t>(i)]->setObjectName(QStringLiteral("pos"));
    pos[static_cast<size_t>(i)]->setScaledContents(true);
    pos[static_cast<size_t>(i)]->hide();
  }
  for (int i = 0; i < kHoldCount; ++i) {
    pic_Hold[static_cast<size_t>(i)] = new HoldBox(i, this);
    pic_Hold[static_cast<size_t>(i)]->hide();
  }
}

QPixmap LoadDiagram::Picture(const QString& path) {
  auto it = pictures_.find(path);
  // A failed load is stored as well, so a missing file is not read again at each redraw.
  if (it == pictures_.end()) it = pictures_.insert(path, LoadPicture(path));
  return *it;
}

QPixmap LoadDiagram::SeatPicture(int seatType, bool occupied) {
  const std::string name = "Seat_" + std::to_string(seatType) + (occupied ? "_1.bmp" : "_0.bmp");
  const QString path = MediaPath(s_.programFolder, name);
  QPixmap picture = Picture(path);
  if (picture.isNull()) {
    // A seat type without its picture is drawn as a plain square.
    picture = QPixmap(10, 10);
    picture.fill(occupied ? kSeatTaken : kSeatEmpty);
    // Stored under the file's path, the square is found like a loaded picture next time; the seat
    // label stretches it to the seat's size.
    pictures_.insert(path, picture);
  }
  return picture;
}

void LoadDiagram::ShowBackground(const QPixmap& picture) {
  if (picture.isNull()) {
    clear();
  } else {
    setPixmap(picture);
  }
}

void LoadDiagram::DrawLoadDiagram() {
  const float scale = s_.dpiScale;
  if (s_.diagramView == VIEW_CARGO) {
    ShowBackground(Picture(MediaPath(s_.programFolder, "CargoLayout.bmp")));
    for (QLabel* seat : pos) seat->hide();
    for (int i = 0; i < kHoldCount; ++i) {
      HoldBox* box = pic_Hold[static_cast<size_t>(i)];
      box->setGeometry(Scaled(HoldBoxLeft(i), scale), Scaled(36, scale), Scaled(kHoldBoxWidth, scale),
                       Scaled(kHoldBoxHeight, scale));
      // A hold that the state does not list is drawn empty.
      const float fill = static_cast<size_t>(i) < s_.holds.size() ? s_.holds[static_cast<size_t>(i)].fillPercent : 0;
      box->SetFill(fill);
      box->show();
      box->repaint();
    }
    return;
  }
  const auto background = BackgroundPicturePath(s_);
  ShowBackground(background ? Picture(QString::fromStdString(background->string())) : QPixmap());
  for (HoldBox* box : pic_Hold) box->hide();
  // The lower of both limits keeps the index inside the seat list; an empty list gives -1 and
  // hides all labels.
  const int last = std::min<int>(s_.highestSeat, static_cast<int>(s_.seats.size()) - 1);
  for (int i = 0; i < kMaxSeats; ++i) {
    QLabel* image = pos[static_cast<size_t>(i)];
    if (i > last) {
      image->hide();
      continue;
    }
    const SeatRecord& seat = s_.seats[static_cast<size_t>(i)];
    image->setGeometry(Scaled(seat.x, scale), Scaled(seat.y, scale), Scaled(seat.width, scale),
                       Scaled(seat.height, scale));
    image->setPixmap(SeatPicture(seat.seatType, seat.weight >= 1));
    image->show();
  }
}

}  // namespace setupdesk::ui
