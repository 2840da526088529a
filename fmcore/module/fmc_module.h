// The module's life cycle as the simulator drives it: ModuleInit at load binds to
// the systems module, loads the data, publishes the records and starts the timers;
// ModuleDeinit undoes all of it.
#pragma once

#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"
#include "host/win/windows.h"

void ModuleInit();
void ModuleDeinit();

// Steps of ModuleInit and ModuleDeinit, called only by them (and by tests).
void InitializeFmc(FmcModule& m);
void StartFmcTimers(FmcModule& m);
void ShutdownFmc(FmcModule& m);

// Paths of the procedures library and the files it is started with, relative to
// the simulator's folder.
inline constexpr const char* PROCLIB_PATH = ".\\gauges\\MRVN\\proclib.gau";
inline constexpr const char* PROCEDURES_DB_PATH = ".\\Marovan Didededivod\\navdata\\ProceduresDB.xml";
inline constexpr const char* PROCEDURES_SCHEMA_PATH = ".\\Marovan Didededivod\\navdata\\FMC.xsd";

inline constexpr UINT FMC_TICK_PERIOD_MS = 100;
inline constexpr UINT CDU_REDRAW_PERIOD_MS = 100;
inline constexpr UINT GUIDANCE_PERIOD_MS = 500;

// The two hidden gauges of this module.
extern GAUGEHDR g_fmsGaugeHeader;
extern GAUGEHDR g_xnavGaugeHeader;
