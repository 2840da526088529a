// The module's exports: Linkage with its one gauge EICAS, and ImportTable, which
// the simulator fills with its panel services. The module does all its work in
// the gauge's draw service; its start and end do nothing.
#include "eicasview/frame/eicas_gauge.h"
#include "host/gauge/gauges.h"

namespace {

constexpr ID32 kModuleId = 0x16;
constexpr ID kEicasBitmap = 1000;
constexpr FLAGS32 kEicasImageFlags = 0x24;

EicasModule g_eicas;

// The EICAS binds to the systems module at its gauges' first connect and keeps
// nothing that module start or end must set up or free.
void ModuleInit() {}
void ModuleDeinit() {}

void EicasGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) { HandleEicasService(g_eicas, gauge, service); }

ELEMENT_HEADER g_eicasImage = {ELEMENT_TYPE_STATIC_IMAGE, kEicasBitmap, 0, 0, 320, 290, kEicasImageFlags, 0, nullptr,
                               nullptr, {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_eicasList[] = {&g_eicasImage, nullptr};
GAUGEHDR g_eicasHeader = {GAUGE_HEADER_VERSION_FS800, "EICAS", g_eicasList, EicasGaugeCallback, 0, nullptr, nullptr,
                          320.0, nullptr};

}  // namespace

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
GAUGESLINKAGE Linkage = {kModuleId, ModuleInit, ModuleDeinit, 0, 0, 0, {&g_eicasHeader, nullptr}};
