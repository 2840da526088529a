#include "host/gfx/stamp_masks.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "host/gfx/cairo_figures.h"

namespace gfx {

namespace {

// What the heap spends on one allocation beyond what it is asked for (its
// header, rounded up to its 16-byte granules).
constexpr size_t kAllocationBytes = 16;

size_t HeapBytes(size_t asked) { return asked == 0 ? 0 : (asked + kAllocationBytes + 15) / 16 * 16; }

// The table's first room, and its growth: doubled when full (entries) or half
// full (slots), so that a probe seldom passes more than a slot or two.
constexpr size_t kFirstEntries = 64;
constexpr size_t kFirstSlots = 2 * kFirstEntries;

// 64-bit words of the key folded in one at a time: keys are a few tens of
// bytes of coordinates and glyph numbers that differ in their low bits.
uint64_t Mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 32);
}

}  // namespace

uint64_t StampMasks::KeyHash(const std::string& key) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, key.data() + i, 8);
    h = Mix(h, word);
  }
  if (i < key.size()) {
    uint64_t word = 0;
    std::memcpy(&word, key.data() + i, key.size() - i);
    h = Mix(h, word);
  }
  return Mix(h, h >> 29);
}

size_t StampMasks::EntryBytes(const std::string& key, const Stamp& stamp) {
  size_t bytes = 0;
  // A key longer than a string holds in place has its own allocation.
  if (key.size() > std::string().capacity()) bytes += HeapBytes(key.size() + 1);
  for (const StampMask* mask : {&stamp.fill, &stamp.stroke}) bytes += HeapBytes(mask->coverage.capacity());
  return bytes;
}

size_t StampMasks::TableBytes(size_t entries, size_t slots) {
  return HeapBytes(entries * sizeof(Entry)) + HeapBytes(slots * sizeof(Slot));
}

const Stamp* StampMasks::Kept(const std::string& key, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  const auto low = static_cast<uint32_t>(hash);
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.entry == 0) return nullptr;
    if (slot.hash != low) continue;
    const Entry& entry = entries_[slot.entry - 1];
    if (entry.key == key) return &entry.stamp;
  }
}

void StampMasks::Drop() {
  entries_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{});
  bytes_ = 0;
}

const Stamp* StampMasks::Keep(const std::string& key, uint64_t hash, Stamp&& stamp) {
  const size_t bytes = EntryBytes(key, stamp);
  // The room the table takes once it holds one more, grown or not.
  const size_t count = entries_.size() + 1;
  const size_t entryRoom = count <= entries_.capacity() ? entries_.capacity()
                                                        : std::max(kFirstEntries, 2 * entries_.capacity());
  const size_t slotRoom = 2 * count <= slots_.size() ? slots_.size() : std::max(kFirstSlots, 2 * slots_.size());
  if (bytes_ + bytes + TableBytes(entryRoom, slotRoom) > kMostKeptBytes) Drop();
  if (entries_.size() == entries_.capacity()) entries_.reserve(std::max(kFirstEntries, 2 * entries_.capacity()));
  if (2 * (entries_.size() + 1) > slots_.size()) {
    // Twice the slots, every entry placed again.
    slots_.assign(std::max(kFirstSlots, 2 * slots_.size()), Slot{});
    for (size_t i = 0; i < entries_.size(); ++i) Place(KeyHash(entries_[i].key), i);
  }
  bytes_ += bytes;
  entries_.push_back({key, std::move(stamp)});
  Place(hash, entries_.size() - 1);
  return &entries_.back().stamp;
}

void StampMasks::Place(uint64_t hash, size_t entry) {
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = {static_cast<uint32_t>(hash), static_cast<uint32_t>(entry + 1)};
}

StampScratch::~StampScratch() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

cairo_t* StampScratch::Begin(int x0, int y0, int w, int h) {
  x0_ = x0, y0_ = y0, w_ = std::max(w, 0), h_ = std::max(h, 0);
  const int width = surface_ ? cairo_image_surface_get_width(surface_) : 0;
  const int height = surface_ ? cairo_image_surface_get_height(surface_) : 0;
  if (w_ > width || h_ > height) {
    // Grown in steps, so a run of a little larger ones does not make one each.
    const int newWidth = std::max(width, (w_ + 63) / 64 * 64), newHeight = std::max(height, (h_ + 63) / 64 * 64);
    if (static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * static_cast<size_t>(BytesPerPixel()) >
        kMostBytes)
      return nullptr;
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(kind_ == Surface::kColour ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8, newWidth,
                                          newHeight);
    cr_ = cairo_create(surface_);
    SetFigureStyle(cr_);
  }
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Only the region is read back (End): a figure reaching past it leaves
  // pixels there that no later mask reads before clearing its own region.
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y)
    std::memset(data + static_cast<ptrdiff_t>(y) * stride, 0, static_cast<size_t>(w_) * BytesPerPixel());
  cairo_surface_mark_dirty(surface_);
  cairo_new_path(cr_);
  cairo_identity_matrix(cr_);
  cairo_translate(cr_, -x0, -y0);
  cairo_set_source_rgba(cr_, 0, 0, 0, 1);  // the coverage alone
  return cr_;
}

StampMask StampScratch::End() {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const int bytes = BytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(w_) * static_cast<size_t>(bytes);
  // A pixel holds coverage when any of its bytes is not zero: on the colour
  // surface only black is painted, so its colour bytes stay zero with its alpha.
  // The rows are OR-ed together a word at a time (the region is mostly empty
  // and reading it back is a good part of a stamp's making): the rows that hold
  // any, and across them the columns that do.
  columns_.assign((rowBytes + 7) / 8, 0);
  int t = h_, b = -1;
  for (int y = 0; y < h_; ++y) {
    const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= rowBytes; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, row + i, 8);
      columns_[i / 8] |= word;
      any |= word;
    }
    if (i < rowBytes) {
      uint64_t word = 0;
      std::memcpy(&word, row + i, rowBytes - i);
      columns_[i / 8] |= word;
      any |= word;
    }
    if (any == 0) continue;
    t = std::min(t, y), b = y;
  }
  StampMask mask;
  if (b < t) return mask;
  auto columnHolds = [&](int x) {
    const auto* at = reinterpret_cast<const unsigned char*>(columns_.data()) + static_cast<size_t>(x) * bytes;
    for (int k = 0; k < bytes; ++k)
      if (at[k] != 0) return true;
    return false;
  };
  int l = 0, r = w_ - 1;
  while (!columnHolds(l)) ++l;
  while (!columnHolds(r)) --r;
  mask.width = r - l + 1, mask.height = b - t + 1;
  mask.stride = MaskStride(mask.width);
  mask.x = x0_ + l, mask.y = y0_ + t;
  mask.coverage.resize(static_cast<size_t>(mask.stride) * static_cast<size_t>(mask.height));
  for (int y = 0; y < mask.height; ++y) {
    unsigned char* into = mask.coverage.data() + static_cast<ptrdiff_t>(y) * mask.stride;
    const unsigned char* row = data + static_cast<ptrdiff_t>(y + t) * stride + static_cast<ptrdiff_t>(l) * bytes;
    if (kind_ == Surface::kCoverage) {
      std::memcpy(into, row, static_cast<size_t>(mask.width));
      continue;
    }
    // The alpha of each pixel: the top byte of its word.
    for (int x = 0; x < mask.width; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, 4);
      into[x] = static_cast<unsigned char>(pixel >> 24);
    }
  }
  return mask;
}

namespace {

// x * a / 255 on each byte, rounded as pixman rounds it.
uint32_t MultiplyBytes(uint32_t x, uint32_t a) {
  uint32_t rb = (x & 0xFF00FFu) * a + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t ag = ((x >> 8) & 0xFF00FFu) * a + 0x800080u;
  ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// x + y on each byte, held at 255.
uint32_t AddBytes(uint32_t x, uint32_t y) {
  uint32_t rb = (x & 0xFF00FFu) + (y & 0xFF00FFu);
  rb |= 0x1000100u - ((rb >> 8) & 0xFF00FFu);
  uint32_t ag = ((x >> 8) & 0xFF00FFu) + ((y >> 8) & 0xFF00FFu);
  ag |= 0x1000100u - ((ag >> 8) & 0xFF00FFu);
  return (rb & 0xFF00FFu) | ((ag & 0xFF00FFu) << 8);
}

// One pixel: the colour through its coverage over what is there, as pixman's
// OVER of a solid colour through an A8 mask (over(in(src, m), d)).
uint32_t Over(uint32_t src, uint32_t cover, uint32_t d) {
  const uint32_t s = MultiplyBytes(src, cover);
  return AddBytes(MultiplyBytes(d, 255 - (s >> 24)), s);
}

#if defined(__SSE2__)
// x * a / 255 on each 16-bit lane, rounded as pixman rounds it: (x a + 128) * 257 >> 16.
__m128i MultiplyLanes(__m128i x, __m128i a) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80)), _mm_set1_epi16(0x101));
}

// Over for two pixels in 16-bit lanes with their coverage in every lane of each.
__m128i OverLanes(__m128i src, __m128i cover, __m128i d) {
  const __m128i s = MultiplyLanes(src, cover);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i rest = MultiplyLanes(d, _mm_xor_si128(alpha, _mm_set1_epi16(0xFF)));
  return _mm_adds_epu16(rest, s);  // the sum of two bytes, held at 255 below by the pack
}

// Over for four pixels at d, with coverage cover[0..3].
void OverFour(uint32_t* d, const unsigned char* cover, __m128i src) {
  uint32_t four = 0;
  std::memcpy(&four, cover, 4);
  if (four == 0) return;
  const __m128i zero = _mm_setzero_si128();
  // Each pixel's coverage in the four lanes of its channels.
  const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);  // m0 m1 m2 m3 in lanes 0-3
  const __m128i pairs = _mm_unpacklo_epi16(bytes, bytes);                                      // m0 m0 m1 m1 m2 m2 m3 m3
  const __m128i lowCover = _mm_unpacklo_epi32(pairs, pairs), highCover = _mm_unpackhi_epi32(pairs, pairs);
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i low = OverLanes(src, lowCover, _mm_unpacklo_epi8(pixels, zero));
  const __m128i high = OverLanes(src, highCover, _mm_unpackhi_epi8(pixels, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
}
#endif

}  // namespace

// Painted once and read back: cairo's own rounding.
uint32_t PremultipliedPixel(Argb colour) {
  cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(one);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSourceArgb(cr, colour);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(one);
  const uint32_t pixel = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(one));
  cairo_surface_destroy(one);
  return pixel;
}

namespace {

// The mask's rows [top, bottom) painted over the surface's pixels [left, right)
// of each; shift takes a surface column to its mask column.
struct MaskRows {
  unsigned char* data;
  int stride;
  const unsigned char* coverage;
  int coverageStride;
  int maskTop;  // the surface row of the mask's first
  int shift;
  int left, right, top, bottom;
  int rowPixels;  // the surface's pixels a row
  bool rowEnds;   // right is the mask's own right edge: what follows in its row is none
};

// What the wider paths leave of a row (its last pixels), one at a time.
void PaintTail(uint32_t* d, const unsigned char* m, int from, int to, uint32_t src) {
  for (int px = from; px < to; ++px)
    if (m[px] != 0) d[px] = Over(src, m[px], d[px]);
}

// The rows walked eight pixels at a time; eight(d, cover) paints eight pixels
// at d with coverage cover[0..7], not all zero, the widest the machine paints
// at once. Each machine's walk is its own function with its painting inlined
// (flatten): a call for every eight pixels cost a good part of a mask.
template <typename Eight>
void WalkRows(const MaskRows& r, uint32_t src, const Eight& eight) {
  for (int py = r.top; py < r.bottom; ++py) {
    // Both from the row's first surface column.
    uint32_t* d = reinterpret_cast<uint32_t*>(r.data + static_cast<ptrdiff_t>(py) * r.stride) + r.left;
    const unsigned char* m = r.coverage + static_cast<ptrdiff_t>(py - r.maskTop) * r.coverageStride + (r.left - r.shift);
    const int count = r.right - r.left;
    int px = 0;
    for (; px + 8 <= count; px += 8) {
      // An outline's mask is mostly empty inside: eight pixels skipped at once.
      uint64_t word = 0;
      std::memcpy(&word, m + px, 8);
      if (word != 0) eight(d + px, m + px);
    }
    if (px == count) continue;
    // The last few pixels as eight, the ones past the mask with no coverage
    // (painted over with none, a pixel is the same to the bit), while the row
    // holds eight from there: read in place where the mask's row holds eight
    // from there (its padding), else copied out.
    const bool surfaceHolds = r.left + px + 8 <= r.rowPixels;
    if (surfaceHolds && r.rowEnds && (r.left - r.shift) + px + 8 <= r.coverageStride) {
      uint64_t word = 0;
      std::memcpy(&word, m + px, 8);
      if (word != 0) eight(d + px, m + px);
      continue;
    }
    if (surfaceHolds) {
      unsigned char last[8] = {};
      for (int k = 0; k < count - px; ++k) last[k] = m[px + k];
      uint64_t word = 0;
      std::memcpy(&word, last, 8);
      if (word != 0) eight(d + px, last);
      continue;
    }
    PaintTail(d, m, px, count, src);
  }
}

using PaintRows = void (*)(const MaskRows& r, uint32_t src);

#if defined(__SSE2__)
struct EightSse2 {
  __m128i src16;
  void operator()(uint32_t* d, const unsigned char* cover) const {
    OverFour(d, cover, src16);
    OverFour(d + 4, cover + 4, src16);
  }
};

__attribute__((flatten)) void PaintRowsSse2(const MaskRows& r, uint32_t src) {
  WalkRows(r, src, EightSse2{_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), _mm_setzero_si128())});
}
#else
__attribute__((flatten)) void PaintRowsOneByOne(const MaskRows& r, uint32_t src) {
  WalkRows(r, src, [src](uint32_t* d, const unsigned char* cover) { PaintTail(d, cover, 0, 8, src); });
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define GFX_HAS_AVX2_EIGHT 1
// The same arithmetic as OverLanes, on eight pixels at once where the machine
// has AVX2 (the pixels come out the same to the bit).
__attribute__((target("avx2"))) __m256i MultiplyLanes8(__m256i x, __m256i a) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80)),
                            _mm256_set1_epi16(0x101));
}

__attribute__((target("avx2"))) __m256i OverLanes8(__m256i src, __m256i cover, __m256i d) {
  const __m256i s = MultiplyLanes8(src, cover);
  const __m256i alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i rest = MultiplyLanes8(d, _mm256_xor_si256(alpha, _mm256_set1_epi16(0xFF)));
  return _mm256_adds_epu16(rest, s);
}

// Which coverage byte each 16-bit lane takes (its high byte none, -128), for
// the pixels unpacking puts low (0 1 | 4 5) and high (2 3 | 6 7): the eight
// coverage bytes are in both halves, and one byte shuffle spreads them, where
// unpacking them took a good part of the painting.
#define GFX_COVER_LANES(a, b) a, -128, a, -128, a, -128, a, -128, b, -128, b, -128, b, -128, b, -128
struct EightAvx2 {
  __m256i src16;
  __attribute__((target("avx2"))) void operator()(uint32_t* d, const unsigned char* cover) const {
    long long eight = 0;
    std::memcpy(&eight, cover, 8);
    const __m256i bytes = _mm256_set1_epi64x(eight);
    const __m256i lowCover = _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(GFX_COVER_LANES(0, 1), GFX_COVER_LANES(4, 5)));
    const __m256i highCover = _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(GFX_COVER_LANES(2, 3), GFX_COVER_LANES(6, 7)));
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i zero8 = _mm256_setzero_si256();
    const __m256i low = OverLanes8(src16, lowCover, _mm256_unpacklo_epi8(pixels, zero8));
    const __m256i high = OverLanes8(src16, highCover, _mm256_unpackhi_epi8(pixels, zero8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(low, high));
  }
};
#undef GFX_COVER_LANES

__attribute__((target("avx2"), flatten)) void PaintRowsAvx2(const MaskRows& r, uint32_t src) {
  WalkRows(r, src, EightAvx2{_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(src)), _mm256_setzero_si256())});
}
#endif

PaintRows MachinePaintRows() {
#if defined(GFX_HAS_AVX2_EIGHT)
  if (__builtin_cpu_supports("avx2")) return PaintRowsAvx2;
#endif
#if defined(__SSE2__)
  return PaintRowsSse2;
#else
  return PaintRowsOneByOne;
#endif
}

}  // namespace

void PaintMask(cairo_surface_t* target, const StampMask& mask, int x, int y, uint32_t src) {
  if (mask.coverage.empty() || src == 0) return;
  const int left = std::max(0, x + mask.x), top = std::max(0, y + mask.y);
  const int right = std::min(cairo_image_surface_get_width(target), x + mask.x + mask.width);
  const int bottom = std::min(cairo_image_surface_get_height(target), y + mask.y + mask.height);
  if (left >= right || top >= bottom) return;
  cairo_surface_flush(target);
  // The colour through the coverage, over what is there, as cairo paints a
  // figure or glyph in place (pixman's OVER of a solid colour through an A8 mask).
  const MaskRows rows{cairo_image_surface_get_data(target),
                      cairo_image_surface_get_stride(target),
                      mask.coverage.data(),
                      mask.stride,
                      y + mask.y,
                      x + mask.x,
                      left,
                      right,
                      top,
                      bottom,
                      cairo_image_surface_get_stride(target) / 4,
                      right == x + mask.x + mask.width};
  static const PaintRows paintRows = MachinePaintRows();
  paintRows(rows, src);
  cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
}

}  // namespace gfx
