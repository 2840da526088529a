// The module's exports: Linkage with its one gauge EADI, and ImportTable, which
// the simulator fills with its panel services. The module does all its work in
// the gauge's draw service; its end forgets the run.
#include "adiview/frame/eadi_gauge.h"
#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"

namespace {

constexpr ID32 kModuleId = 0x15;
constexpr ID kEadiBitmap = 1000;
constexpr ID kSliderTrackBitmap = 4400;
constexpr ID kSliderBitmap = 4500;
constexpr FLAGS32 kEadiImageFlags = 0x24;
constexpr FLAGS32 kSliderImageFlags = 3;
constexpr GAUGE_TOKEN kSliderSource = simtoken::kEadiSliderSource.id;

EadiModule g_eadi;

// The EADI binds to the systems module at its gauges' first connect. A module
// that is unloaded may stay mapped: its end leaves nothing of the run behind, so
// a later start finds fresh filters, annunciator and fade state.
void ModuleInit() {}
void ModuleDeinit() { g_eadi = EadiModule{}; }

void EadiGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) { HandleEadiService(g_eadi, gauge, service); }

ELEMENT_HEADER MakeSlider() {
  ELEMENT_HEADER e{};
  e.element_type = ELEMENT_TYPE_SLIDER;
  e.resource_id = kSliderBitmap;
  e.x = 148;
  e.y = 281;
  e.width = 15;
  e.height = 15;
  e.image_flags = kSliderImageFlags;
  e.source_var.id = kSliderSource;
  e.update_cb = ElementSourceValue;
  return e;
}

// The bezel strip below the display, with the groove the slider's knob runs in:
// drawn before the knob, so that nothing below the display is left bare.
ELEMENT_HEADER g_sliderTrack = {ELEMENT_TYPE_STATIC_IMAGE, kSliderTrackBitmap, 0, 258, 304, 38, 0, 0, nullptr,
                                nullptr, {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER g_slider = MakeSlider();
ELEMENT_HEADER* g_eadiChildren[] = {&g_sliderTrack, &g_slider, nullptr};
ELEMENT_HEADER g_eadiImage = {ELEMENT_TYPE_STATIC_IMAGE, kEadiBitmap, 0, 0, 304, 258, kEadiImageFlags, 0, nullptr,
                              g_eadiChildren, {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_eadiList[] = {&g_eadiImage, nullptr};
GAUGEHDR g_eadiHeader = {GAUGE_HEADER_VERSION_FS800, "EADI", g_eadiList, EadiGaugeCallback, 0, nullptr, nullptr,
                         304.0, nullptr};

}  // namespace

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
GAUGESLINKAGE Linkage = {kModuleId, ModuleInit, ModuleDeinit, 0, 0, 0, {&g_eadiHeader, nullptr}};
