// RegionFile: the bytes of one rectangle-list region as the window system writes
// it: a 32-byte header {size 32, type 1, count, rectangle bytes, bounds} followed
// by `count` rectangles {left, top, right, bottom}, all little-endian int32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setupdesk::ui {

struct RegionRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;  // exclusive
  int32_t bottom = 0;  // exclusive
  bool operator==(const RegionRect&) const = default;
};

inline constexpr size_t kRegionHeaderSize = 32;
inline constexpr size_t kRegionRectSize = 16;
inline constexpr uint32_t kRegionTypeRectangles = 1;
// No form of ours needs more; a larger file is not read at all.
inline constexpr size_t kMaxRegionFileSize = size_t{4} << 20;

// The rectangles of a region file for a form of width x height pixels, or nothing
// when the bytes are not exactly one well-formed structure (header size and type,
// count against the length) or a rectangle is empty or leaves the form.
std::optional<std::vector<RegionRect>> ParseRegionData(std::string_view bytes, int width, int height);

// The file bytes for these rectangles, with their bounding box in the header.
std::string EncodeRegionData(const std::vector<RegionRect>& rects);

}  // namespace setupdesk::ui
