/*
 * Predicts arrival time and fuel at the alternate airports and keeps their list filled and sorted.
 * RefreshAlternates decides when to compute; ComputeAltnPredictions then sets the shared entries,
 * fills the automatic alternates, predicts and sorts by arrival time. That order matters, because
 * PredictOne reads the altitude, speed and start leg set just before, and the sort needs the new
 * times. All results live in the module's alternates block, which ComputeAltnPredictions leaves
 * untouched while a diversion mode is set.
 */
#include "fmcore/guidance/alternate_predictions.h"

#include <cmath>
#include <cstring>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/econ_cruise_mach.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/perf/alternates/altn_fill.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr uint32_t kRefreshPeriodMs = 10000;
constexpr double kFmcPositionNone = 200.0;

// Starts out as "no prediction", so the early returns of PredictOne need set nothing.
struct Prediction {
  double eta = ALTN_ETA_NONE;
  double fuel = 0.0;
};

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The leg named like the VIA waypoint, walking from leg 1; r gets the distance
// flown to it along the route. Null when the route no longer holds it.
const RouteLeg* ViaLeg(const FmcModule& m, const RouteRecord& route, const char* name, double* r) {
  const RouteLeg* first = FirstLeg(route.legs);
  if (first == nullptr || name[0] == 0) return nullptr;
  float d = 0.0f, course = 0.0f;
  DistanceAndCourse(m.fmcState.fmcLat, m.fmcState.fmcLon, first->lat, first->lon, d, course);
  double along = d;
  for (const RouteLeg* leg = first; leg != nullptr; leg = leg->next) {
    if (std::strncmp(leg->name, name, sizeof leg->name) == 0) {
      *r = along;
      return leg;
    }
    // A leg's distance is counted as the stretch to the next leg: with 10 to leg 1 and a distance
    // of 25 in leg 1, leg 2 lies at 35.
    along += leg->distance;
  }
  return nullptr;
}

// One alternate's arrival; eta stays -1 when it cannot be predicted.
Prediction PredictOne(const FmcModule& m, const RouteRecord& route, const AltnRecord& a,
                      const AirportRunwayRecord& airport) {
  Prediction p;
  const SystemsRecord* systems = m.systems;
  const AirDataRecord* air = systems != nullptr ? systems->airData : nullptr;
  const PerformanceModel* model = systems != nullptr ? systems->performanceData : nullptr;
  if (air == nullptr || model == nullptr || a.altitude == ALTN_ALTITUDE_NONE) return p;
  if (m.fmcState.fmcLat == kFmcPositionNone) return p;  // no position to start from
  const double cruise = a.altitude;
  const double zfw = m.perfAct.zfw;
  double time = m.fmcState.utcHours;
  double fuel = m.perfAct.fuel;
  double r = 0.0, s = 0.0;
  float distance = 0.0f, course = 0.0f;
  const RouteLeg* via = a.routeChoice == ALTN_VIA ? ViaLeg(m, route, a.startLeg.name, &r) : nullptr;
  if (via != nullptr) {
    DistanceAndCourse(via->lat, via->lon, airport.lat, airport.lon, distance, course);
    // s is the whole way to the airport and r the part before the VIA waypoint. Time and fuel
    // predicted at the waypoint already cover r, so it is taken off the cruise below: r = 100 and
    // 60 beyond it give s = 160 and s - r = 60.
    s = r + distance;
    if (via->predictedTime > 0.0f && via->predictedFuel > 0.0f) {
      time = via->predictedTime;
      fuel = via->predictedFuel;
    } else {
      r = 0.0;  // the route part has no predictions yet: all of it flown from here
    }
  } else {
    // Direct, offset, or a VIA waypoint the route no longer holds: from here.
    r = 0.0;
    DistanceAndCourse(m.fmcState.fmcLat, m.fmcState.fmcLon, airport.lat, airport.lon, distance, course);
    s = distance;
  }
  // A climb counts only from more than 100 below the cruise altitude. Its distance comes off s, so
  // the cruise part does not cover it again.
  if (air->altitude < cruise - 100.0) {
    double cd = 0.0, ct = 0.0, cf = 0.0;
    IntegrateClimb(m.perfAct, air->grossWeight, air->altitude, cruise, &cd, &ct, &cf, systems, nullptr, nullptr);
    if (!Finite({cd, ct, cf})) return p;
    time += ct;
    fuel -= cf;
    s -= cd;
  }
  // A speed below 1 is a Mach number, otherwise a calibrated airspeed: 0.78 against 250.
  const double tas = a.speed < 1.0f ? IsaMachToTas(a.speed, cruise) : IsaCasToTas(a.speed, cruise);
  const double courseDeg = geo::kAircraftAngles.ToDegrees(course);
  double g = tas;
  if (a.windSpeed > 0) {
    // A head wind at or above the true airspeed never arrives; GroundSpeed gives
    // the speed of being blown back, not a negative one.
    const double headWind = a.windSpeed * std::cos(geo::kAircraftAngles.ToRadians(a.windDirection - courseDeg));
    if (headWind >= tas) return p;
    g = GroundSpeed(courseDeg, tas, a.windDirection, a.windSpeed);
  }
  if (!Finite({g, s, time, fuel}) || g <= 0.0) return p;
  const double weight = zfw + fuel;
  // A first guess of the descent distance, 3 per 1000 of altitude: 35000 gives 105. It only serves
  // to estimate the cruise fuel, and so the weight at which the descent starts.
  const double d = static_cast<int32_t>(cruise * 3.0 / 1000.0);
  const double w = s - r - d;
  const double cruiseFuel = w < 0.0 ? 0.0 : CruiseFuelFlow(g, cruise, weight, model) * w / g;
  double dd = 0.0, dt = 0.0, df = 0.0;
  IntegrateDescent(m.perfAct, weight - cruiseFuel, cruise, airport.elevation, &dd, &dt, &df, systems, &m.perfAct,
                   nullptr);
  if (!Finite({cruiseFuel, dd, dt, df})) return p;
  double eta = 0.0, arrival = 0.0;
  // The descent alone is longer than the way left, so there is no cruise part and the descent is
  // integrated over s only.
  if (dd > s) {
    double end = 0.0, t2 = 0.0, f2 = 0.0;
    IntegrateDescentDistance(m.perfAct, weight - cruiseFuel, cruise, s, &end, &t2, &f2, systems, nullptr);
    eta = time + t2;
    arrival = fuel - f2;
  } else {
    time += dt;
    fuel -= df;
    // The integrated descent distance replaces the first guess here: s = 160, r = 0, dd = 100 and
    // g = 400 give 60 / 400 = 0.15 hours.
    const double cruiseTime = (s - r - dd) / g;
    eta = time + cruiseTime;
    arrival = fuel - CruiseFuelFlow(g, cruise, weight, model) * cruiseTime;
  }
  if (!Finite({eta, arrival})) return p;
  p.eta = eta;
  // Running out of fuel still yields an arrival time; only the fuel is replaced by the marker.
  p.fuel = arrival <= 0.0 ? ALTN_FUEL_EXHAUSTED : arrival;
  return p;
}

// The first record's flags speak for the whole list. Entries made by the crew are kept; the others
// follow leg 1 of the route and the VNAV targets on each computation.
void SetCommonEntries(FmcModule& m, const RouteRecord& route) {
  AltnBlock& b = m.alternates;
  const uint32_t common = b.altn[0].enteredFlags & ALTN_ENTERED_COMMON;
  const SystemsRecord* systems = m.systems;
  if (!(common & ALTN_ENTERED_VIA)) {
    RouteLeg leg{};
    if (const RouteLeg* first = FirstLeg(route.legs)) leg = *first;
    // The copy is not part of the route's list, so its links must not lead into it.
    leg.next = leg.prev = nullptr;
    for (AltnRecord& r : b.altn) r.startLeg = leg;
  }
  if (!(common & ALTN_ENTERED_ALTITUDE) && systems != nullptr)
    for (AltnRecord& r : b.altn) r.altitude = static_cast<float>(systems->vnavTargetAltitude);
  if (common & ALTN_ENTERED_SPEED) {
    const int32_t mode = b.altn[0].speedMode;
    const AirDataRecord* air = systems != nullptr ? systems->airData : nullptr;
    // The computed Mach depends on the altitude, which is why the altitude is set first. An
    // entered speed is left alone, and a result that is not finite keeps the old speeds.
    if (mode != ALTN_SPEED_ENTERED && air != nullptr) {
      const float mach = EconCruiseMachWithinLimits(static_cast<float>(air->grossWeight), m.perfAct.costIndex,
                                                    static_cast<int32_t>(b.altn[0].altitude), mode == ALTN_SPEED_LRC);
      if (std::isfinite(mach))
        for (AltnRecord& r : b.altn) r.speed = mach;
    }
  } else if (systems != nullptr) {
    const int32_t target = systems->vnavTargetSpeed;
    // Large target words hold Mach in thousandths, so a Mach word of 780 gives 0.78; smaller ones
    // are airspeeds as they stand.
    const float speed = target >= kMachSpeedWordFrom ? target / 1000.0f : static_cast<float>(target);
    for (AltnRecord& r : b.altn) r.speed = speed;
  }
}

}  // namespace

void PredictAlternates(FmcModule& m, const RouteRecord& route) {
  for (AltnRecord& a : m.alternates.altn) {
    const AirportRunwayRecord* airport = a.icao[0] != 0 ? FindAirport(m.navDb, a.icao) : nullptr;
    // An empty slot or an airport the database does not hold keeps its earlier values.
    if (airport == nullptr) continue;
    const Prediction p = PredictOne(m, route, a, *airport);
    a.eta = static_cast<float>(p.eta);
    // A failed prediction clears the time but leaves the last fuel figure.
    if (p.eta != ALTN_ETA_NONE) a.fuel = static_cast<float>(p.fuel);
  }
}

int32_t ComputeAltnPredictions(FmcModule& m, const RouteRecord& route) {
  AltnBlock& b = m.alternates;
  if (b.altnMode == ALTN_DIVERT_MOD || b.altnMode == ALTN_DIVERT_ACT) return b.altnMode;
  SetCommonEntries(m, route);
  if (m.systems != nullptr) FillAutomaticAlternates(b, m.systems->nearestAirports);
  PredictAlternates(m, route);
  SortAlternatesByEta(b);
  if (b.altnMode < ALTN_SELECTED || b.altnMode > ALTN_DIVERT_ACT) {
    b.altnMode = ALTN_AUTO;
    b.selectedAltn = 0;
  }
  return b.altnMode;
}

// Returns 1 only for a first or requested computation; the periodic one and the one after a
// changed entry return 0.
int32_t RefreshAlternates(FmcModule& m, uint32_t nowMs, int32_t pageShown) {
  AltnBlock& b = m.alternates;
  const bool onList = pageShown == PAGE_ALTN;
  const bool onDetail = pageShown == PAGE_ALTN_DETAIL;
  // Leaving both alternate pages ends an active diversion and asks for a new list, which the next
  // test serves in the same call.
  if (!onList && !onDetail && b.altnMode == ALTN_DIVERT_ACT) {
    b.recomputeAltn = 1;
    b.altnMode = ALTN_AUTO;
  }
  const RouteRecord& route = NumberedRoute(m.routes, RouteOfState(m.fmcState.activeRouteState) == 1 ? 1 : 2);
  // On the detail page a request waits with its flag still set.
  if ((!b.refreshed || b.recomputeAltn) && !onDetail) {
    ComputeAltnPredictions(m, route);
    // Until a first alternate is found, the next tick tries again.
    b.refreshed = b.altn[0].icao[0] != 0;
    b.recomputeAltn = 0;
    b.lastRefreshMs = nowMs;
    return 1;
  }
  // Unsigned arithmetic keeps the 10 second period right when the millisecond clock wraps.
  if (nowMs - b.lastRefreshMs > kRefreshPeriodMs || b.altnEntryChanged) {
    b.altnEntryChanged = 0;
    ComputeAltnPredictions(m, route);
    b.lastRefreshMs = nowMs;
  }
  return 0;
}
