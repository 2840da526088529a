// eicasart FOLDER: writes eicas_screen.png, the EICAS gauge's 320 x 290 bitmap: the
// display's glass unlit, opaque black.
#include <cstdio>
#include <string>

#include "host/gfx/cairo_canvas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: eicasart FOLDER (data/gauges/eicasview)\n");
    return 2;
  }
  gfx::CairoCanvas screen(320, 290);
  screen.Clear(gfx::MakeArgb(0, 0, 0));
  const std::string path = std::string(argv[1]) + "/eicas_screen.png";
  if (!screen.WritePng(path)) {
    std::fprintf(stderr, "eicasart: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
