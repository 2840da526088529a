// What the 500 ms surveillance tick keeps between ticks.
#pragma once

#include <cstdint>

#include "acsys/gpws/aural_channels.h"
#include "acsys/gpws/gpws_alerts.h"

namespace acsys {

struct SurveillanceState {
  bool firstTick = true;
  int32_t tickNumber = 0;  // ticks past the gate modulo 6, for the scan every 3 s
  // The own position for the other ticks (degrees, east positive).
  float ownLat = 0.0f;
  float ownLon = 0.0f;
  // The previous tick's values for the rates and the paused test.
  double previousRadioAltitudeFt = 0;
  int32_t previousTick = 0;
  double previousToken71 = 0, previousToken72 = 0;
  double radioAltitudeRateFpm = 0;
  GpwsState gpws{};
  AuralState aurals{};
  // TCAS: the operating mode kept between cycles starts at standby, so that the
  // first switch to an active mode resets the advisory; the self test's start.
  int32_t tcasOperatingMode = 1;
  int32_t tcasTestStart = 0;
  bool tcasTestRunning = false;
};

}  // namespace acsys
