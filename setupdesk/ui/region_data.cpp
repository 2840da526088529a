#include "setupdesk/ui/region_data.h"

#include <algorithm>

namespace setupdesk::ui {

namespace {

uint32_t ReadU32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

int32_t ReadI32(std::string_view b, size_t at) { return static_cast<int32_t>(ReadU32(b, at)); }

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutI32(std::string& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

}  // namespace

std::optional<std::vector<RegionRect>> ParseRegionData(std::string_view bytes, int width, int height) {
  if (bytes.size() < kRegionHeaderSize || bytes.size() > kMaxRegionFileSize) return std::nullopt;
  if (ReadU32(bytes, 0) != kRegionHeaderSize || ReadU32(bytes, 4) != kRegionTypeRectangles) return std::nullopt;
  const uint64_t count = ReadU32(bytes, 8);
  const uint64_t rectBytes = count * kRegionRectSize;
  if (kRegionHeaderSize + rectBytes != bytes.size()) return std::nullopt;
  // The writer may leave the rectangle byte count 0; any other value must agree.
  const uint32_t declared = ReadU32(bytes, 12);
  if (declared != 0 && declared != rectBytes) return std::nullopt;

  std::vector<RegionRect> rects;
  rects.reserve(static_cast<size_t>(count));
  for (size_t at = kRegionHeaderSize; at < bytes.size(); at += kRegionRectSize) {
    const RegionRect r{ReadI32(bytes, at), ReadI32(bytes, at + 4), ReadI32(bytes, at + 8), ReadI32(bytes, at + 12)};
    if (r.left < 0 || r.top < 0 || r.right > width || r.bottom > height || r.left >= r.right || r.top >= r.bottom) {
      return std::nullopt;
    }
    rects.push_back(r);
  }
  return rects;
}

std::string EncodeRegionData(const std::vector<RegionRect>& rects) {
  RegionRect bounds;
  if (!rects.empty()) {
    bounds = rects.front();
    for (const RegionRect& r : rects) {
      bounds.left = std::min(bounds.left, r.left);
      bounds.top = std::min(bounds.top, r.top);
      bounds.right = std::max(bounds.right, r.right);
      bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
  }
  std::string out;
  out.reserve(kRegionHeaderSize + rects.size() * kRegionRectSize);
  PutU32(out, kRegionHeaderSize);
  PutU32(out, kRegionTypeRectangles);
  PutU32(out, static_cast<uint32_t>(rects.size()));
  PutU32(out, static_cast<uint32_t>(rects.size() * kRegionRectSize));
  for (int32_t v : {bounds.left, bounds.top, bounds.right, bounds.bottom}) PutI32(out, v);
  for (const RegionRect& r : rects) {
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) PutI32(out, v);
  }
  return out;
}

}  // namespace setupdesk::ui
