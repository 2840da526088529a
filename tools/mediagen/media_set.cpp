/*
 * Builds the loading program's media files in memory, each as a name and its bytes. Pictures and
 * regions are encoded and at once decoded again, and only an exact match joins the list. The steps
 * are chained, so the first failure skips the rest and its reason stays in the error text. A
 * window's region is made from the same drawing as its picture, so the two agree.
 */
#include "media_set.h"

#include <QImage>

#include "bmp_rle8.h"
#include "cursor_file.h"
#include "media_art.h"
#include "setupdesk/ui/region_data.h"
#include "setupdesk/ui/window_shape.h"

namespace mediagen {

namespace {

bool AddPicture(std::vector<MediaFile>& files, const std::string& name, const QImage& picture, QString& error) {
  const auto bytes = EncodeBmpRle8(picture);
  if (!bytes) {
    error = QStringLiteral("%1 has more than 256 colours").arg(QString::fromStdString(name));
    return false;
  }
  const QImage back =
      QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "BMP");
  // The file holds palette indices and the drawing holds colours, so both are brought to one
  // format before comparing. A file that cannot be decoded gives a null image and fails here too.
  if (back.convertToFormat(QImage::Format_RGB32) != picture.convertToFormat(QImage::Format_RGB32)) {
    error = QStringLiteral("%1 does not read back as drawn").arg(QString::fromStdString(name));
    return false;
  }
  files.push_back({name, *bytes});
  return true;
}

bool AddRegion(std::vector<MediaFile>& files, const std::string& name, const QImage& picture, QString& error) {
  const QRegion region = setupdesk::ui::RegionFromKeyColour(picture, kKeyColour);
  const std::string bytes = setupdesk::ui::EncodeRegionData(setupdesk::ui::ToRects(region));
  const auto back = setupdesk::ui::ParseRegionData(bytes, picture.width(), picture.height());
  // An empty region is refused even if it reads back, since a window cut to it would show nothing.
  // The test of back must stand before it is dereferenced.
  if (region.isEmpty() || !back || setupdesk::ui::ToRegion(*back) != region) {
    error = QStringLiteral("%1 does not read back").arg(QString::fromStdString(name));
    return false;
  }
  files.push_back({name, bytes});
  return true;
}

}  // namespace

bool BuildMediaSet(std::vector<MediaFile>& files, QString& error) {
  files.clear();
  const QImage background = MainBackground();
  // Used twice, as a picture and as the source of MessageRegion.dat. All dialog icons are drawn
  // inside the same outline, so this one region fits the three dialogs.
  const QImage info = DialogPicture(DialogIcon::Info);
  bool ok = AddPicture(files, "Background.bmp", background, error) &&
            AddRegion(files, "MainRegion.dat", background, error) &&
            AddPicture(files, "SeatMap.bmp", SeatMap(), error) &&
            AddPicture(files, "CargoLayout.bmp", CargoLayout(), error) &&
            AddPicture(files, "Info_Dialog.bmp", info, error) &&
            AddPicture(files, "Error_Dialog.bmp", DialogPicture(DialogIcon::Error), error) &&
            AddPicture(files, "Progress_Dialog.bmp", DialogPicture(DialogIcon::Progress), error) &&
            AddRegion(files, "MessageRegion.dat", info, error);
  // Eight pictures, named by type and then 0 for free or 1 for occupied: Seat_2_1.bmp is an
  // occupied seat of type 2.
  for (int type = 0; ok && type < 4; ++type) {
    for (int occupied = 0; ok && occupied < 2; ++occupied) {
      ok = AddPicture(files, "Seat_" + std::to_string(type) + "_" + std::to_string(occupied) + ".bmp",
                      SeatPicture(type, occupied == 1), error);
    }
  }
  struct Strip {
    const char* name;
    const char* caption;
    bool large;
  };
  // Large strips have frames of 155 x 45 and so make pictures of 155 x 180; small ones have 42 x
  // 42 and make 42 x 168.
  const Strip strips[] = {{"Reset", "RESET", true},          {"Save", "SAVE", true},     {"Exit", "EXIT", true},
                          {"Cargo", "CARGO", true},          {"Passenger", "PASSENGER", true},
                          {"OK", "OK", true},                {"Empty", "Empty", false},  {"Random", "Random", false},
                          {"Full", "Full", false},           {"minus", "-", false},      {"plus", "+", false}};
  for (const Strip& s : strips) {
    if (!ok) break;
    ok = AddPicture(files, std::string(s.name) + ".bmp",
                    s.large ? ButtonStrip(155, 45, QString::fromUtf8(s.caption))
                            : ButtonStrip(42, 42, QString::fromUtf8(s.caption)),
                    error);
  }
  if (ok) {
    const auto cursor = EncodeCursor(MoveCursorPicture(), QPoint(16, 16));
    if (!cursor) {
      error = QStringLiteral("HMOVE.cur could not be made");
      return false;
    }
    files.push_back({"HMOVE.cur", *cursor});
  }
  return ok;
}

}  // namespace mediagen
