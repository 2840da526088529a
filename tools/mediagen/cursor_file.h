// A cursor file (.cur) with one 32-bit picture and its hot spot.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>
#include <string>

namespace mediagen {

// The file bytes for a picture of at most 255 x 255 pixels; nothing otherwise.
std::optional<std::string> EncodeCursor(const QImage& picture, QPoint hotspot);

}  // namespace mediagen
