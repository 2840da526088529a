// Pictures as run-length encoded 8-bit BMP files: flat drawings of few colours
// shrink to a few kilobytes and every BMP reader takes them.
#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace mediagen {

// The file bytes, or nothing when the picture has more than 256 colours.
std::optional<std::string> EncodeBmpRle8(const QImage& picture);

}  // namespace mediagen
