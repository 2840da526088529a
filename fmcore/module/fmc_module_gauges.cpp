// The module's two hidden gauges. FMS exists so that a panel listing it makes the
// simulator load the module; XNAV publishes the module's exchange leg.
#include "fmcore/module/fmc_module.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr ID FMS_BITMAP = 12288;
constexpr ID XNAV_BITMAP = 16384;
// The bitmaps are never shown, so their size is only a placeholder.
constexpr SINT32 HIDDEN_BITMAP_SIZE = 8;

void HideImage(GAUGEHDR* gauge) {
  if (ELEMENT_HEADER* image = gauge_first_element(gauge)) image->image_flags |= IMAGE_HIDDEN;
}

void FmsGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) {
  if (service == PANEL_SERVICE_POST_INSTALL) HideImage(gauge);
}

void XnavGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) {
  if (service == PANEL_SERVICE_POST_INSTALL) {
    HideImage(gauge);
  } else if (service == PANEL_SERVICE_CONNECT_TO_WINDOW) {
    FmcModule& m = Fmc();
    if (m.xnavExchange != nullptr) m.xnavExchange->leg = &m.XnavLeg;
  }
}

ELEMENT_HEADER g_fmsImage = {ELEMENT_TYPE_STATIC_IMAGE, FMS_BITMAP, 0, 0, HIDDEN_BITMAP_SIZE,
                             HIDDEN_BITMAP_SIZE, 0, 0, nullptr, nullptr, {}, nullptr, nullptr,
                             nullptr};
ELEMENT_HEADER* g_fmsElements[] = {&g_fmsImage, nullptr};

ELEMENT_HEADER g_xnavImage = {ELEMENT_TYPE_STATIC_IMAGE, XNAV_BITMAP, 0, 0, HIDDEN_BITMAP_SIZE,
                              HIDDEN_BITMAP_SIZE, 0, 0, nullptr, nullptr, {}, nullptr, nullptr,
                              nullptr};
ELEMENT_HEADER* g_xnavElements[] = {&g_xnavImage, nullptr};

}  // namespace

GAUGEHDR g_fmsGaugeHeader = {GAUGE_HEADER_VERSION_FS800, "FMS", g_fmsElements, FmsGaugeCallback,
                             0, nullptr, nullptr, 300.0, nullptr};
GAUGEHDR g_xnavGaugeHeader = {GAUGE_HEADER_VERSION_FS800, "XNAV", g_xnavElements,
                              XnavGaugeCallback, 0, nullptr, nullptr, 375.0, nullptr};
