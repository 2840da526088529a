// Coverage masks kept between frames for what a display paints over and over
// (figures, text), shared by the figure and text stamps: a stamp is made the
// second time its key is met, so what moves every frame is painted in place and
// costs one look-up, and all are dropped at a bound, so a long flight cannot
// grow them without limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "host/gfx/canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// The coverage of a fill, a stroke or a run of glyphs (A8).
struct StampMask {
  cairo_surface_t* surface = nullptr;  // owned by the cache; null: nothing to paint
  int x = 0, y = 0;                    // pixel of its top left corner, from the stamp's place
  int width = 0, height = 0;
};

// A figure's fill and stroke; a text's glyphs are its fill.
struct Stamp {
  StampMask fill, stroke;
};

class StampMasks {
 public:
  // Stamps and keys met once, kept at most; then all are dropped and met afresh.
  // A stamp holds two masks of at most 52 x 52 pixels (a figure, kLargest of
  // figure_stamps.cpp with antialiasing) or one of a line of text: some 10 MB
  // at the very most, a few hundred kilobytes for a map frame.
  static constexpr size_t kMostKept = 8192;

  StampMasks() = default;
  StampMasks(const StampMasks&) = delete;
  StampMasks& operator=(const StampMasks&) = delete;
  ~StampMasks();

  // The stamp kept for key, made by make the second time the key is met; null
  // the first time.
  const Stamp* Find(const std::string& key, const std::function<Stamp()>& make);
  size_t Count() const { return kept_.size(); }

 private:
  struct Kept {
    bool made = false;  // false: met once, no masks yet
    Stamp stamp;
  };
  void Drop();

  std::unordered_map<std::string, Kept> kept_;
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
