// Cost of the lateral guidance on 200-leg routes: one guidance tick while
// tracking a leg, one that sequences a leg (the route kept at 200 legs between
// iterations, outside the timing), one flying a hold, and the main tick's recomputation of the
// flight-dependent procedure legs on two routes: procedure legs at both ends of
// an airway route, and procedure legs throughout (an altitude leg every fifth
// leg, each integrating its climb). Each reports its share of the 100 ms tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench_support.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/conditional_legs.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/record_defaults.h"

namespace {

constexpr int kRouteLegs = 200;
constexpr double kLegNm = 10.0;
constexpr double kStartLat = 47.0, kStartLon = -122.0;

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  float d = 0.0f, c = 0.0f;
  DistanceAndCourse(lat1, lon1, lat2, lon2, d, c);
  return geo::kFullPiAngles.ToDegrees(c);
}

// The module with the records the guidance reads, LNAV engaged at 5000 ft and
// 250 kt true, and RTE 1 active: a zigzag of 10 nm legs west from 47N 122W
// whose course turns 60 degrees left and right at every fix.
struct LateralSetup {
  FmcModule m;
  SystemsRecord systems{};
  AutoflightRecord autoflight{};
  AirDataRecord airData{};
  DescentPathBuffer path{};
  FmcPointerTable pointers{};
  double lastLat = kStartLat, lastLon = kStartLon;
  int legsMade = 0;

  explicit LateralSetup(int legs = kRouteLegs) {
    systems.performanceData = &SampleModel();
    systems.airData = &airData;
    systems.descentPath = &path;
    m.systems = &systems;
    m.autoflight = &autoflight;
    m.fmcPointers = &pointers;
    m.fmcState.holdPath = &m.holdPath;
    SetPerfDefaults(m.perfAct);
    SetPerfDefaults(m.perfMod);
    m.perfAct.grossWeight = 320.0f;
    airData.trueAirspeed = 250.0;
    airData.calibratedAirspeed = 230.0;
    autoflight.rollMode = 3;
    autoflight.radioAltitude = 5000.0;
    m.fmcState.activeRouteState = RTE1_ACTIVE;
    m.fmcState.fmcLat = m.fmcState.fmcLon = 200.0;
    RouteRecord& route = Route();
    for (int i = 0; i < legs; ++i) AppendZigzagLeg();
    route.fromLat = kStartLat;
    route.fromLon = kStartLon;
    route.legsChanged = 0;
    FindLeg(route.legs, 1)->activeFlag = 1;
  }
  ~LateralSetup() { ClearRoute(Route()); }

  RouteRecord& Route() { return m.Route(ROUTE_RTE1); }

  void AppendZigzagLeg() {
    RouteRecord& route = Route();
    const double course = legsMade % 2 == 0 ? 240.0 : 300.0;
    ProjectGreatCircle(lastLat, lastLon, kLegNm, course, lastLat, lastLon);
    ++legsMade;
    const std::string name = "Z" + std::to_string(legsMade % 100000);
    NewLeg(route, lastLat, lastLon, LEG_WAYPOINT, name.c_str(), route.legCount + 1);
    int32_t dirty = 0;
    RecomputeLegGeometry(route, dirty);
  }

  // The aircraft `nmToGo` before leg 1 on the line from the FROM point, on
  // that line's course.
  GuidanceTickInputs BeforeLeg1(double nmToGo) {
    const RouteRecord& route = Route();
    const RouteLeg& leg1 = *FindLeg(route.legs, 1);
    const double course = CourseDeg(leg1.lat, leg1.lon, route.fromLat, route.fromLon);
    GuidanceTickInputs in;
    ProjectGreatCircle(leg1.lat, leg1.lon, nmToGo, course, in.latDeg, in.lonDeg);
    in.altitudeFt = 5000.0;
    const double heading = std::fmod(course + 180.0, 360.0);
    in.wind.trueHeadingDeg = heading;
    in.wind.magneticHeadingDeg = heading;
    return in;
  }
};

void BM_GuidanceTickTracking(benchmark::State& state) {
  LateralSetup s;
  const GuidanceTickInputs in = s.BeforeLeg1(3.0);
  RunGuidanceCycle(s.m, in);
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    RunGuidanceCycle(s.m, in);
    benchmark::DoNotOptimize(s.systems.lnavCourse);
  }
  share.Stop();
  state.counters["legs"] = s.Route().legCount;
}
BENCHMARK(BM_GuidanceTickTracking)->Unit(benchmark::kMicrosecond);

// Each iteration passes leg 1 at the turn onto the next leg; a leg appended
// at the end (not timed) keeps the route at 200 legs.
void BM_GuidanceTickSequencing(benchmark::State& state) {
  LateralSetup s;
  TickShare share(state);
  int64_t sequenced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const GuidanceTickInputs in = s.BeforeLeg1(0.2);
    const RouteLeg* before = FindLeg(s.Route().legs, 1);
    const double beforeLat = before->lat, beforeLon = before->lon;
    state.ResumeTiming();
    share.Start();
    RunGuidanceCycle(s.m, in);
    share.Stop();
    state.PauseTiming();
    const RouteLeg* after = FindLeg(s.Route().legs, 1);
    if (after->lat != beforeLat || after->lon != beforeLon) ++sequenced;
    while (s.Route().legCount < kRouteLegs) s.AppendZigzagLeg();
    state.ResumeTiming();
  }
  // 1 when every timed tick passed a leg.
  state.counters["sequenced"] = static_cast<double>(sequenced) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GuidanceTickSequencing)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A hold at leg 1's fix (inbound on the course into it, right turns, one-minute
// legs) entered as leg 1 is passed; each tick then flies the racetrack from a
// point 1 nm out along the inbound course.
void BM_GuidanceTickHold(benchmark::State& state) {
  LateralSetup s(kRouteLegs - 1);  // the hold makes 200
  RouteRecord& route = s.Route();
  const RouteLeg& fix = *FindLeg(route.legs, 1);
  const double inboundTrue = CourseDeg(route.fromLat, route.fromLon, fix.lat, fix.lon);
  RouteLeg* made = NewLeg(route, fix.lat, fix.lon, LEG_WAYPOINT, fix.name, 2);
  if (made == nullptr) return state.SkipWithError("no room for the hold");
  RouteLeg& hold = *made;
  hold.isHold = 1;
  hold.holdInboundCourse =
      static_cast<int32_t>(std::lround(std::fmod(inboundTrue - ModelVariationDeg(fix.lat, fix.lon) + 360.0, 360.0)));
  hold.holdLegTime = 1.0f;
  int32_t dirty = 0;
  RecomputeLegGeometry(route, dirty);
  RunGuidanceCycle(s.m, s.BeforeLeg1(0.2));  // the fix is passed: the hold is leg 1
  GuidanceTickInputs in;
  ProjectGreatCircle(fix.lat, fix.lon, 1.0, std::fmod(inboundTrue + 180.0, 360.0), in.latDeg, in.lonDeg);
  in.altitudeFt = 5000.0;
  in.wind.trueHeadingDeg = in.wind.magneticHeadingDeg = inboundTrue;
  RunGuidanceCycle(s.m, in);
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    RunGuidanceCycle(s.m, in);
    benchmark::DoNotOptimize(s.systems.lnavCourse);
  }
  share.Stop();
  state.counters["hold_is_leg1"] = FindLeg(route.legs, 1)->isHold;
  state.counters["legs"] = route.legCount;
}
BENCHMARK(BM_GuidanceTickHold)->Unit(benchmark::kMicrosecond);

// Procedure legs of 200-leg routes, their reference navaids placed so that
// each leg's end falls on the nominal zigzag fix: a DME circle 5 nm ahead on
// the course, a radial from a navaid 10 nm abeam.
struct ProcedureRoute {
  FmcModule m;
  SystemsRecord systems{};
  DescentPathBuffer path{};
  RouteRecord route{};

  enum class Layout { kBothEnds, kThroughout };

  explicit ProcedureRoute(Layout layout) {
    systems.performanceData = &SampleModel();
    systems.descentPath = &path;
    m.systems = &systems;
    SetPerfDefaults(m.perfAct);
    m.perfAct.grossWeight = 350;
    m.perfAct.fuel = 70;
    m.perfAct.costIndex = 100;
    m.perfAct.cruiseAltitude = 35000;
    m.fmcState.onGround = 0;
    m.fmcState.fmcLat = kStartLat;
    m.fmcState.fmcLon = kStartLon;
    route.originLat = kStartLat;
    route.originLon = kStartLon;
    route.fromLat = kStartLat;
    route.fromLon = kStartLon;
    double lat = kStartLat, lon = kStartLon;
    int altitudeLegs = 0;
    for (int i = 1; i <= kRouteLegs; ++i) {
      const double course = i % 2 == 0 ? 240.0 : 300.0;
      const double fromLat = lat, fromLon = lon;
      ProjectGreatCircle(lat, lon, kLegNm, course, lat, lon);
      const bool procedureEnd = i <= 10 || i > kRouteLegs - 10;
      const int kind = layout == Layout::kThroughout ? LEG_SID : procedureEnd ? (i <= 10 ? LEG_SID : LEG_STAR) : LEG_AIRWAY;
      const std::string name = "P" + std::to_string(i);
      RouteLeg& leg = *NewLeg(route, lat, lon, kind, name.c_str(), i);
      if (kind == LEG_AIRWAY) continue;
      const int type = i % 5;  // 0 altitude, 1 fix/DME, 2 fix radial, 3 intercept, 4 an ordinary fix
      const double variation = ModelVariationDeg(lat, lon);
      leg.procCourse = static_cast<int32_t>(std::lround(std::fmod(course - variation + 360.0, 360.0)));
      if (type == 1) {
        leg.procLegType = PROC_FIX_DME;
        ProjectGreatCircle(lat, lon, 5.0, CourseDeg(fromLat, fromLon, lat, lon), leg.procLat, leg.procLon);
        leg.procValue = 5.0f;
      } else if (type == 2 || type == 3) {
        leg.procLegType = type == 2 ? PROC_FIX_RADIAL : PROC_INTERCEPT;
        ProjectGreatCircle(lat, lon, 10.0, std::fmod(course + 270.0, 360.0), leg.procLat, leg.procLon);
        const double radial = CourseDeg(leg.procLat, leg.procLon, lat, lon) - ModelVariationDeg(leg.procLat, leg.procLon);
        leg.procValue = static_cast<float>(std::lround(std::fmod(radial + 360.0, 360.0)));
      } else if (type == 0) {
        leg.procLegType = PROC_ALTITUDE;
        leg.procValue = static_cast<float>(4000 + 3000 * (altitudeLegs++ % 10));
        leg.altitude = static_cast<int32_t>(leg.procValue);
      }
    }
    int32_t dirty = 0;
    RecomputeLegGeometry(route, dirty);
  }
  ~ProcedureRoute() { ClearRoute(route); }

  int Count(int32_t type) const {
    int n = 0;
    for (const RouteLeg* leg = FindLeg(route.legs, 1); leg != nullptr; leg = leg->next) n += leg->procLegType == type;
    return n;
  }
};

void BM_UpdateConditionalLegs(benchmark::State& state) {
  ProcedureRoute r(state.range(0) == 0 ? ProcedureRoute::Layout::kBothEnds : ProcedureRoute::Layout::kThroughout);
  const ConditionalLegParts parts{r.m.fmcState, r.m.perfAct, r.m.systems, r.m.offsetPathDirty};
  UpdateConditionalLegs(parts, r.route, 3000.0f, 270.0f);
  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    UpdateConditionalLegs(parts, r.route, 3000.0f, 270.0f);
    benchmark::DoNotOptimize(r.route.legs);
  }
  share.Stop();
  state.counters["legs"] = r.route.legCount;
  state.counters["altitude_legs"] = r.Count(PROC_ALTITUDE);
  state.counters["procedure_legs"] = r.Count(PROC_FIX_DME) + r.Count(PROC_FIX_RADIAL) + r.Count(PROC_INTERCEPT) +
                                     r.Count(PROC_ALTITUDE);
}
// 0: SID and STAR procedure legs at the ends of an airway route; 1: procedure
// legs throughout.
BENCHMARK(BM_UpdateConditionalLegs)->ArgName("throughout")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
