/*
 * Fills in the reference takeoff speeds from LookupRefSpeeds once all its inputs are present, then
 * copies them into crew speeds still at 0. Zero means not set, so a nonzero reference speed keeps
 * the lookup from running again until all three are cleared.
 */
#include "fmcore/perf/takeoff_speeds.h"

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/perf/ref_speeds.h"

namespace {

bool ReadyForTakeoffSpeeds(const PerfRecord& p, const FmcStateRecord& state) {
  if (p.refV1 != 0 || p.refVr != 0 || p.refV2 != 0) return false;
  if (state.onGround == 0 || !IsRouteFlown(state.activeRouteState)) return false;
  return p.zfw != 0 && p.grossWeight != 0 && p.oat != REF_OAT_NONE && p.takeoffRunway[0] != 0 &&
         p.takeoffFlaps != 0;
}

// The takeoff temperature in degrees C: the assumed one when set, else the OAT.
int32_t TakeoffTemperature(const PerfRecord& p) {
  if (p.assumedTemp != SELECTED_TEMP_NONE) return p.assumedTemp;
  // The cast drops the fraction: 60 F works out to 15.56 and gives 15.
  if (p.oatFahrenheit != 0) return static_cast<int32_t>((p.oat - 32) / 1.8);
  return p.oat;
}

}  // namespace

void UpdateTakeoffSpeeds(PerfRecord& p, const FmcStateRecord& state, double altitudeM) {
  if (!ReadyForTakeoffSpeeds(p, state)) return;
  // The cast comes before the multiplication, so the lookup sees whole thousands: 545.7 becomes
  // 545000 lb.
  const int32_t weightLb = static_cast<int32_t>(p.grossWeight) * 1000;
  const int32_t altitudeFt = static_cast<int32_t>(altitudeM / 0.3048);
  int32_t speeds[6] = {};
  LookupRefSpeeds(speeds, p.takeoffFlaps, weightLb, TakeoffTemperature(p), altitudeFt);
  p.refV1 = speeds[0];
  p.refVr = speeds[1];
  p.refV2 = speeds[2];
  if (p.v1 == 0) p.v1 = p.refV1;
  if (p.vr == 0) p.vr = p.refVr;
  if (p.v2 == 0) p.v2 = p.refV2;
}
