// The loading program's pictures and cursor, read from its "Media" folder. A file
// that is missing or unreadable gives nothing; callers then draw plainly instead.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <filesystem>
#include <optional>
#include <string_view>

namespace setupdesk::ui {

// <program folder>/Media/<name>
QString MediaPath(const std::filesystem::path& programFolder, std::string_view name);

// A picture, null when the file cannot be read.
QPixmap LoadPicture(const QString& path);

// The hot spot stored in a cursor file's first directory entry, or nothing when the
// bytes are not a cursor file.
std::optional<QPoint> CursorHotspot(std::string_view bytes);
// The cursor of a .cur file with its own hot spot; nothing when it cannot be read.
std::optional<QCursor> LoadCursorFile(const QString& path);

}  // namespace setupdesk::ui
