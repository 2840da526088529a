// The cruise part of the route predictions: the legs at the cruise (or step)
// altitude up to the descent target, the descent path, and the T/D.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "fmcore/guidance/cruise_altitude_tables.h"
#include "fmcore/guidance/descent_level_off.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/econ_cruise_mach.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/route_point_ahead.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/turn_cuts.h"

namespace {

constexpr double kStepSegmentNm = 400.0;
constexpr double kStepTdDistanceNm = 200.0;
constexpr double kDegPerRad = geo::kAircraftAngles.DegreesPerRadian();

// The true airspeed of a CAS or Mach at an ISA deviation: at the standard
// pressure of the altitude both grow with the square root of the temperature.
double TasOf(double v, double altitude, double isaDeviationC) {
  const double standard = v >= 1.0 ? IsaCasToTas(v, altitude) : IsaMachToTas(v, altitude);
  if (isaDeviationC == 0.0) return standard;
  const double k = StandardTemperatureK(altitude);
  return standard * std::sqrt((k + isaDeviationC) / k);
}

bool Econ(const PerfRecord& p) { return p.cruiseEcon != 0 || p.cruiseLrc != 0; }

TrackAngles LegTrack(const RouteLeg& leg) { return TrackAnglesOf(leg.course * kDegPerRad); }

// The leg's track angles are worked out once for its ground speeds (LegTrack);
// its forecast wind is the one at the level it is flown at.
double LegGroundSpeed(const RouteLeg& leg, const TrackAngles& track, double tas, int32_t level) {
  int32_t dir = 0, spd = 0;
  WindAtAltitude(&leg, level, &dir, &spd);
  return std::max(GroundSpeed(track, tas, dir, spd), kMinGroundSpeedKt);
}

// The level the cruise walk flew a leg at. An altitude constraint the cruise
// passes (an AT OR ABOVE under it) is met at the cruise level: the
// constraint's altitude in the leg is not where its wind, speed and fuel flow
// are read.
int32_t CruiseLevelAt(const RouteLeg& leg, int32_t cruise) {
  return AltitudeIsPredicted(leg.constraintFlags) ? leg.altitude : cruise;
}

RouteLeg* LastLeg(RouteRecord& route) {
  RouteLeg* leg = FirstLeg(route.legs);
  for (int32_t n = 0; leg != nullptr && leg->next != nullptr && n <= MAX_ROUTE_LEGS; ++n) leg = leg->next;
  return leg;
}

// The ground speed at the cruise level on the stretch to leg 1, from where the
// walk starts: a T/D before leg 1 lies on it, and the wind forecast for leg 1
// at that level blows there as it does on the leg itself. With no leg 1 ahead
// (the climb passed every leg) the true airspeed stands for it.
double StretchToLeg1GroundSpeed(const PredictionRun& r, double tas, double fromLat, double fromLon) {
  if (r.leg1 == nullptr || r.climbPassedEveryLeg) return std::max(tas, kMinGroundSpeedKt);
  const TrackAngles track = LegTrack(InboundLeg(*r.leg1, fromLat, fromLon));
  return LegGroundSpeed(*r.leg1, track, tas, r.level);
}

// The first leg from the walk's start reached at or past the T/C, measured
// as the climb measured its legs (along the turns): in the climb phase the
// climb's walk can end before a leg its T/C lies beyond. Null when every leg
// ahead lies before the T/C.
RouteLeg* FirstLegPastToc(const PredictionRun& r) {
  if (r.perf.tocDistance <= 0.0f || r.cur == nullptr) return r.cur;
  const TurnCuts& cuts = r.m.guidance.turnCuts;
  double along = r.covered + r.segment;
  RouteLeg* leg = r.cur;
  for (int32_t n = 0; leg != nullptr && along < r.perf.tocDistance && n <= MAX_ROUTE_LEGS; ++n) {
    along += cuts.Flown(*leg);
    leg = leg->next;
  }
  return leg;
}

// Whether a leg comes before `pastToc` from leg 1 on: a leg of the climb.
bool IsClimbLeg(const PredictionRun& r, const RouteLeg* leg, const RouteLeg* pastToc) {
  int32_t n = 0;
  for (const RouteLeg* l = r.leg1; l != nullptr && l != pastToc && n <= MAX_ROUTE_LEGS; l = l->next, ++n)
    if (l == leg) return true;
  return false;
}

void ClearLegPredictions(RouteLeg& leg) {
  SetPredictedAltitude(leg, 0);
  SetPredictedSpeed(leg, 0);
  leg.predictedTime = 0.0f;
  leg.predictedFuel = 0.0f;
}

}  // namespace

bool PredictCruise(PredictionRun& r) {
  FmcModule& m = r.m;
  PerfRecord& p = r.perf;
  GuidanceState& g = m.guidance;
  const bool econ = Econ(p);
  const double dev = PredictionIsaDeviation(m.systems);
  double v = p.cruiseSpeed;
  if (econ) v = EconCruiseMachWithinLimits(static_cast<float>(r.W()), p.costIndex, r.level, p.cruiseLrc);
  double tas = TasOf(v, r.level, dev);

  // A constraint of the climb (one the climb levels at, or passes under on
  // its way to the T/C) is no descent target: the T/D never comes before the
  // T/C for it.
  r.firstPastToc = FirstLegPastToc(r);
  RouteLeg* owed = OwedDescentTarget(g);
  if (owed != nullptr && IsClimbLeg(r, owed, r.firstPastToc)) owed = nullptr;
  // A cap the plan levels under (the climb's ceiling) is reached at the
  // plan's level: no path is built down to it.
  if (owed != nullptr && owed->altitude >= r.level) owed = nullptr;
  // Nor is one behind a discontinuity.
  if (owed != nullptr && BehindDiscontinuity(r.leg1, owed)) owed = nullptr;
  r.target = owed != nullptr ? owed : NextDescentLevelOff(r.firstPastToc, r.level);
  if (r.target == nullptr) DropDescentTarget(g, p);
  else if (r.target != owed) ChooseDescentTarget(g, p, *r.target, r.target->altitude, DescentTargetKind::kLevelOff);

  // Where the walk starts: the T/C in the climb, else the present position.
  const double walkStartTime = r.t, walkStartFuel = r.f;

  // Cruise walk.
  // Each leg is reached where its turn passes it, each stretch measured along
  // the turns.
  const TurnCuts& cuts = g.turnCuts;
  r.firstCruise = r.cur;
  const double startLat = p.tocDistance > 0.0f ? p.tocLat : r.lat;
  const double startLon = p.tocDistance > 0.0f ? p.tocLon : r.lon;
  if (r.cur != nullptr) {
    r.segment = GreatCircleDistance(startLat, startLon, r.cur->lat, r.cur->lon);
    r.segment = std::max(0.0, r.segment - cuts.InboundCutAt(r.cur));
  }
  for (int32_t n = 0; r.cur != nullptr && n <= MAX_ROUTE_LEGS; ++n) {
    RouteLeg& leg = *r.cur;
    const TrackAngles track = LegTrack(n == 0 ? InboundLeg(leg, startLat, startLon) : StretchTo(leg));
    const int32_t altitude =
        r.segment >= kStepSegmentNm
            ? NextStepAltitude(m.perfAct, m.fmcState, static_cast<float>(r.W() * 1000.0), kNoTripDistanceNm)
            : r.level;
    // The first estimate reads the leg's level before this walk writes it.
    double gs = LegGroundSpeed(leg, track, tas, CruiseLevelAt(leg, altitude));
    SetPredictedAltitude(leg, altitude);
    const double estimate = r.f - r.segment / gs * LevelFuelFlow(r, tas, altitude, r.W());
    if (econ)
      v = (v + EconCruiseMachWithinLimits(static_cast<float>(p.zfw + estimate), p.costIndex, altitude,
                                          p.cruiseLrc)) / 2;
    tas = TasOf(v, altitude, dev);
    gs = LegGroundSpeed(leg, track, tas, altitude);
    r.t += r.segment / gs;
    r.f -= r.segment / gs * LevelFuelFlow(r, tas, altitude, r.W());
    leg.predictedTime = static_cast<float>(r.t);
    leg.predictedFuel = static_cast<float>(r.f);
    if (econ) {
      v = EconCruiseMachWithinLimits(static_cast<float>(r.W()), p.costIndex, altitude, p.cruiseLrc);
      tas = TasOf(v, altitude, dev);
    }
    SetPredictedSpeed(leg, v);
    r.covered += r.segment;
    r.lastCruise = &leg;
    r.segment = cuts.Flown(leg);
    r.cur = leg.next;
    if (&leg == r.target) break;
  }
  r.cruiseTas = tas;
  r.cruiseV = static_cast<float>(v);

  // The descent path toward the target, or to the destination.
  RouteLeg* end = r.target != nullptr ? r.target : LastLeg(r.route);
  if (end == nullptr) return false;
  int32_t top = r.level;
  if (end->prev != nullptr) top = std::max(top, end->prev->altitude);
  double length = 0.0, t = 0.0, f = 0.0;
  double beyondEnd = 0.0;  // from the end leg on to the point the path ends at
  if (r.target != nullptr) {
    const int32_t bottom = g.descentTarget.altitude;
    BuildDescentPath(m.perfAct, r.W(), top, bottom, &length, &t, &f, m.systems, &p, &r.route, r.target, &cuts);
  } else {
    beyondEnd = GreatCircleDistance(end->lat, end->lon, r.route.destLat, r.route.destLon);
    BuildDescentPath(m.perfAct, r.W(), top, r.route.destElevation, &length, &t, &f, m.systems, &p, &r.route, nullptr, &cuts);
  }
  g.pathOnGuessedTurns = cuts.GuessedUpTo(EndOfDescentLeg(r.route)) ? 1 : 0;

  // Distance from each leg to the end, to place the T/D, along the turns as
  // VNAV measures it.
  double toEnd = beyondEnd;
  RouteLeg* beyond = nullptr;
  for (RouteLeg* leg = end; leg != nullptr; leg = leg->prev) {
    if (leg != end) toEnd += cuts.Flown(*leg);
    if (toEnd > length) {
      beyond = leg;
      break;
    }
    ClearLegPredictions(*leg);
  }
  double routeToEnd = r.d1 - cuts.InboundCutAt(r.leg1) + beyondEnd;
  for (RouteLeg* leg = r.leg1; leg != nullptr && leg != end; leg = leg->next) routeToEnd += cuts.Flown(*leg);
  p.todDistance = static_cast<float>(routeToEnd - length);
  r.tdLeg = beyond;
  double tdTime = 0.0, tdFuel = 0.0;
  if (beyond != nullptr && !r.climbPassedEveryLeg) {
    // `rest` runs from where the turn at `beyond` passes its fix.
    const double rest = toEnd - length;
    PointPastLegAsFlown(r.route, *beyond, std::max(rest + cuts.OutboundCutAt(beyond), 0.0), p.tdLat, p.tdLon);
    // The stretch on from that leg is flown at the cruise speed the walk
    // flies after it: a speed constraint of its own (one met in the climb)
    // does not slow the cruise.
    const int32_t level = CruiseLevelAt(*beyond, r.level);
    double legV = beyond->speed;
    if (!SpeedIsPredicted(beyond->constraintFlags))
      legV = econ ? EconCruiseMachWithinLimits(static_cast<float>(p.zfw + beyond->predictedFuel), p.costIndex,
                                               level, p.cruiseLrc)
                  : p.cruiseSpeed;
    double legTas = TasOf(legV, level, dev);
    const double gs = LegGroundSpeed(*beyond, LegTrack(*beyond), legTas, level);
    if (econ) {
      legV = (legV + EconCruiseMachWithinLimits(static_cast<float>(p.zfw + beyond->predictedFuel), p.costIndex,
                                                level, p.cruiseLrc)) / 2;
      legTas = TasOf(legV, level, dev);
    }
    tdTime = beyond->predictedTime + rest / gs;
    tdFuel = beyond->predictedFuel -
             LevelFuelFlow(r, legTas, level, p.zfw + beyond->predictedFuel) * rest / gs;
  } else {
    // The T/D comes before leg 1, or lies behind the aircraft: it is placed
    // its distance ahead along the route, and none is published once passed.
    // Its time and fuel run from where the walk started (the T/C, or the
    // present position past it) over the distance from there, never from the
    // walk's end at the target, which lies beyond the T/D.
    if (!PointAheadOnRoute(r, p.todDistance, p.tdLat, p.tdLon)) p.tdLat = p.tdLon = 0.0;
    const double t0 = p.tocDistance > 0.0f ? p.tocTime : walkStartTime;
    const double f0 = p.tocDistance > 0.0f ? p.tocFuel : walkStartFuel;
    const double fromStart = p.todDistance - (p.tocDistance > 0.0f ? p.tocDistance : 0.0f);
    const double cruiseTas = TasOf(p.cruiseSpeed, r.level, dev);
    const double gs = StretchToLeg1GroundSpeed(r, cruiseTas, startLat, startLon);
    tdTime = t0 + fromStart / gs;
    tdFuel = f0 - LevelFuelFlow(r, cruiseTas, r.level, p.zfw + f0) * fromStart / gs;
  }
  p.todTime = static_cast<float>(tdTime);
  p.tdFuel = static_cast<float>(tdFuel);
  g.stepAltitudeAtTd =
      p.stepSize != 0 && p.todDistance > kStepTdDistanceNm
          ? NextStepAltitude(m.perfAct, m.fmcState, static_cast<float>((p.tdFuel + p.zfw) * 1000.0), kNoTripDistanceNm)
          : 0;
  if (r.target != nullptr) return true;

  // No descent target: the destination from a path to its elevation; no T/D published.
  p.tdLat = p.tdLon = 0.0;
  // Without the buffer no path is built, so nothing is known of the descent and
  // the destination values are left alone (as the descent walk leaves them).
  if (m.systems == nullptr || m.systems->descentPath == nullptr) return false;
  const int32_t pathTop = g.stepAltitudeAtTd != 0 ? g.stepAltitudeAtTd : r.level;
  BuildDescentPath(m.perfAct, p.zfw + p.tdFuel, pathTop, r.route.destElevation, &length, &t, &f, m.systems, &p,
                   &r.route, nullptr, &cuts);
  g.pathOnGuessedTurns = cuts.GuessedUpTo(EndOfDescentLeg(r.route)) ? 1 : 0;
  p.destinationTime = static_cast<float>(p.todTime + t);
  p.destinationFuel = static_cast<float>(p.tdFuel + f);
  p.destinationDistance = static_cast<float>(p.todDistance + length);
  r.destinationPredicted = true;
  return false;
}
