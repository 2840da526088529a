#include "fmcore/module/cdu_gauge.h"

#include <algorithm>

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/keypad_keys.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

SINT32 ClickCduScreen(PIXPOINT*, FLAGS32) {
  OnCduScreenClick(Fmc());
  return 1;
}

ELEMENT_HEADER g_cduScreenImage = {ELEMENT_TYPE_STATIC_IMAGE, 0x5000, 0, 0, CDU_SCREEN_WIDTH, CDU_SCREEN_HEIGHT, 0, 0,
                                   nullptr, nullptr, {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_cduScreenList[] = {&g_cduScreenImage, nullptr};
MOUSERECT g_cduScreenMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, CDU_SCREEN_WIDTH, CDU_SCREEN_HEIGHT}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {0, 0, 50, 50}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, ClickCduScreen, nullptr},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
};

// The knob as the painter reads it: unsigned, and never above 32 so that the
// drawn green stays within its byte.
float KnobTarget(int32_t knob) {
  return static_cast<float>(std::min<uint32_t>(static_cast<uint32_t>(knob), 32u));
}

}  // namespace

GAUGEHDR g_cduGaugeHeader = {GAUGE_HEADER_VERSION_FS800, "CDU", g_cduScreenList, CduGaugeCallback, 0, nullptr,
                             g_cduScreenMouse, 90.0, nullptr};

void DrawCduScreen(FmcModule& m, ELEMENT_HEADER* element) {
  CduPainterState& p = m.cduPainter;
  if (m.electrical) m.cduPowerState = m.electrical->leftBusPower;
  if (!p.screenBoundAtInstall || !m.cduScreen || !m.cduUpdateFlag || !m.cduInput) return;
  if (element) element->image_flags &= ~IMAGE_ON_SCREEN;
  gfx::Canvas* canvas = element ? element->canvas : nullptr;
  if (m.cduPowerState != 2 || (*m.cduUpdateFlag != 1 && p.cduFirstPaint != 1)) {
    p.cduBrightness = 5.0f;
    if (canvas) ClearCduScreen(p, *canvas);
    return;
  }
  if (m.cduInput->brightnessKnob) {
    const float k = KnobTarget(*m.cduInput->brightnessKnob);
    if (k < p.cduBrightness) p.cduBrightness -= 1.0f;
    if (k > p.cduBrightness) p.cduBrightness += 1.0f;
  }
  if (p.cduBrightness != p.cduPenBrightness) {
    CreateCduPens(p, 1);
    p.cduPenBrightness = p.cduBrightness;
  }
  if (canvas) PaintCduScreen(p, *canvas, *m.cduScreen, m.PageId);
  p.cduFirstPaint = 0;
}

void CduGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) {
  FmcModule& m = Fmc();
  CduPainterState& p = m.cduPainter;
  ELEMENT_HEADER* element = gauge_first_element(gauge);
  switch (service) {
    case PANEL_SERVICE_POST_INSTALL:
      p.cduGaugeInstalled = 0;
      CreateCduPens(p, 0);
      CreateCduFonts(p, element ? element->width : CDU_SCREEN_WIDTH, element ? element->height : CDU_SCREEN_HEIGHT);
      p.screenBoundAtInstall = m.cduScreen != nullptr;
      if (m.electrical) m.cduPowerState = m.electrical->leftBusPower;
      break;
    case PANEL_SERVICE_PRE_DRAW:
      if (m.moduleActive == 0) break;
      if (p.cduGaugeInstalled == 0) {
        if (m.cduInput && m.cduInput->brightnessKnob) {
          int32_t& knob = *m.cduInput->brightnessKnob;
          if (static_cast<uint32_t>(knob) > 32u) knob = 32;
          p.cduBrightness = static_cast<float>(knob);
        }
        p.cduGaugeInstalled = 1;
      }
      DrawCduScreen(m, element);
      break;
    case PANEL_SERVICE_POST_KILL:
      CreateCduPens(p, 2);
      DeleteCduFonts(p);
      break;
    default:
      break;
  }
}
