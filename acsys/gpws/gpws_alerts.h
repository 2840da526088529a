// The ground proximity warnings: modes 1 to 5 with bank angle, minimums and the
// radio altitude callouts, each setting or clearing its aural channel's request.
#pragma once

#include <cstdint>

#include "acsys/gpws/aural_channels.h"

struct SystemsRecord;

namespace acsys {

// The values of one 500 ms tick.
struct GpwsInputs {
  double radioAltitudeFt = 0;
  double verticalSpeedFpm = 0;
  double radioAltitudeRateFpm = 0;
  double calibratedAirspeedKt = 0;
  double bankDeg = 0;  // absolute
  double glideslopeDeviation = 0;
  double flap = 0;  // token 329
  double gear = 0;  // token 333
  bool flapOverride = false;
  bool gearOverride = false;
  int32_t decisionHeightFt = -1;
  bool glideslopeInhibit = false;
  bool calloutsEnabled = false;
};

// What the GPWS keeps between ticks besides the channels' armed flags.
struct GpwsState {
  bool bankArmed[3] = {};  // 35, 40, 45 degrees
  double dontSinkReferenceFt = 0;
};

// While silenced (paused, unpowered, on the ground or in slew): channels 1-37
// are cancelled and the published flags cleared. On the ground the alerts that
// arm in the air are disarmed there too.
void SilenceGpws(AuralState* aurals, bool onGround, SystemsRecord* systems);

// One tick of the alerts and the callouts.
void RunGpws(const GpwsInputs& in, GpwsState* state, AuralState* aurals, SystemsRecord* systems);

}  // namespace acsys
