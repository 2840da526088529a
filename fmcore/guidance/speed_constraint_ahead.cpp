#include "fmcore/guidance/speed_constraint_ahead.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "common/geo/angle_units.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

// The autothrottle takes a few seconds to bring the thrust to idle, and the
// fix is read where the aircraft comes closest to it, inside the turn.
constexpr double kSlowDownMarginNm = 1.5;
// The longest level slow-down DecelerationDistance gives, with the margin: no
// fix farther than this asks for a slower speed now.
constexpr double kLookAheadNm = 22.0;
constexpr double kLevel = 0.0;

bool HasSpeedConstraint(const RouteLeg& leg) { return !SpeedIsPredicted(leg.constraintFlags) && leg.speed > 0.0f; }

int32_t Lower(int32_t limit, float speed) {
  const auto s = static_cast<int32_t>(speed);
  return limit == 0 ? s : std::min(limit, s);
}

// The pressure ratio at the aircraft, from the air data (1 without them).
double PressureRatioNow(const VnavTick& t) {
  const AirDataRecord* air = t.systems.airData;
  return air != nullptr && air->inversePressureRatio > 0.0 ? 1.0 / air->inversePressureRatio : 1.0;
}

}  // namespace

double LevelSlowDownOverGround(const VnavTick& t, double fromCas, double toCas) {
  const double air = DecelerationDistance(t.perf.grossWeight, t.g.altitude, fromCas, toCas, kLevel, &t.systems);
  const double tas = t.g.trueAirspeed;
  if (!(tas > 0.0) || !(t.g.groundSpeed > 0.0)) return air;
  // The wind carries the aircraft for as long as the slowing lasts, its air
  // distance over the mean of the true airspeeds it slows between: the true
  // airspeed falls with the CAS (in their ratio at this pressure), the wind
  // along the track stays.
  const double delta = PressureRatioNow(t);
  const double from = CasToTas(fromCas, delta, 1.0), to = CasToTas(toCas, delta, 1.0);
  const double meanTas = from > 0.0 && to > 0.0 ? tas * 0.5 * (1.0 + to / from) : tas;
  const double wind = t.g.groundSpeed - tas;
  return std::max(air * (1.0 + wind / meanTas), 0.0);
}

int32_t SlowForSpeedConstraintsAhead(const VnavTick& t, int32_t word, double climbLeftNm) {
  const double fromCas = SpeedWordCas(word, PressureRatioNow(t));
  int32_t limit = 0;
  if (PassedFixAheadOfAbeam(t.g) && HasSpeedConstraint(t.g.turnedFix)) limit = Lower(limit, t.g.turnedFix.speed);
  double d = t.toLeg1;
  int32_t n = 0;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS && d < climbLeftNm + kLookAheadNm;
       leg = leg->next, ++n) {
    if (leg->isHold == 0 && HasSpeedConstraint(*leg) && leg->speed < fromCas) {
      const double slowDown = LevelSlowDownOverGround(t, fromCas, leg->speed);
      // Within the climb the slowing may begin at the fix's own distance;
      // past its top, at the fix's distance from the top.
      const double toSlowDown = d < climbLeftNm ? d : d - climbLeftNm;
      if (toSlowDown < slowDown + kSlowDownMarginNm) limit = Lower(limit, leg->speed);
    }
    d += leg->distance;
  }
  return limit > 0 && limit < fromCas ? limit : word;
}
