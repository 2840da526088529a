#include "cursor_file.h"

namespace mediagen {

namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::optional<std::string> EncodeCursor(const QImage& picture, QPoint hotspot) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width();
  const int h = image.height();
  if (w < 1 || h < 1 || w > 255 || h > 255 || !QRect(0, 0, w, h).contains(hotspot)) return std::nullopt;

  const uint32_t maskStride = static_cast<uint32_t>(((w + 31) / 32) * 4);
  const uint32_t dibSize = 40 + static_cast<uint32_t>(w * h * 4) + maskStride * static_cast<uint32_t>(h);
  std::string out;
  // Directory: reserved, type 2 (cursor), one entry.
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, 1);
  // Entry: size, colours, reserved, hot spot, bytes, offset.
  out.push_back(static_cast<char>(w));
  out.push_back(static_cast<char>(h));
  out.push_back(0);
  out.push_back(0);
  Put16(out, static_cast<uint16_t>(hotspot.x()));
  Put16(out, static_cast<uint16_t>(hotspot.y()));
  Put32(out, dibSize);
  Put32(out, 6 + 16);
  // The picture: a bitmap header of twice the height (colour rows, then the mask).
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      out.push_back(static_cast<char>(qBlue(row[x])));
      out.push_back(static_cast<char>(qGreen(row[x])));
      out.push_back(static_cast<char>(qRed(row[x])));
      out.push_back(static_cast<char>(qAlpha(row[x])));
    }
  }
  // Mask: a set bit leaves the screen as it is (the transparent pixels).
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::string bits(maskStride, '\0');
    for (int x = 0; x < w; ++x) {
      if (qAlpha(row[x]) == 0) bits[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    out += bits;
  }
  return out;
}

}  // namespace mediagen
