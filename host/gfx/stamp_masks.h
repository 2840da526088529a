// Coverage masks kept between frames for what a display paints over and over
// (figures, text), shared by the figure and text stamps: a stamp is made the
// first time its key is met, as far as the frame may make stamps (NewFrame),
// and all are dropped before the bytes they hold pass a bound, so a long flight
// cannot grow them without limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "host/gfx/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// The coverage of a fill, a stroke or a run of glyphs: one byte a pixel, row
// after row (stride bytes a row, those past width none); none: nothing to paint.
struct StampMask {
  std::vector<unsigned char> coverage;
  int x = 0, y = 0;  // pixel of its top left corner, from the stamp's place
  int width = 0, height = 0;
  int stride = 0;
};

// A mask's row holds its width rounded up to eight pixels: its last pixels
// are then painted eight at once as the others, without being copied out first.
constexpr int MaskStride(int width) { return (width + 7) / 8 * 8; }

// A figure's fill and stroke; a text's glyphs are its fill.
struct Stamp {
  StampMask fill, stroke;
};

class StampMasks {
 public:
  // The heap a cache may hold: its scratch (StampScratch) and its keys, masks
  // and table, counted as allocated (see EntryBytes, TableBytes). Two caches,
  // figures and texts: 16 MB at most for a canvas.
  static constexpr size_t kMostBytes = size_t{8} << 20;
  // What is left for the keys and masks (the scratch's surface and context
  // take less than the rest).
  static constexpr size_t kMostKeptBytes = kMostBytes - (size_t{256} << 10);

  // makesPerCopy: the stamps a frame may make for each it copies (see NewFrame).
  explicit StampMasks(double makesPerCopy) : makesPerCopy_(makesPerCopy) {}
  StampMasks(const StampMasks&) = delete;
  StampMasks& operator=(const StampMasks&) = delete;

  // The stamp kept for key, made by make the first time the key is met while
  // the frame may still make stamps; null when it may not or make makes none
  // (the figure is then painted in place).
  // make is called in place (a template, not a std::function: a look-up makes
  // no heap allocation of its own).
  // mayMake: whether a stamp may be made for a key not kept (one not made
  // takes nothing from the frame's allowance).
  template <typename Make>
  const Stamp* Find(const std::string& key, const Make& make, bool mayMake = true) {
    const uint64_t hash = KeyHash(key);
    if (const Stamp* kept = Kept(key, hash)) {
      allowance_ += makesPerCopy_;
      return kept;
    }
    if (!mayMake || allowance_ < 1) return nullptr;
    allowance_ -= 1;
    std::optional<Stamp> stamp = make();
    if (!stamp) return nullptr;
    return Keep(key, hash, std::move(*stamp));
  }
  // A new frame. A stamp made costs more than painting its figure or line in
  // place (the mask is worked out, read back and kept, then copied), a stamp
  // copied far less: a frame makes stamps only as far as those it copies have
  // saved (makesPerCopy for each), and a few more, so that no frame costs more
  // than painting everything in place; the stamps it makes pay in later frames.
  void NewFrame() { allowance_ = kFreeMakes; }
  size_t Count() const { return entries_.size(); }
  // What the kept keys and masks and the table holding them take, as counted
  // against kMostKeptBytes.
  size_t Bytes() const { return bytes_ + TableBytes(entries_.capacity(), slots_.capacity()); }

  // A key's hash, as the table places it.
  static uint64_t KeyHash(const std::string& key);

 private:
  // The stamps are kept in a flat table: a moving map looks up about a
  // thousand keys a frame and misses on most, and a node-based map's hashing,
  // bucket division and pointer chasing were a good part of a look-up; its
  // nodes were also freed one by one at every Drop. Here a look-up hashes the
  // key once, probes a small array of slots (each the hash's low half and the
  // entry's place) and compares one key; Drop keeps both arrays' room.
  struct Entry {
    std::string key;
    Stamp stamp;
  };
  struct Slot {
    uint32_t hash = 0;   // the key's hash, low half
    uint32_t entry = 0;  // the entry's place in entries_ plus one; 0: free
  };
  // The keys' and masks' heap (an entry's own room is the table's).
  static size_t EntryBytes(const std::string& key, const Stamp& stamp);
  // The heap of a table with room for this many entries and slots.
  static size_t TableBytes(size_t entries, size_t slots);
  const Stamp* Kept(const std::string& key, uint64_t hash) const;
  const Stamp* Keep(const std::string& key, uint64_t hash, Stamp&& stamp);
  void Place(uint64_t hash, size_t entry);  // in the first free slot from the hash's
  void Drop();

  // In stamps made: each frame may make a few whatever it copies (its cost is
  // lost in a frame's).
  static constexpr double kFreeMakes = 16;

  std::vector<Entry> entries_;  // in the order they were kept
  std::vector<Slot> slots_;     // a power of two of them, at most half in use
  size_t bytes_ = 0;            // EntryBytes of the entries
  double makesPerCopy_;
  double allowance_ = kFreeMakes;
};

// One surface and context that masks are worked out on, kept: making a
// surface and a context for every mask costs more than painting the figure.
class StampScratch {
 public:
  // Figures are worked out on an A8 surface. cairo shows glyphs on one about
  // four times slower than on an ARGB32 surface (the one a line is painted on
  // in place): a line's coverage is worked out there, as the alpha of black.
  enum class Surface : uint8_t { kCoverage, kColour };

  explicit StampScratch(Surface kind = Surface::kCoverage) : kind_(kind) {}
  StampScratch(const StampScratch&) = delete;
  StampScratch& operator=(const StampScratch&) = delete;
  ~StampScratch();

  // Its surface holds at most this (a region of 1024 x 192 pixels; of
  // 256 x 192 on a colour surface).
  static constexpr size_t kMostBytes = size_t{192} << 10;

  // A cleared context, figure style, black, whose user space puts (x0, y0) at
  // the corner of a w x h region; null when the region is larger than the
  // surface may be, or no surface could be made.
  cairo_t* Begin(int x0, int y0, int w, int h);
  // The pixels of the region that hold any coverage, copied to a mask of their
  // own placed from (x0, y0).
  StampMask End();

 private:
  int BytesPerPixel() const { return kind_ == Surface::kColour ? 4 : 1; }

  Surface kind_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;  // the region
  std::vector<uint64_t> columns_;         // the region's rows OR-ed together (End)
};

// The premultiplied ARGB32 pixel cairo paints for a colour.
uint32_t PremultipliedPixel(Argb colour);

// A colour, given as its premultiplied pixel, painted through the mask placed
// at (x, y) in device pixels, over what is there on an ARGB32 image surface,
// unclipped (but to the surface), to the bit as cairo paints it through the mask.
void PaintMask(cairo_surface_t* target, const StampMask& mask, int x, int y, uint32_t pixel);

// A key's fields written one after another into a string sized for all of
// them at once: appending field by field cost a good part of a look-up.
class KeyWriter {
 public:
  KeyWriter(std::string& key, size_t bytes) {
    key.resize(bytes);
    at_ = key.data();
  }
  template <typename T>
  void Put(const T& value) {
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }

 private:
  char* at_;
};

}  // namespace gfx
