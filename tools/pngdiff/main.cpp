// pngdiff BEFORE AFTER: compares two PNG pictures, or every PNG under two folders
// (matched by their path below the folder), pixel by pixel. For each picture it
// prints the pixels that differ, the largest difference of one channel (0-255)
// and how many of the differing pixels are not on an edge. A pixel is on an edge
// when the 3 x 3 pixels around it in BEFORE are not all one colour: antialiasing
// gives such pixels partial coverage, and a change in how coverage is summed may
// change them, and only them. Exits 1 when a picture is missing, changes size or
// differs off an edge.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> words;  // premultiplied ARGB, row after row
};

bool ReadPicture(const fs::path& path, Picture* out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(s);
    out->width = cairo_image_surface_get_width(s);
    out->height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    out->words.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
    for (int y = 0; y < out->height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      std::copy(row, row + out->width, out->words.begin() + static_cast<ptrdiff_t>(y) * out->width);
    }
  }
  cairo_surface_destroy(s);
  return ok;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    largest = std::max(largest, d);
  }
  return largest;
}

bool OnEdge(const Picture& p, int x, int y) {
  const uint32_t centre = p.words[static_cast<size_t>(y) * p.width + x];
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
      if (p.words[static_cast<size_t>(ny) * p.width + nx] != centre) return true;
    }
  return false;
}

struct Totals {
  long pictures = 0, changed = 0, pixels = 0, offEdge = 0;
  int largest = 0;
  bool failed = false;
};

void Compare(const fs::path& before, const fs::path& after, const std::string& name, Totals* t) {
  Picture a, b;
  if (!ReadPicture(before, &a) || !ReadPicture(after, &b)) {
    std::printf("%s: cannot be read\n", name.c_str());
    t->failed = true;
    return;
  }
  ++t->pictures;
  if (a.width != b.width || a.height != b.height) {
    std::printf("%s: %dx%d became %dx%d\n", name.c_str(), a.width, a.height, b.width, b.height);
    t->failed = true;
    return;
  }
  long pixels = 0, offEdge = 0;
  int largest = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      if (a.words[i] == b.words[i]) continue;
      ++pixels;
      largest = std::max(largest, ChannelDifference(a.words[i], b.words[i]));
      if (!OnEdge(a, x, y)) ++offEdge;
    }
  std::printf("%s: %ld pixels differ (of %d), largest %d, off an edge %ld\n", name.c_str(), pixels, a.width * a.height,
              largest, offEdge);
  if (pixels > 0) ++t->changed;
  t->pixels += pixels;
  t->offEdge += offEdge;
  t->largest = std::max(t->largest, largest);
  t->failed = t->failed || offEdge > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pngdiff BEFORE AFTER (two .png files or two folders)\n");
    return 2;
  }
  const fs::path before = argv[1], after = argv[2];
  Totals t;
  if (fs::is_directory(before)) {
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(before))
      if (e.is_regular_file() && e.path().extension() == ".png") names.push_back(fs::relative(e.path(), before));
    std::sort(names.begin(), names.end());
    for (const fs::path& n : names) {
      if (!fs::exists(after / n)) {
        std::printf("%s: missing in %s\n", n.c_str(), after.c_str());
        t.failed = true;
        continue;
      }
      Compare(before / n, after / n, n.string(), &t);
    }
  } else {
    Compare(before, after, before.filename().string(), &t);
  }
  std::printf("%ld pictures, %ld changed, %ld pixels differ, largest %d, off an edge %ld\n", t.pictures, t.changed,
              t.pixels, t.largest, t.offEdge);
  return t.failed ? 1 : 0;
}
