/*
 * Draws the wind readout, then the navigation source label with its DME distance, at spots given
 * as fractions of the display's width and height. The wind part is tried in every mode, while the
 * source part returns early for modes from EFIS_MODE_MAP up, so only VOR and ILS modes get a
 * label. VOR modes take the distance from in.vor and ILS modes take it from the tokens, and both
 * paths end in DrawDme.
 */
#include "hsiview/rose/source_annunciations.h"

#include <cstdio>
#include <string>

#include "common/systems/efis_settings.h"
#include "common/systems/irs_record.h"
#include "hsiview/rose/rose_painter.h"

// The choice of format is made before rounding, so 99.96 still takes "%3.1f" and shows 100.0,
// while 100.0 itself shows 100.
std::string FormatDmeDistance(double nm) {
  char text[32];
  std::snprintf(text, sizeof text, nm >= 100.0 ? "%3.0f" : "%3.1f", nm);
  return text;
}

namespace {

constexpr gfx::TextOptions kAnnunciationTopLeft{gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt};
constexpr gfx::TextOptions kLeftMiddle{gfx::HAlign::kLeft, gfx::VAnchor::kCenter, std::nullopt};

void DrawDme(const EhsiModule& m, gfx::Canvas& canvas, const std::string& distance) {
  const EhsiLayout& l = m.layout;
  const EhsiPaintSet& p = m.paint;
  canvas.DrawText("DME", {0.01 * l.width, 0.04 * l.height}, p.smallFont, p.whiteBrush.argb, kLeftMiddle);
  canvas.DrawText(distance, {0.1 * l.width, 0.04 * l.height}, p.largeFont, p.whiteBrush.argb, kLeftMiddle);
}

}  // namespace

void DrawSourceAnnunciations(EhsiModule& m, gfx::Canvas& canvas, double upAngle) {
  const EhsiFrameInputs& in = m.in;
  const EhsiLayout& l = m.layout;
  const EhsiPaintSet& p = m.paint;
  const int mode = in.effectiveMode;
  const bool irsValid = m.SideState().irsValid != 0;
  const gfx::Point windText{0.03 * l.width, 0.9 * l.height};

  if (irsValid && in.tokens.onGround == 0 && in.windSpeed >= 1.0) {
    char text[16];
    // Adding 0.5 before the cast rounds to the nearest whole number, so 12.5 shows as 013.
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(in.windSpeed + 0.5));
    canvas.DrawText(text, windText, p.smallFont, p.whiteBrush.argb, kAnnunciationTopLeft);
    RoseFrame arrow(0.07 * l.width, 0.84 * l.height, l.s);
    // The arrow's tip is at -15, straight up when phi is 0, and the half turn makes it point where
    // the wind blows to. Direction 270 with upAngle 0 gives phi 90, so the tip points right.
    const double phi = in.windDirection - upAngle + 180.0;
    canvas.Line(p.whitePen, arrow.At({0, 15}, phi), arrow.At({0, -15}, phi));
    canvas.Polyline(p.whitePen, arrow.Shape({{-6, -9}, {0, -15}, {6, -9}}, phi));
  } else if (mode < EFIS_MODE_PLAN && !irsValid && IsDisplayedAlignMode(in.irsMode)) {
    canvas.DrawText("---", windText, p.smallFont, p.whiteBrush.argb, kAnnunciationTopLeft);
  }

  if (mode >= EFIS_MODE_MAP) return;
  const gfx::Point source{0.03 * l.width, 0.94 * l.height};
  if (mode == EFIS_MODE_VOR || mode == EFIS_MODE_VOR_EXPANDED) {
    if (m.isFirstOfficer) canvas.DrawText("VOR R", source, p.largeFont, p.greenBrush.argb, kAnnunciationTopLeft);
    else canvas.DrawText("VOR L", source, p.smallFont, p.greenBrush.argb, kAnnunciationTopLeft);
    if (in.vor.kind == NAVAID_KIND_DME || in.vor.kind == NAVAID_KIND_VOR_DME)
      DrawDme(m, canvas, FormatDmeDistance(in.vor.distance));
  } else if (mode == EFIS_MODE_ILS || mode == EFIS_MODE_ILS_EXPANDED) {
    canvas.DrawText(in.centreIls ? "C ILS" : "ILS", source, p.smallFont, p.greenBrush.argb, kAnnunciationTopLeft);
    const int flags = static_cast<int>(in.tokens.nav1ReceiverFlags);
    if (flags & 0x80) {
      std::string distance = "---";
      // A distance of -1 means there is none, and the dashes stay.
      if (in.tokens.dmeDistance != -1 && (flags & 0x01)) {
        char text[32];
        std::snprintf(text, sizeof text, "%4.1f", in.tokens.dmeDistance);
        distance = text;
      }
      DrawDme(m, canvas, distance);
    }
  }
}
