// The module's exports: Linkage with its one gauge EHSI, and ImportTable, which
// the simulator fills with its panel services. The module does all its work in
// the gauge's draw service; its start and end do nothing.
#include "host/gauge/gauges.h"
#include "hsiview/frame/ehsi_gauge.h"

namespace {

constexpr ID32 kModuleId = 0x14;
constexpr ID kEhsiBitmap = 4096;
constexpr FLAGS32 kEhsiImageFlags = 0x24;

EhsiModule g_ehsi;

void ModuleInit() {}
void ModuleDeinit() {}

void EhsiGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) { HandleEhsiService(g_ehsi, gauge, service); }

SINT32 OnCornerClick(PIXPOINT*, FLAGS32) { return 0; }

ELEMENT_HEADER g_ehsiImage = {ELEMENT_TYPE_STATIC_IMAGE, kEhsiBitmap, 0, 0, 276, 320, kEhsiImageFlags, 0, nullptr,
                              nullptr, {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_ehsiList[] = {&g_ehsiImage, nullptr};
MOUSERECT g_ehsiMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 276, 320}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {0, 0, 50, 50}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, OnCornerClick, nullptr},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
};
GAUGEHDR g_ehsiHeader = {GAUGE_HEADER_VERSION_FS800, "EHSI", g_ehsiList, EhsiGaugeCallback, 0, nullptr, g_ehsiMouse,
                         276.0, nullptr};

}  // namespace

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
GAUGESLINKAGE Linkage = {kModuleId, ModuleInit, ModuleDeinit, 0, 0, 0, {&g_ehsiHeader, nullptr}};
