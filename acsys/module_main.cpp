// The module's exports: Linkage with its one gauge AT, and ImportTable, which the
// simulator fills with its panel services.
#include "acsys/frame/cdu_link_hooks.h"
#include "acsys/frame/module_life.h"
#include "host/gauge/gauges.h"

#ifdef AV_ACSYS_HARDWARE_CDU
#include "acsys/pcdu/cdu_link.h"
#include "acsys/pcdu/cdu_link_state.h"
#endif

namespace {

constexpr ID32 kModuleId = 0x13;
constexpr ID kAtBitmap = 4096;

#ifdef AV_ACSYS_HARDWARE_CDU
// The link's state is built when the module loads and lives as long as the
// module is mapped: a reader that did not stop at module end still has it.
acsys::CduLinkState g_cduLinkState;
const acsys::CduLinkHooks kCduLink{&g_cduLinkState, OpenCduLink, CloseCduLink, CduLinkOpen, HardwareCduOutput};
#else
constexpr acsys::CduLinkHooks kCduLink{};
#endif

void ModuleInit() { acsys::ModuleStart(kCduLink); }
void ModuleDeinit() { acsys::ModuleEnd(); }

ELEMENT_HEADER g_atImage = {ELEMENT_TYPE_STATIC_IMAGE, kAtBitmap, 0, 0, 1, 1, 0, 0, nullptr, nullptr,
                            {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_atList[] = {&g_atImage, nullptr};
GAUGEHDR g_at = {GAUGE_HEADER_VERSION_FS800, "AT", g_atList, acsys::AtGaugeCallback, 0, nullptr,
                 nullptr, 1.0, nullptr};

}  // namespace

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
GAUGESLINKAGE Linkage = {kModuleId, ModuleInit, ModuleDeinit, 0, 0, 0, {&g_at, nullptr}};
