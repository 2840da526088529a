/*
 * Works out where the aircraft will have burned enough fuel to climb one step, and sorts the
 * answer into a verdict. Speed and fuel flow come first, then a distance, then the time; a missing
 * model or an unusable number ends the work early. An early return still carries the step
 * altitude, with verdict kNoValue.
 */
#include "fmcore/cdu/pages/step_climb_point.h"

#include <cmath>

#include "common/fmc/fmc_state_enums.h"
#include "common/perf/isa_airspeeds.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/cruise_altitude_tables.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr int32_t kIcaoStepFt = 4000;
constexpr int32_t kHighestStepFt = 43000;
constexpr double kNoStepBeforeDestinationNm = 300.0;

}  // namespace

StepClimbPoint FindStepClimbPoint(const FmcModule& m, const PerfRecord& r) {
  const PerfRecord& act = m.perfAct;
  const int32_t phase = m.fmcState.vnavPhase;
  const int32_t step = act.stepSize == STEP_SIZE_ICAO ? kIcaoStepFt : act.stepSize;
  StepClimbPoint point;
  point.altitude = r.cruiseAltitude + step;
  // Without a performance model there is no fuel flow and so no step point.
  const PerformanceModel* model = m.systems != nullptr ? m.systems->performanceData : nullptr;
  if (model == nullptr) return point;
  // One field holds both kinds of speed: below 1 it is a Mach number, otherwise calibrated
  // airspeed in knots.
  const double tas = r.cruiseSpeed < 1.0f ? IsaMachToTas(r.cruiseSpeed, r.cruiseAltitude)
                                          : IsaCasToTas(r.cruiseSpeed, r.cruiseAltitude);
  const double fuelFlow = CruiseFuelFlow(tas, r.cruiseAltitude, act.grossWeight, model);
  const double speed = phase == VNAV_CRUISE ? m.windTrack.groundSpeed : tas;
  // The point is a distance over a speed: without a speed there is none.
  if (!(speed > 0.0) || !std::isfinite(speed) || !std::isfinite(fuelFlow)) return point;
  double distance = 0;
  double time = 0;
  if (phase == VNAV_CLIMB) {
    distance = StepClimbDistance(static_cast<float>((r.tocFuel + act.zfw) * 1000.0), static_cast<float>(fuelFlow),
                                 static_cast<float>(speed), r.cruiseAltitude, step);
    // tocTime already covers the flight to the top of climb, so the time is taken before
    // tocDistance is added. With 240 nm at 480 kt it is tocTime plus 0.5 hours.
    time = distance / speed + r.tocTime;
    // A distance of zero or less must stay so, or the test for kNow below would miss it.
    if (distance > 0) distance += r.tocDistance;
  } else {
    distance = StepClimbDistance(act.grossWeight * 1000.0f, static_cast<float>(fuelFlow), static_cast<float>(speed),
                                 r.cruiseAltitude, step);
    time = distance / speed + m.fmcState.utcHours;
  }
  if (!std::isfinite(distance) || !std::isfinite(time)) return point;
  // This test comes before the one for kNow, so a light aircraft near its destination gets NONE.
  // With 800 nm to go, a step 500 nm or more away is dropped, and from 41000 ft an ICAO step to
  // 45000 ft is too high.
  if (act.destinationDistance - kNoStepBeforeDestinationNm <= distance || point.altitude > kHighestStepFt) {
    point.verdict = StepVerdict::kNone;
  } else if (distance <= 0) {
    point.verdict = StepVerdict::kNow;
  } else {
    point.verdict = StepVerdict::kAt;
    point.distance = distance;
    point.time = time;
  }
  return point;
}
