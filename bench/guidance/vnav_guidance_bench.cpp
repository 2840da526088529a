// Cost of whole guidance ticks, the lateral and vertical steps as the module's
// timer runs them, with LNAV and VNAV engaged on the 200-leg route flown from
// its first leg: in the climb, level at the cruise altitude, and on the
// descent path past the top of descent. Each phase is timed twice: in a tick
// where the route predictions are not due (19 ticks in 20) and in the tick
// that runs them (every 10 s). Each reports its share of the 100 ms tick.
//
// The aircraft gets there the way the module sees a flight: ticks along the
// route, one every nautical mile, sequence the legs behind it and bring VNAV
// into the phase; in the descent the aircraft follows the path. Before timing,
// each case checks that it really is in the phase it names, that LNAV steers,
// and whether the predictions ran in its tick; after timing, that the repeated
// tick left it there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "bench_support.h"
#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "route_setup.h"

namespace {

constexpr double kTerrainFt = 400.0;  // the route's runway elevation all along
constexpr double kClimbFt = 5000.0;
constexpr double kCruiseFt = 35000.0;
constexpr double kDescentMcpFt = 3000.0;
constexpr double kIdleThrustLbf = 6000.0;
constexpr int32_t kAutothrottleVnav = 6;
constexpr int32_t kNoInterceptCourse = 400;
constexpr int32_t kPredictionPeriodTicks = 20;
constexpr double kStepNm = 1.0;        // flown between two ticks of the flight
constexpr double kClimbFtPerNm = 300.0;
constexpr double kPassingNm = 0.2;     // the last tick before a fix: inside the turn anticipation
constexpr double kMinToGoNm = 2.0;     // where a case is timed: outside the turn anticipation
constexpr double kClimbOutNm = 2.0;
constexpr int kPastTopOfDescentTicks = 3;  // nm along the path
constexpr int kSettleTicks = 60;       // past a leg change's along-path smoothing (0.05 nm a tick)
constexpr int kMaxFlightTicks = 20000;
constexpr float kNoPrediction = -1.0f;

// A speed word of the systems record (kt, or Mach x 1000 above 400) as a speed
// the point-mass model takes (kt, or a Mach number).
double SpeedOfWord(int32_t word) { return word > 400 ? word / 1000.0 : word; }

// The module flying RTE 1 of the route setup with LNAV and VNAV engaged and the
// autothrottle in VNAV, in still air of a standard day, at the speed VNAV
// commands.
struct FlownRoute : RouteSetup {
  AutoflightRecord autoflight{};
  AirDataRecord airData{};
  FmcPointerTable pointers{};
  GuidanceTickInputs in;
  double altitude = kClimbFt;
  int32_t speedWord = 250;
  bool followPath = false;  // in the descent, the aircraft flies down the path
  double toGo = 0.0;        // nm before leg 1

  FlownRoute() {
    systems.airData = &airData;
    m.autoflight = &autoflight;
    m.fmcPointers = &pointers;
    m.fmcState.holdPath = &m.holdPath;
    m.fmcState.activeRouteState = RTE1_ACTIVE;
    m.fmcState.fmcLat = m.fmcState.fmcLon = 200.0;  // no FMC position: the simulator's counts
    m.fmcState.onGround = 0;
    std::strcpy(route.destination, "EDXW");
    route.interceptCourse = kNoInterceptCourse;
    route.fromLat = 50.0;  // the route starts where the setup lays it out from
    route.fromLon = 8.0;
    FindLeg(route.legs, 1)->activeFlag = 1;
    autoflight.rollMode = ROLL_MODE_LNAV;
    autoflight.pitchMode = PITCH_MODE_VNAV;
    autoflight.autothrottleMode = kAutothrottleVnav;
    autoflight.selectedAltitude = kCruiseFt;
    airData.grossWeight = m.perfAct.grossWeight;
    airData.totalThrust = kIdleThrustLbf;
  }

  const RouteLeg& Leg1() { return *FindLeg(route.legs, 1); }
  std::string Leg1Name() { return FindLeg(route.legs, 1) != nullptr ? Leg1().name : ""; }
  double LegLength() {
    const RouteLeg& leg1 = Leg1();
    return GreatCircleDistance(route.fromLat, route.fromLon, leg1.lat, leg1.lon);
  }

  // The aircraft `toGo` nm before leg 1 on the line from the FROM point, on
  // that line's course, at its altitude and speed.
  void Place(double toGo) {
    const RouteLeg& leg1 = Leg1();
    float d = 0.0f, back = 0.0f;
    DistanceAndCourse(leg1.lat, leg1.lon, route.fromLat, route.fromLon, d, back);
    const double backDeg = geo::kFullPiAngles.ToDegrees(back);
    ProjectGreatCircle(leg1.lat, leg1.lon, toGo, backDeg, in.latDeg, in.lonDeg);
    in.wind.trueHeadingDeg = in.wind.magneticHeadingDeg = std::fmod(backDeg + 180.0, 360.0);
    const Atmosphere air = AtmosphereAt(altitude);
    const SpeedState speed = SpeedStateAt(SpeedOfWord(speedWord), altitude, air);
    airData.altitude = altitude;
    airData.mach = speed.mach;
    airData.trueAirspeed = speed.tas;
    airData.calibratedAirspeed = speed.cas;
    airData.inversePressureRatio = 1.0 / air.delta;
    airData.density = air.density;
    airData.outsideAirTemperature = air.temperatureK - 273.15;
    airData.radioAltitude = autoflight.radioAltitude = altitude - kTerrainFt;
    in.altitudeFt = altitude;
    in.mach = speed.mach;
  }

  // One tick of a flight after `flownNm`: the autothrottle then holds the
  // speed VNAV commanded; in the climb the aircraft climbs up to the altitude
  // VNAV levels at, in the descent it closes its path deviation.
  void FlightTick(double flownNm) {
    RunGuidanceCycle(m, in);
    if (systems.commandedSpeed > 0) speedWord = systems.commandedSpeed;
    if (m.fmcState.vnavPhase == VNAV_CLIMB)
      altitude = std::max(altitude, std::min<double>(altitude + kClimbFtPerNm * flownNm, systems.vnavTargetAltitude));
    if (followPath && m.fmcState.vnavPhase == VNAV_DESCENT) altitude -= systems.verticalDeviation;
  }

  // Flies the route, a tick every kStepNm along each leg and one just before
  // its fix, until `done` holds after a tick; false when it never does. The
  // aircraft stays where that tick saw it.
  bool FlyUntil(const std::function<bool()>& done) {
    std::string leg1 = Leg1Name();
    toGo = LegLength();
    for (int i = 0; i < kMaxFlightTicks; ++i) {
      Place(toGo);
      FlightTick(kStepNm);
      if (done()) return true;
      if (Leg1Name() != leg1) {
        if (FindLeg(route.legs, 1) == nullptr) return false;
        leg1 = Leg1Name();
        toGo = LegLength();
      } else {
        toGo = std::max(kPassingNm, toGo - kStepNm);
      }
    }
    return false;
  }

  // Ticks where the aircraft is until the tick repeats itself.
  void Settle() {
    for (int i = 0; i < kSettleTicks; ++i) {
      Place(toGo);
      FlightTick(0.0);
    }
    Place(toGo);
  }

  // Far enough from leg 1's fix that no repeated tick passes it.
  bool MidLeg() const { return toGo >= kMinToGoNm; }

  // Brings the flight to the phase: the climb 2 nm out at 5,000 ft toward the
  // SID's AT constraint; the cruise at FL350 with 181 legs ahead; the descent
  // on the path a few nm past the top of descent (the MCP altitude lowered
  // before it), where it still flies the cruise Mach.
  bool FlyTo(int32_t phase) {
    if (phase == VNAV_CLIMB) {
      toGo = LegLength() - kClimbOutNm;
    } else if (phase == VNAV_CRUISE) {
      if (!FlyUntil([&] { return Leg1Name() == "W20" && m.fmcState.vnavPhase == VNAV_CRUISE && MidLeg(); }))
        return false;
    } else {
      autoflight.selectedAltitude = kDescentMcpFt;
      followPath = true;
      int descending = 0;
      const auto pastTopOfDescent = [&] {
        if (m.fmcState.vnavPhase == VNAV_DESCENT) ++descending;
        return descending >= kPastTopOfDescentTicks && MidLeg();
      };
      if (!FlyUntil(pastTopOfDescent)) return false;
    }
    Settle();
    return true;
  }

  // Empty when the tick just run is in the phase named: LNAV steering and
  // VNAV's phase, phase code and pitch sub-mode (in the descent, on the path).
  std::string PhaseFault(int32_t phase) {
    const SystemsRecord& s = systems;
    const int32_t wanted = phase == VNAV_DESCENT ? 2 : phase;
    std::string fault;
    if (s.lnavValid != 1) fault += " LNAV not steering;";
    if (m.fmcState.vnavPhase != phase) fault += " VNAV phase " + std::to_string(m.fmcState.vnavPhase) + ";";
    if (s.vnavPhaseCode != wanted) fault += " vnavPhaseCode " + std::to_string(s.vnavPhaseCode) + ";";
    if (s.pitchSubmode != wanted) fault += " pitchSubmode " + std::to_string(s.pitchSubmode) + ";";
    if (phase == VNAV_DESCENT && std::abs(s.verticalDeviation) > 50)
      fault += " off the path by " + std::to_string(s.verticalDeviation) + " ft;";
    return fault;
  }

  // Whether a tick with the prediction counter at `counter` runs the route
  // predictions (the last leg's predicted fuel rewritten).
  bool TickPredicts(int32_t counter) {
    RouteLeg& last = *FindLeg(route.legs, LastLegNumber(route.legs));
    const float saved = last.predictedFuel;
    last.predictedFuel = kNoPrediction;
    m.guidance.predictionTicks = counter;
    RunGuidanceCycle(m, in);
    const bool ran = last.predictedFuel != kNoPrediction;
    if (!ran) last.predictedFuel = saved;
    return ran;
  }
};

// range(0): the VNAV phase; range(1): 1 for the tick that runs the route
// predictions.
void BM_GuidanceTickVnav(benchmark::State& state) {
  const int32_t phase = static_cast<int32_t>(state.range(0));
  const bool predicting = state.range(1) != 0;
  FlownRoute f;
  if (!f.FlyTo(phase)) return state.SkipWithError("the flight never reached the phase");
  // The tick counts itself: due when the counter reaches a multiple of 20.
  const int32_t counter = predicting ? kPredictionPeriodTicks - 1 : 0;
  if (f.TickPredicts(counter) != predicting)
    return state.SkipWithError(predicting ? "the due tick ran no predictions" : "the tick ran the predictions");
  const std::string fault = f.PhaseFault(phase);
  if (!fault.empty()) return state.SkipWithError(("not in the phase:" + fault).c_str());
  const std::string leg1 = f.Leg1Name();

  TickShare share(state);
  share.Start();
  for (auto _ : state) {
    f.m.guidance.predictionTicks = counter;
    RunGuidanceCycle(f.m, f.in);
    benchmark::DoNotOptimize(f.systems.vnavVerticalSpeed);
  }
  share.Stop();

  const std::string after = f.PhaseFault(phase);
  if (!after.empty()) state.SkipWithError(("left the phase:" + after).c_str());
  else if (f.Leg1Name() != leg1) state.SkipWithError("a timed tick passed a leg");
  state.counters["legs"] = f.route.legCount;
}
BENCHMARK(BM_GuidanceTickVnav)
    ->ArgNames({"phase", "predictions"})
    ->ArgsProduct({{VNAV_CLIMB, VNAV_CRUISE, VNAV_DESCENT}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
