#include "setupdesk/ui/media_files.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace setupdesk::ui {

namespace {

uint16_t ReadU16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr size_t kCursorDirSize = 6;
constexpr size_t kCursorEntrySize = 16;
constexpr qint64 kMaxCursorFileSize = 1 << 20;

}  // namespace

QString MediaPath(const std::filesystem::path& programFolder, std::string_view name) {
  const std::filesystem::path p = programFolder / "Media" / std::filesystem::path(std::string(name));
  return QString::fromStdString(p.string());
}

QPixmap LoadPicture(const QString& path) {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return QPixmap::fromImage(image);
}

std::optional<QPoint> CursorHotspot(std::string_view bytes) {
  // Directory: reserved 0, type 2 (cursor), entry count; each entry keeps the hot
  // spot where an icon keeps its planes and bit count.
  if (bytes.size() < kCursorDirSize + kCursorEntrySize) return std::nullopt;
  if (ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 2 || ReadU16(bytes, 4) == 0) return std::nullopt;
  const int x = ReadU16(bytes, kCursorDirSize + 4);
  const int y = ReadU16(bytes, kCursorDirSize + 6);
  const int w = static_cast<unsigned char>(bytes[kCursorDirSize]);
  const int h = static_cast<unsigned char>(bytes[kCursorDirSize + 1]);
  // A width or height byte of 0 stands for 256.
  if (x >= (w == 0 ? 256 : w) || y >= (h == 0 ? 256 : h)) return std::nullopt;
  return QPoint(x, y);
}

std::optional<QCursor> LoadCursorFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCursorFileSize) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const auto hotspot = CursorHotspot(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!hotspot) return std::nullopt;
  // The icon reader takes the cursor's pictures; only the hot spot is read here.
  QImageReader reader(path, "ico");
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return QCursor(QPixmap::fromImage(image), hotspot->x(), hotspot->y());
}

}  // namespace setupdesk::ui
