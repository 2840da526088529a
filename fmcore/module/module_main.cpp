// fmcore as the simulator loads it: the module's exports.
#include "fmcore/module/cdu_gauge.h"
#include "fmcore/module/fmc_module.h"
#include "fmcore/module/keypad_gauge.h"
#include "host/gauge/gauges.h"

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
GAUGESLINKAGE Linkage = {0x13, ModuleInit, ModuleDeinit, 0, 0, 0,
                         {&g_fmsGaugeHeader, &g_xnavGaugeHeader, &g_cduGaugeHeader,
                          &g_keyboardGaugeHeader, nullptr}};
