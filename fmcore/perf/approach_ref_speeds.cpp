/*
 * Settles the runway and the gross weight first, then fills the three VREFs from one lookup, and
 * only when vref20 holds no value and a weight is known.
 */
#include "fmcore/perf/approach_ref_speeds.h"

#include "common/fmc/fmc_constants.h"
#include "common/perf/ref_speeds.h"
#include "fmcore/perf/approach_ref_entries.h"

void UpdateApproachRef(ApproachRefRecord& rec, const ApproachRefSources& from, double altitudeM) {
  const PerfRecord& p = from.perf;
  SelectApproachRefRunway(rec, from.state, from.flown, from.navDb);
  if (rec.grossWeight == 0.0f) rec.vref20 = VREF_NONE;
  if (rec.weightEntered == 0 && p.grossWeight != 0.0f) rec.grossWeight = p.grossWeight;
  if (rec.vref20 != VREF_NONE || rec.grossWeight == 0.0f) return;
  const int32_t temperature = p.oatFahrenheit ? static_cast<int32_t>((p.oat - 32) / 1.8) : p.oat;
  int32_t speeds[6] = {};
  // A weight of 250.7 is looked up as 250000 lb, the fraction being cut before the scaling.
  LookupRefSpeeds(speeds, p.takeoffFlaps, static_cast<int32_t>(rec.grossWeight) * 1000, temperature,
                  static_cast<int32_t>(altitudeM / 0.3048));
  rec.vref20 = speeds[3];
  rec.vref25 = speeds[4];
  rec.vref30 = speeds[5];
}
