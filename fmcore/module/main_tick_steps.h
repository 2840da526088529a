// The steps of the main tick, shared by its files.
#pragma once

#include "fmcore/module/main_tick.h"
#include "fmcore/state/fmc_module_state.h"

// The simulator variables one tick works with, read once at its start.
struct TickTokens {
  double latDeg = 0, lonDeg = 0;
  double latRaw = 0, lonRaw = 0;  // tokens 71 and 72 as the simulator holds them
  double onGround = 0;
  double second = 0, hour = 0, minute = 0, day = 0;
  double altitudeFt = 0;
  double magneticHeadingDeg = 0, magneticVariationDeg = 0;
  double tankGal[3] = {};  // in the FMC's tank order
  double fuelDensityLbPerGal = 0, weightUnit = 0;
  double engineRunning[2] = {}, fuelFlowLbPerHour[2] = {}, engineActivity[2] = {};
  double outsideAirTempC = 0;
  double altitudeM = 0, trueHeadingDeg = 0;
  double windEastMs = 0, windNorthMs = 0;
  double adfFrequencyBcd = 0, adfExtension = 0;
};

// The tick's inputs, read once at its start.
TickTokens ReadTickTokens();

void MarkCduUpdate(FmcModule& m);
bool SystemsNotReady(const FmcModule& m);
// The FMC works: its per-tick tasks and the CDU keys, in their documented order.
void PoweredTick(FmcModule& m, MainTickState& t, const TickTokens& tok);
// No power or a failed FMC: keyboard entry ends, and after 30 s the FMC resets once.
void UnpoweredTick(FmcModule& m, MainTickState& t, DWORD nowMs);
// 60 s after both engines stopped on the ground, having run, the flight's data go.
void WatchEngineShutdown(FmcModule& m, MainTickState& t, const TickTokens& tok, DWORD nowMs);
