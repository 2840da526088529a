// adiart FOLDER: writes the EADI gauge's bitmaps:
//   eadi_screen.png        304 x 258, the display's glass unlit, opaque black;
//   eadi_slider_track.png  304 x 38, the bezel strip below the display with the
//                          groove the brightness slider's knob runs in;
//   eadi_slider_knob.png   15 x 15, the knob: a round grey cap, clear outside it.
// The places and sizes are those of the gauge's elements (adiview/module_main.cpp).
#include <cstdio>
#include <string>

#include "host/gfx/cairo_canvas.h"

namespace {

constexpr gfx::Argb kBezel = gfx::MakeArgb(52, 54, 58);
constexpr gfx::Argb kGroove = gfx::MakeArgb(18, 18, 20);
constexpr gfx::Argb kKnobCap = gfx::MakeArgb(196, 198, 202);
constexpr gfx::Argb kKnobRim = gfx::MakeArgb(84, 86, 90);

// The knob's element sits at y 281 of the gauge, the strip at 258: the groove
// runs through the knob's centre, 30.5 pixels down the strip.
constexpr double kGrooveY = 281 + 7.5 - 258;

bool Write(gfx::CairoCanvas& canvas, const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  if (canvas.WritePng(path)) return true;
  std::fprintf(stderr, "adiart: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: adiart FOLDER (data/gauges/adiview)\n");
    return 2;
  }
  const std::string folder = argv[1];

  gfx::CairoCanvas screen(304, 258);
  screen.Clear(gfx::MakeArgb(0, 0, 0));

  gfx::CairoCanvas track(304, 38);
  track.Clear(kBezel);
  track.FillRect({16, kGrooveY - 1.5, 272, 3}, gfx::Brush{kGroove});

  gfx::CairoCanvas knob(15, 15);
  knob.FillEllipse(gfx::Brush{kKnobCap}, {1, 1, 13, 13});
  knob.DrawEllipse(gfx::Pen(kKnobRim, 1.5f), {1, 1, 13, 13});

  const bool ok = Write(screen, folder, "eadi_screen.png") && Write(track, folder, "eadi_slider_track.png") &&
                  Write(knob, folder, "eadi_slider_knob.png");
  return ok ? 0 : 1;
}
