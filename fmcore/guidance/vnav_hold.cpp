#include "fmcore/guidance/vnav_hold.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/perf/ref_speeds.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/hold_pattern.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/route_point_ahead.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/state/guidance_state.h"

namespace {

// Holding procedures: the speed is reduced within the last three minutes
// before the holding fix, so that the fix is crossed at the holding speed.
constexpr double kSlowDownBeforeFixMin = 3.0;
// Left at its fix, the aircraft is within the fix's reach of it and of the
// turn back onto the route (under a turn's diameter at the holding speed).
// A larger jump is a hold left for another route, whose path is read afresh.
constexpr double kHoldExitReachNm = 5.0;

// The first hold of the route from leg 1 and the distance to its fix along the
// route (the hold's own leg begins at its fix).
RouteLeg* HoldAhead(VnavTick& t, double& distance) {
  distance = t.toLeg1;
  int32_t n = 0;
  for (RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    if (leg->isHold != 0) return leg;
    distance += LegDistanceAsFlown(t.route, *leg);
  }
  return nullptr;
}

// How far from its fix the pattern's turns reach: its turn diameter at the
// pattern's bank, with the drift of the whole wind taken as crosswind.
double PatternReachNm(const GuidanceState& g) {
  const double radius = TurnRadiusNm(g.trueAirspeed, geo::kNavDegreeAngles.ToRadians(kHoldPatternBankDeg));
  return kHoldDiameterPerRadius * (radius + std::fabs(g.windSpeed) / 60.0);
}

// Where the hold is flown by its own constraint and the path at its fix.
double HoldLevel(const VnavTick& t, double pathAtFix) {
  const RouteLeg& hold = t.leg1;
  const double entered = t.g.holdEntryAltitude > 0.0f ? t.g.holdEntryAltitude : t.g.altitude;
  const double mcp = t.autoflight.selectedAltitude;
  const bool constrained = !AltitudeIsPredicted(hold.constraintFlags) && hold.altitude > 0;
  // The path ends at the end of descent: a hold at its fix has no path
  // altitude of its own to keep.
  if (std::strncmp(hold.name, t.perf.endOfDescentFix, sizeof hold.name) == 0) {
    if (!constrained) return entered;
    return std::min(std::max<double>(mcp, hold.altitude), entered);
  }
  double level = pathAtFix;
  if (constrained) {
    if (hold.altitudeKind == ALT_ABOVE) level = std::max<double>(level, hold.altitude);
    else if (hold.altitudeKind == ALT_BELOW) level = std::min<double>(level, hold.altitude);
    else level = hold.altitude;
  }
  return std::min(std::max(mcp, level), entered);
}

}  // namespace

int32_t CeilingWithinPatternReach(const VnavTick& t, const RouteLeg& hold) {
  const double reach = PatternReachNm(t.g);
  int32_t ceiling = 0;
  double along = hold.distance;
  int32_t n = 0;
  for (const RouteLeg* leg = hold.next; leg != nullptr && n <= MAX_ROUTE_LEGS && along <= reach;
       leg = leg->next, ++n) {
    const bool capped = !AltitudeIsPredicted(leg->constraintFlags) && leg->altitude > 0 &&
                        leg->altitudeKind != ALT_ABOVE && leg->isHold == 0 && leg->discontinuity == 0;
    if (capped && (ceiling == 0 || leg->altitude < ceiling)) ceiling = leg->altitude;
    along += leg->distance;
  }
  return ceiling;
}

int32_t MinimumFlapSpeed(const GuidanceState& g, const PerfRecord& p) {
  if (p.grossWeight == 0.0f || g.simOnGround == 1.0) return 0;
  const int32_t vref30 = LookupRefSpeeds(30, static_cast<int32_t>(p.grossWeight * 1000.0f)).vref30;
  if (g.flapHandle == 0.0) return vref30 + 60;
  if (g.flapHandle <= 1648.0) return vref30 + 40;
  if (g.flapHandle <= 3958.0) return vref30 + 20;
  return 0;
}

double HoldAltitude(const VnavTick& t, double pathAtFix) {
  const double level = HoldLevel(t, pathAtFix);
  const int32_t ceiling = CeilingWithinPatternReach(t, t.leg1);
  if (ceiling == 0) return level;
  return std::min(std::max<double>(t.autoflight.selectedAltitude, ceiling), level);
}

double AlongPathAroundHold(VnavTick& t, double length, double toGo) {
  GuidanceState& g = t.g;
  AlongPathMemory& m = g.alongPath;
  const double pos = length - toGo;
  if (t.leg1.isHold != 0) {
    const double routeToGo = toGo - t.toLeg1;
    if (g.leg1WasHold == 0) {
      const bool read = g.alongPathRead != kAlongPathReset;
      g.holdFixToGo = static_cast<float>(read ? length - g.alongPathRead - t.toLeg1 : routeToGo);
      g.holdFixRouteToGo = routeToGo;
      if (g.activationToPredict == 0) m.holdFixToMeasure = 0;
    } else if (m.holdFixToMeasure != 0 && g.activationToPredict == 0) {
      // A route changed under the hold moves the end of descent along the
      // route from its fix, and the fix as far along the path: measured once
      // the path and its end stand on the route as it now stands (the
      // predictions run owed to the change has built them).
      g.holdFixToGo = static_cast<float>(g.holdFixToGo + (routeToGo - g.holdFixRouteToGo));
      g.holdFixRouteToGo = routeToGo;
      m.holdFixToMeasure = 0;
    }
    g.carriedPathOffset = 0.0f;
    return pos;
  }
  if (g.leg1WasHold != 0) {
    const double jump = HoldFixAlongPath(g, length) - pos;
    g.carriedPathOffset = std::fabs(jump) <= kHoldExitReachNm ? static_cast<float>(jump) : 0.0f;
  }
  return pos + g.carriedPathOffset;
}

double HoldFixAlongPath(const GuidanceState& g, double length) { return length - g.holdFixToGo; }

int32_t HoldingSpeedLimit(VnavTick& t) {
  const GuidanceState& g = t.g;
  const PerfRecord& p = t.perf;
  double distance = 0.0;
  RouteLeg* hold = HoldAhead(t, distance);
  if (hold == nullptr) return 0;
  if (hold != &t.leg1 && distance > g.groundSpeed * kSlowDownBeforeFixMin / 60.0) return 0;
  if (hold->holdBestSpeed == 0 && p.grossWeight > 0.0f)
    hold->holdBestSpeed = RoundToNearest(HoldingSpeed(g.altitude, p.grossWeight));
  if (hold->holdBestSpeed <= 0) return 0;
  return std::max(hold->holdBestSpeed, MinimumFlapSpeed(g, p));
}

int32_t LimitToHoldingSpeed(const VnavTick& t, int32_t target, int32_t limit) {
  if (limit <= 0 || t.autoflight.mcpSpeedOverride != 0) return target;
  const AirDataRecord* air = t.systems.airData;
  const double delta =
      air != nullptr && air->inversePressureRatio > 0.0 ? 1.0 / air->inversePressureRatio : PressureRatio(t.g.altitude);
  return SpeedWordCas(target, delta) > limit ? limit : target;
}
