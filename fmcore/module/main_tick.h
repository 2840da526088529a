// The FMC's 100 ms main tick: reads the simulator, serves the systems module's
// save and load requests, runs the FMC's per-tick work and the CDU keys while
// the CDU has power, resets the FMC after a long power loss and clears it after
// the engines stopped on the ground.
#pragma once

#include <cstdint>

#include "host/win/windows.h"

struct MainTickState {
  int32_t altitudeWatchCount = 0;
  double lastSelectedAltitude = 0.0;  // 0 = none
  int32_t previousPageId = 16;
  DWORD unpoweredSince = 0;  // 0 = not timing
  int32_t resetDone = 0;
  int32_t lastEfisMode = 0;
  int32_t enterIrsPositionPosted = 0;
  DWORD engineStopSince = 0;  // 0 = not timing
};

// The main tick's thread timer procedure.
void FmcTimerTick(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

MainTickState& MainTick();
void ResetMainTick();

inline constexpr DWORD POWER_LOSS_RESET_MS = 30000;
inline constexpr DWORD ENGINE_STOP_CLEAR_MS = 60000;
inline constexpr UINT KEYBOARD_ENTRY_PANEL_WINDOW = 51;

// Simulator position from its raw token values; longitude folded into -180..180.
double SimLatitude(double token71);
double SimLongitude(double token72);
