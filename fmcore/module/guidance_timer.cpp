/*
 * Turns one set of simulator readings into GuidanceTickInputs and hands it to RunGuidanceCycle. It
 * keeps no state between ticks; while the module is inactive a tick returns before reading
 * anything.
 */
#include "fmcore/module/guidance_timer.h"

#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/module/sim_token_reader.h"
#include "fmcore/state/fmc_module_state.h"

void GuidanceTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  using namespace simtoken;
  FmcModule& m = Fmc();
  if (!m.moduleActive) return;
  GuidanceTickInputs in;
  const SimPositionDeg position = ReadSimPosition();
  in.latDeg = position.latDeg;
  in.lonDeg = position.lonDeg;
  in.altitudeFt = ReadSimToken(kAltitudeFt);
  // Vertical speed and Mach arrive in raw units: one is multiplied by its scale, the other divided
  // by it.
  in.verticalSpeedFpm = ReadSimToken(kVerticalSpeed) * kVerticalSpeedFpmPerRaw;
  in.mach = ReadSimToken(kMach) / kMachRawPerMach;
  in.flapHandle = ReadSimToken(kFlapHandle);
  in.gearHandle = ReadSimToken(kGearHandle);
  in.wind = WindInputs{ReadSimToken(kTrueHeading), ReadSimToken(kMagneticHeading), ReadSimToken(kMagneticVariation),
                       ReadSimToken(kWindEast),    ReadSimToken(kWindNorth),       ReadSimToken(kOnGround)};
  RunGuidanceCycle(m, in);
}
