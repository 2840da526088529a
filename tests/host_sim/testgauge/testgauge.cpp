// A gauge module that exists only to prove the simulator stand-in's road: it is
// loaded through Linkage/ImportTable, binds to the systems module, runs a thread
// timer, reads a token, answers a click and draws on its canvas. It reports what
// it saw through named variables, which scenarios and tests read back. Its Lamp
// gauge has bitmaps (testgauge/resources.txt): a panel, a lamp shown while the
// named variable TestLampLit is set, and an element that switches its bitmap.
#include "common/systems/bind_systems_module.h"
#include "common/systems/systems_block.h"
#include "host/gauge/gauges.h"
#include "host/gfx/canvas.h"
#include "host/win/windows.h"

#include <cstdio>

namespace {

struct TestGaugeState {
  SystemsBlock block{};
  int bound = 0;
  UINT_PTR timerId = 0;
  int ticks = 0;
  int clicks = 0;
  ID ticksVar = 0, boundVar = 0, clicksVar = 0, drawsVar = 0, tokenVar = 0, litVar = 0;
  int draws = 0;
};
TestGaugeState g;

void Tick(HWND, UINT, UINT_PTR, DWORD) {
  ++g.ticks;
  set_named_variable_value(g.ticksVar, g.ticks);
  MODULE_VAR altitude{};
  altitude.id = 74;  // altitude in feet
  lookup_var(&altitude);
  set_named_variable_value(g.tokenVar, altitude.var_value.n);
}

void ModuleInit() {
  g = TestGaugeState{};
  g.boundVar = register_named_variable("TestGaugeBound");
  g.ticksVar = register_named_variable("TestGaugeTicks");
  g.clicksVar = register_named_variable("TestGaugeClicks");
  g.drawsVar = register_named_variable("TestGaugeDraws");
  g.tokenVar = register_named_variable("TestGaugeAltitude");
  g.litVar = register_named_variable("TestLampLit");
  g.bound = BindSystemsModule(&g.block, 202, "TEST: ");
  set_named_variable_value(g.boundVar, g.bound);
  if (!g.bound) return;  // a failed binding leaves the module idle
  g.timerId = SetTimer(nullptr, 0, 100, Tick);
}

void ModuleDeinit() {
  if (g.timerId) KillTimer(nullptr, g.timerId);
  g.timerId = 0;
}

SINT32 OnClick(PIXPOINT*, FLAGS32) {
  ++g.clicks;
  set_named_variable_value(g.clicksVar, g.clicks);
  return 1;
}

void DialCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) {
  if (service != PANEL_SERVICE_PRE_DRAW) return;
  ELEMENT_HEADER* e = gauge_first_element(gauge);
  if (!e || !e->canvas) return;
  gfx::Canvas& c = *e->canvas;
  ++g.draws;
  set_named_variable_value(g.drawsVar, g.draws);
  c.Clear(gfx::MakeArgb(0, 0, 0));
  gfx::Pen green{gfx::MakeArgb(0, 255, 0), 2.0f};
  c.DrawEllipse(green, {10, 10, 80, 80});
  char text[32];
  std::snprintf(text, sizeof text, "TICKS %d", g.ticks);
  c.DrawText(text, {100, 40}, gfx::Font{"Arial", 16.0f, true}, gfx::MakeArgb(255, 255, 255));
  c.DrawText(g.bound ? "BOUND" : "UNBOUND", {100, 70}, gfx::Font{"Arial", 12.0f}, gfx::MakeArgb(0, 255, 255));
}

ELEMENT_HEADER g_dialImage = {ELEMENT_TYPE_STATIC_IMAGE, 1, 0, 0, 200, 100, 0, 0, nullptr, nullptr, {}, nullptr,
                              nullptr, nullptr};
ELEMENT_HEADER* g_dialList[] = {&g_dialImage, nullptr};
MOUSERECT g_dialMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 200, 100}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {0, 0, 50, 50}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, OnClick, nullptr},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
};
GAUGEHDR g_dial = {GAUGE_HEADER_VERSION_FS800, "Dial", g_dialList, DialCallback, 0, nullptr, g_dialMouse, 100.0,
                   nullptr};

constexpr ID kPanelBitmap = 0x10, kLampLitBitmap = 0x11, kLampDarkBitmap = 0x12;

// The lamp follows TestLampLit at every update; the panel's surface gets a white
// corner at every draw, which the picture shows over the panel's bitmap.
void LampCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) {
  ELEMENT_HEADER* panel = gauge_first_element(gauge);
  if (!panel || !panel->next_element || !panel->next_element->next_element) return;
  ELEMENT_HEADER* lamp = panel->next_element;
  ELEMENT_HEADER* selector = lamp->next_element;
  if (service == PANEL_SERVICE_POST_UPDATE) {
    const bool lit = get_named_variable_value(g.litVar) != 0;
    if (lit) lamp->image_flags &= ~IMAGE_HIDDEN;
    else lamp->image_flags |= IMAGE_HIDDEN;
    selector->resource_id = lit ? kLampLitBitmap : kLampDarkBitmap;
  } else if (service == PANEL_SERVICE_PRE_DRAW && panel->canvas) {
    panel->canvas->FillRect({0, 0, 2, 2}, gfx::Brush{gfx::MakeArgb(255, 255, 255)});
  }
}

ELEMENT_HEADER g_lampSelector = {ELEMENT_TYPE_STATIC_IMAGE, kLampDarkBitmap, 0, 16, 8, 8, 0, 0, nullptr, nullptr, {},
                                 nullptr, nullptr, nullptr};
ELEMENT_HEADER g_lampImage = {ELEMENT_TYPE_STATIC_IMAGE, kLampLitBitmap, 4, 4, 8, 8, IMAGE_HIDDEN, 0, &g_lampSelector,
                              nullptr, {}, nullptr, nullptr, nullptr};
ELEMENT_HEADER g_panelImage = {ELEMENT_TYPE_STATIC_IMAGE, kPanelBitmap, 0, 0, 16, 16, 0, 0, &g_lampImage, nullptr, {},
                               nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_lampList[] = {&g_panelImage, nullptr};
GAUGEHDR g_lamp = {GAUGE_HEADER_VERSION_FS800, "Lamp", g_lampList, LampCallback, 0, nullptr, nullptr, 16.0, nullptr};

// An element that says it is smaller than its bitmap.
ELEMENT_HEADER g_misfitImage = {ELEMENT_TYPE_STATIC_IMAGE, kPanelBitmap, 0, 0, 10, 10, 0, 0, nullptr, nullptr, {},
                                nullptr, nullptr, nullptr};
ELEMENT_HEADER* g_misfitList[] = {&g_misfitImage, nullptr};
GAUGEHDR g_misfit = {GAUGE_HEADER_VERSION_FS800, "Misfit", g_misfitList, nullptr, 0, nullptr, nullptr, 10.0, nullptr};

}  // namespace

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
GAUGESLINKAGE Linkage = {0x13, ModuleInit, ModuleDeinit, 0, 0, 0, {&g_dial, &g_lamp, &g_misfit, nullptr}};
