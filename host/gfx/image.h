// A picture in memory: the bitmap of a gauge's image element, or a copy of what
// was painted on a surface. Pixels are kept as cairo keeps them (32-bit
// premultiplied ARGB, row after row), so that either backend can draw them as
// they are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/gfx/canvas.h"

namespace gfx {

class Image {
 public:
  // Larger pictures are refused when decoded (no gauge bitmap comes near it).
  static constexpr int kMaxSide = 4096;

  // A transparent picture; sides below 1 become 1.
  Image(int width, int height, std::string name);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // What the picture is, as recordings show it ("fmcore:0x6100" ...).
  const std::string& Name() const { return name_; }

  // Unpremultiplied colour of one pixel; 0 outside the picture.
  Argb Pixel(int x, int y) const;
  void SetPixel(int x, int y, Argb argb);

  // Premultiplied words, Width() per row.
  std::span<const uint32_t> Words() const { return words_; }
  std::span<uint32_t> Words() { return words_; }

 private:
  int width_, height_;
  std::string name_;
  std::vector<uint32_t> words_;
};

// Decodes a PNG file held in memory. Nothing (and *error says why) for bytes
// that are no PNG picture or one larger than kMaxSide on a side.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, const std::string& name, std::string* error);

}  // namespace gfx
