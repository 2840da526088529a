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
#include "fmcore/guidance/offset_flown_leg1.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/route_point_ahead.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_constraint_turn.h"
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
// The autopilot rounds the climb into the level at its top: the level, and the
// slow-down flown there, begin this much later than the climb at its full rate
// reaches it. The figure is read off the stand-in autopilot's level-offs (the
// flown T/C about 0.8 nm past the reckoned one at 300 kt), not a published one;
// the crew's rule of starting the level-off at a tenth of the vertical speed
// gives 6 s.
constexpr double kLevelOffSeconds = 10.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr int kSpeedSearchSteps = 20;
constexpr double kSpeedSearchKt = 0.1;

bool HasSpeedConstraint(const RouteLeg& leg) { return !SpeedIsPredicted(leg.constraintFlags) && leg.speed > 0.0f; }

int32_t Lower(int32_t limit, float speed) {
  const auto s = static_cast<int32_t>(speed);
  return limit == 0 ? s : std::min(limit, s);
}

// How far before the fix the slowing is to be over.
double TurnLead(const VnavTick& t, const RouteLeg& leg, double altitudeFt, SlowDownEnds ends) {
  return ends == SlowDownEnds::kWhereTheTurnBegins ? TurnBeginsBeforeFixNm(t, leg, leg.speed, altitudeFt) : 0.0;
}

// The pressure ratio at the aircraft, from the air data (1 without them).
double PressureRatioNow(const VnavTick& t) {
  const AirDataRecord* air = t.systems.airData;
  return air != nullptr && air->inversePressureRatio > 0.0 ? 1.0 / air->inversePressureRatio : 1.0;
}

}  // namespace

double SpeedSlowingWithin(const VnavTick& t, double toCas, double fromCas, double distanceNm, double altitudeFt) {
  if (!(fromCas > toCas)) return fromCas;
  if (LevelSlowDownOverGround(t, fromCas, toCas, altitudeFt) <= distanceNm) return fromCas;
  // The slow-down grows with the speed slowed from: halve the bracket down to
  // a tenth of a knot.
  double low = toCas, high = fromCas;
  for (int i = 0; i < kSpeedSearchSteps && high - low > kSpeedSearchKt; ++i) {
    const double mid = 0.5 * (low + high);
    if (LevelSlowDownOverGround(t, mid, toCas, altitudeFt) <= distanceNm) low = mid;
    else high = mid;
  }
  return low;
}

double LevelSlowDownOverGround(const VnavTick& t, double fromCas, double toCas) {
  return LevelSlowDownOverGround(t, fromCas, toCas, t.g.altitude);
}

double LevelSlowDownOverGround(const VnavTick& t, double fromCas, double toCas, double altitudeFt) {
  // The deceleration at a CAS is the same on a warm day as on a standard one
  // (the dynamic pressure is), but the true airspeeds it slows between are
  // higher, their squares in the ratio of the temperatures: so is the distance.
  const double standardK = StandardTemperatureK(altitudeFt);
  const double warmth = std::max(standardK + PredictionIsaDeviation(&t.systems), 1.0) / standardK;
  const double air =
      DecelerationDistance(t.perf.grossWeight, altitudeFt, fromCas, toCas, kLevel, &t.systems) * warmth;
  const double tas = t.g.trueAirspeed;
  if (!(tas > 0.0) || !(t.g.groundSpeed > 0.0)) return air;
  // The wind carries the aircraft for as long as the slowing lasts, its air
  // distance over the mean of the true airspeeds it slows between: the true
  // airspeed falls with the CAS (in their ratio at this pressure), the wind
  // along the track stays.
  const double delta = altitudeFt == t.g.altitude ? PressureRatioNow(t) : PressureRatio(altitudeFt);
  const double from = CasToTas(fromCas, delta, 1.0), to = CasToTas(toCas, delta, 1.0);
  const double meanTas = from > 0.0 && to > 0.0 ? tas * 0.5 * (1.0 + to / from) : tas;
  const double wind = t.g.groundSpeed - tas;
  return std::max(air * (1.0 + wind / meanTas), 0.0);
}

int32_t SlowForSpeedConstraintsAhead(const VnavTick& t, int32_t word, double climbLeftNm, SlowDownFrom from,
                                     SlowDownEnds ends) {
  const double fromCas = SpeedWordCas(word, PressureRatioNow(t));
  // Faster than the target, the slowing starts from the speed flown. As the
  // aircraft slows back to the target its start comes nearer no faster than
  // the aircraft does (the slow-down flown is no quicker than reckoned); once
  // at the target the start is the target's again, which does not move.
  const AirDataRecord* air = t.systems.airData;
  const double flownCas = air != nullptr ? air->calibratedAirspeed : 0.0;
  const double levelFromCas =
      from == SlowDownFrom::kFasterOfTargetAndFlown ? std::max(fromCas, flownCas) : fromCas;
  // A fix past the top of climb is slowed for level at the cruise level, from
  // where the autopilot has rounded the climb into it.
  const double groundSpeed = t.g.groundSpeed;
  const double levelOffNm = groundSpeed > 0.0 ? groundSpeed * kLevelOffSeconds / kSecondsPerHour : 0.0;
  const double cruiseLevel = std::max(static_cast<double>(t.perf.cruiseAltitude), static_cast<double>(t.g.altitude));
  int32_t limit = 0;
  if (PassedFixAheadOfAbeam(t.g) && HasSpeedConstraint(t.g.turnedFix)) limit = Lower(limit, t.g.turnedFix.speed);
  // On an offset, or one ended short of leg 1's fix, the fix comes abeam
  // across the route's line through it wherever the aircraft crosses it:
  // at the offset point once on the offset, sooner while joining it or
  // turning back from it.
  const bool offLine = t.route.offset != 0 || OffsetEndedBeforeLeg1(t.g, t.route, t.leg1);
  double d = offLine ? ToLeg1AbeamOfRoute(t.route, t.leg1, t.g.lat, t.g.lon) : t.toLeg1;
  int32_t n = 0;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS && d < climbLeftNm + kLookAheadNm;
       leg = leg->next, ++n) {
    if (leg->isHold == 0 && HasSpeedConstraint(*leg) && leg->speed < fromCas) {
      // The fix's speed is flown from where the turn at it begins: the turn
      // begun faster swings wider than the fix's speed allows.
      if (d < climbLeftNm || !(climbLeftNm > 0.0)) {
        // Within the climb, or level: the slowing begins at the fix's own
        // distance.
        const double turn = TurnLead(t, *leg, t.g.altitude, ends);
        if (d - turn < LevelSlowDownOverGround(t, levelFromCas, leg->speed) + kSlowDownMarginNm)
          limit = Lower(limit, leg->speed);
      } else {
        // Past the top of climb: the climb arrives there no faster than it can
        // slow from, level, over the fix's distance from where the level begins.
        const double turn = TurnLead(t, *leg, cruiseLevel, ends);
        const double level = d - turn - climbLeftNm - levelOffNm - kSlowDownMarginNm;
        const double allowed = SpeedSlowingWithin(t, leg->speed, fromCas, level, cruiseLevel);
        if (allowed < fromCas) limit = Lower(limit, static_cast<float>(allowed));
      }
    }
    // On an offset the stretches flown are the offset's, not the route's.
    d += LegDistanceAsFlown(t.route, *leg);
  }
  return limit > 0 && limit < fromCas ? limit : word;
}
