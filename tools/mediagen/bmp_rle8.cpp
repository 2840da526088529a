/*
 * Turns a picture into the bytes of a palette BMP. One pass gives each pixel a palette index,
 * numbered by first appearance, and gives up at the 257th colour; a second packs the rows of
 * indices into runs. The headers are put together last, since their sizes and offsets depend on
 * the finished palette and run data.
 */
#include "bmp_rle8.h"

#include <QHash>
#include <vector>

namespace mediagen {

namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 DPI

}  // namespace

std::optional<std::string> EncodeBmpRle8(const QImage& picture) {
  if (picture.isNull()) return std::nullopt;
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, uint8_t> index;
  std::vector<QRgb> palette;
  std::vector<uint8_t> pixels(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = row[x] & RGB_MASK;
      auto it = index.find(c);
      if (it == index.end()) {
        // An index is one byte, so 256 entries is the limit. The test comes before the insert, so
        // a picture of exactly 256 colours still passes.
        if (palette.size() == 256) return std::nullopt;
        it = index.insert(c, static_cast<uint8_t>(palette.size()));
        palette.push_back(c);
      }
      pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)] = *it;
    }
  }

  // Rows bottom-up, each as (count, index) runs, closed by end-of-line; then end-of-bitmap.
  std::string data;
  for (int y = image.height() - 1; y >= 0; --y) {
    const uint8_t* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width())];
    for (int x = 0; x < image.width();) {
      // A run's count is one byte: 600 equal pixels become runs of 255, 255 and 90. It starts at 1
      // because a count of 0 begins an escape, such as end-of-line, in this format.
      int run = 1;
      while (x + run < image.width() && run < 255 && row[x + run] == row[x]) ++run;
      data.push_back(static_cast<char>(run));
      data.push_back(static_cast<char>(row[x]));
      x += run;
    }
    data.push_back(0);
    data.push_back(0);
  }
  data.back() = 1;  // the last end-of-line becomes end-of-bitmap

  const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
  // Palette entries take four bytes, so the runs of a two-colour picture begin at 14 + 40 + 8 =
  // 62.
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  std::string out;
  out += "BM";
  Put32(out, offset + static_cast<uint32_t>(data.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(image.width()));
  Put32(out, static_cast<uint32_t>(image.height()));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, kCompressionRle8);
  Put32(out, static_cast<uint32_t>(data.size()));
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, static_cast<uint32_t>(palette.size()));
  Put32(out, 0);
  for (QRgb c : palette) {
    out.push_back(static_cast<char>(qBlue(c)));
    out.push_back(static_cast<char>(qGreen(c)));
    out.push_back(static_cast<char>(qRed(c)));
    out.push_back(0);
  }
  out += data;
  return out;
}

}  // namespace mediagen
