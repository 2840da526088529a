// The state the module's ticks and the FMC position keep from one tick to the
// next: part of the module state, reset with it.
#pragma once

#include <cstdint>

#include "fmcore/state/cdu_page_ids.h"

// The main tick's watches and timers. Times are tick counts in ms.
struct MainTickState {
  int32_t altitudeWatchCount = 0;
  double lastSelectedAltitudeFt = 0.0;  // 0 = none
  int32_t previousPageId = PAGE_RTE_VIA_TO;
  uint32_t unpoweredSinceMs = 0;  // 0 = not timing
  int32_t resetDone = 0;
  int32_t lastEfisMode = 0;
  int32_t enterIrsPositionPosted = 0;
  uint32_t engineStopSinceMs = 0;  // 0 = not timing

  bool operator==(const MainTickState&) const = default;
};

// The aircraft position as the page tick last read it, for the guidance.
struct AircraftPosition {
  double latDeg = 0.0, lonDeg = 0.0;  // from the simulator
  double altitudeM = 0.0, trueHeadingDeg = 0.0;  // as the main tick last read them

  bool operator==(const AircraftPosition&) const = default;
};

// The FMC position's radio updating and its messages.
struct FmcPositionState {
  uint32_t radioLossSinceMs = 0;  // tick count when radio updating was lost; 1: IRS NAV ONLY shown
  int32_t radioUpdating = 0;
  int32_t verifyPositionPosted = 0;

  bool operator==(const FmcPositionState&) const = default;
};

// The weights task's memory of engine starts, shutdowns and the tank total.
struct WeightsTaskState {
  int32_t engineRunningSeen[2] = {0, 0};
  int32_t seenTaken = 0;
  int32_t shutdownCount = 0;
  double lastTankFuel = 0;
  int32_t firstFuelCheck = 1;

  bool operator==(const WeightsTaskState&) const = default;
};
