// The steps of the main tick, shared by its files.
#pragma once

#include "fmcore/module/main_tick.h"
#include "fmcore/state/fmc_module_state.h"

// The simulator variables one tick works with, read once at its start.
struct TickTokens {
  double lat = 0, lon = 0;
  double onGround = 0;
  double second = 0, hour = 0, minute = 0, day = 0;
  double altitude = 0;
  double magneticHeading = 0, magneticVariation = 0;
  double tank[3] = {};
  double fuelDensity = 0, weightUnit = 0;
  double engineRunning[2] = {}, fuelFlow[2] = {}, engineActivity[2] = {};
};

void MarkCduUpdate(FmcModule& m);
bool SystemsNotReady(const FmcModule& m);
// The FMC works: its per-tick tasks and the CDU keys, in their documented order.
void PoweredTick(FmcModule& m, MainTickState& t, const TickTokens& tok);
// No power or a failed FMC: keyboard entry ends, and after 30 s the FMC resets once.
void UnpoweredTick(FmcModule& m, MainTickState& t, DWORD now);
// 60 s after both engines stopped on the ground, having run, the flight's data go.
void WatchEngineShutdown(FmcModule& m, MainTickState& t, const TickTokens& tok, DWORD now);
