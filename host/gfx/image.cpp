/*
 * Turns PNG bytes into premultiplied ARGB pictures and converts single pixels between that form
 * and plain colours. DecodePng reads the size from the header first, then lets cairo pull the
 * bytes through ReadPng, and finally paints the decoded surface straight into the words of a new
 * Image. Failures along the way come back as an empty optional with a reason that starts with the
 * picture's name.
 */
#include "host/gfx/image.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace gfx {

void Canvas::DrawImage(const Image& image, Point at) {
  // The target rectangle has the picture's own size, so one pixel covers one unit; a position that
  // Ok rejects draws nothing.
  if (Ok(at)) DoImage(image, {at.x, at.y, static_cast<double>(image.Width()), static_cast<double>(image.Height())});
}

namespace {

struct PngReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  // The position never passes the end, so this subtraction cannot wrap. A request for more than is
  // left fails whole, with nothing copied.
  if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes.data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The picture's size from its header chunk, before anything is decoded.
bool PngSize(std::span<const uint8_t> bytes, uint32_t* width, uint32_t* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach to the end of the height: signature at 0, chunk length at 8, chunk type at 12,
  // width at 16, height at 20.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return false;
  *width = BigEndian32(bytes.data() + 16);
  *height = BigEndian32(bytes.data() + 20);
  return true;
}

}  // namespace

Image::Image(int width, int height, std::string name)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      name_(std::move(name)),
      words_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {}

Argb Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint32_t px = words_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  const uint32_t a = px >> 24;
  if (a == 0) return 0;
  // Rounds to nearest: a stored 64 under alpha 128 gives (64 * 255 + 64) / 128 = 128. The cap
  // matters because Words() lets callers store a channel larger than its alpha.
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return MakeArgb(un((px >> 16) & 0xFF), un((px >> 8) & 0xFF), un(px & 0xFF), static_cast<uint8_t>(a));
}

void Image::SetPixel(int x, int y, Argb argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const uint32_t a = AlphaOf(argb);
  auto pre = [a](uint8_t c) { return (uint32_t{c} * a + 127) / 255; };
  words_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
      (a << 24) | (pre(RedOf(argb)) << 16) | (pre(GreenOf(argb)) << 8) | pre(BlueOf(argb));
}

std::optional<Image> DecodePng(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  uint32_t w = 0, h = 0;
  if (!PngSize(bytes, &w, &h)) return fail(name + " is no PNG picture");
  // Checked before cairo decodes, so an oversized header costs no pixel memory and the casts to
  // int below stay in range.
  if (w < 1 || h < 1 || w > static_cast<uint32_t>(Image::kMaxSide) || h > static_cast<uint32_t>(Image::kMaxSide))
    return fail(name + " is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than " +
                std::to_string(Image::kMaxSide) + " on a side");
  PngReader reader{bytes};
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
    const std::string why = cairo_status_to_string(cairo_surface_status(decoded));
    cairo_surface_destroy(decoded);
    return fail(name + " cannot be decoded: " + why);
  }
  // Whatever form the file had (grey, no alpha ...), copy it into premultiplied ARGB.
  Image image(static_cast<int>(w), static_cast<int>(h), name);
  // This surface borrows the image's words instead of copying them, so it has to be destroyed
  // before the image is handed back.
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.Words().data()), CAIRO_FORMAT_ARGB32, image.Width(), image.Height(),
      image.Width() * 4);
  cairo_t* cr = cairo_create(target);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, decoded, 0, 0);
  cairo_paint(cr);
  // The status must be read while the context still exists.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  cairo_surface_destroy(decoded);
  if (status != CAIRO_STATUS_SUCCESS) return fail(name + " cannot be decoded: " + cairo_status_to_string(status));
  return image;
}

}  // namespace gfx
