// The bitmaps of fmcore's CDU and Keyboard gauges, drawn by us: a plain dark
// bezel with the screen window, the keys with their legends at the key pad's
// mouse rectangles, the lamps unlit on the key pad and lit on their overlays, the
// key backlight and the unlit screen. The same fonts and drawing give the same
// pixels on every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/gfx/cairo_canvas.h"

namespace cduart {

struct ArtFile {
  uint32_t resourceId;  // the image element that names it
  std::string file;     // its name in the gauges' bitmap folder
  std::unique_ptr<gfx::CairoCanvas> picture;
};

// Every bitmap, in resource id order.
std::vector<ArtFile> DrawCduArt();

// The resources list that builds them into the module (cmake/AvResources.cmake).
std::string ResourcesList(const std::vector<ArtFile>& files);

}  // namespace cduart
