// Coverage masks kept between frames for what a display paints over and over
// (figures, text), shared by the figure and text stamps: a stamp is made the
// first time its key is met (making it costs about what painting the figure in
// place does), and all are dropped before the bytes they hold pass a bound, so
// a long flight cannot grow them without limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// The coverage of a fill, a stroke or a run of glyphs: one byte a pixel, row
// after row (width bytes a row); none: nothing to paint.
struct StampMask {
  std::vector<unsigned char> coverage;
  int x = 0, y = 0;  // pixel of its top left corner, from the stamp's place
  int width = 0, height = 0;
};

// A figure's fill and stroke; a text's glyphs are its fill.
struct Stamp {
  StampMask fill, stroke;
};

class StampMasks {
 public:
  // The heap a cache may hold, keys and masks and the table's entries counted
  // as allocated (see EntryBytes): two caches, figures and texts, 16 MB at most
  // for a canvas. A moving map frame needs about 2 MB in each.
  static constexpr size_t kMostBytes = size_t{8} << 20;

  StampMasks() = default;
  StampMasks(const StampMasks&) = delete;
  StampMasks& operator=(const StampMasks&) = delete;

  // The stamp kept for key, made by make the first time the key is met.
  const Stamp* Find(const std::string& key, const std::function<Stamp()>& make);
  size_t Count() const { return kept_.size(); }
  // What the kept keys and masks hold, as counted against kMostBytes.
  size_t Bytes() const { return bytes_; }

 private:
  static size_t EntryBytes(const std::string& key, const Stamp& stamp);
  void Drop();

  std::unordered_map<std::string, Stamp> kept_;
  size_t bytes_ = 0;
};

// The pixels of an A8 surface that hold any coverage, copied to a mask of their
// own placed from the surface's corner (x0, y0).
StampMask CroppedMask(cairo_surface_t* full, int x0, int y0);

// The premultiplied ARGB32 pixel cairo paints for a colour.
uint32_t PremultipliedPixel(Argb colour);

// A colour, given as its premultiplied pixel, painted through the mask placed
// at (x, y) in device pixels, over what is there on an ARGB32 image surface,
// unclipped (but to the surface), to the bit as cairo paints it through the mask.
void PaintMask(cairo_surface_t* target, const StampMask& mask, int x, int y, uint32_t pixel);

template <typename T>
void PutKey(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace gfx
