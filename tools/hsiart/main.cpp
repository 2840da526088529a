// hsiart FOLDER: writes ehsi_screen.png, the EHSI gauge's 276 x 320 bitmap: the
// display's glass unlit, opaque black.
#include <cstdio>
#include <string>

#include "host/gfx/cairo_canvas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hsiart FOLDER (data/gauges/hsiview)\n");
    return 2;
  }
  gfx::CairoCanvas screen(276, 320);
  screen.Clear(gfx::MakeArgb(0, 0, 0));
  const std::string path = std::string(argv[1]) + "/ehsi_screen.png";
  if (!screen.WritePng(path)) {
    std::fprintf(stderr, "hsiart: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
