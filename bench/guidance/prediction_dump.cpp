// Writes every output of the route predictions, as raw bytes, over the bench's
// route shapes and a few hundred generated routes (turns, every kind of
// altitude constraint, speed constraints, winds, weights, cost indexes, cruise
// levels, ISA deviations), each flown in every VNAV phase through a reset run
// and the repeated runs after it. Two builds that write the same file predict
// the same: every leg's altitude, speed, time and fuel, the ACT performance
// record (T/C, T/D, E/D, destination), the descent path, the guidance outputs
// and what the predictions remember between runs.
//
//   prediction_dump FILE [ROUTES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "common/acsys/air_data_record.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "route_setup.h"

namespace {

class Dump {
 public:
  explicit Dump(const char* path) : f_(std::fopen(path, "wb")) {}
  ~Dump() {
    if (f_ != nullptr) std::fclose(f_);
  }
  bool Open() const { return f_ != nullptr; }
  template <typename T>
  void Put(const T& v) {
    std::fwrite(&v, sizeof v, 1, f_);
  }
  void Bytes(const void* p, size_t n) { std::fwrite(p, 1, n, f_); }

 private:
  FILE* f_;
};

// One run's outputs.
void DumpRun(Dump& d, RouteSetup& s, const GuidanceOutputs& out) {
  for (const RouteLeg* leg = FirstLeg(s.route.legs); leg != nullptr; leg = leg->next) {
    d.Put(leg->altitude);
    d.Put(leg->speed);
    d.Put(leg->predictedTime);
    d.Put(leg->predictedFuel);
    d.Put(leg->distance);
    d.Put(leg->course);
    d.Put(leg->constraintFlags);
  }
  d.Bytes(&s.m.perfAct, sizeof s.m.perfAct);
  d.Bytes(&s.path, sizeof s.path);
  d.Put(out.constraintAltitude);
  for (const NearestAirport& a : out.nearestAirports) d.Bytes(&a, sizeof a);
  const GuidanceState& g = s.m.guidance;
  d.Put(OwedDescentTarget(g) != nullptr ? OwedDescentTarget(g)->legNumber : static_cast<int16_t>(-1));
  d.Put(g.firstPredictionRun);
  d.Put(g.insufficientFuelShown);
  d.Put(g.stepAltitudeAtTd);
  d.Bytes(g.lastUnableNextAltName, sizeof g.lastUnableNextAltName);
  d.Put(g.turnCuts.count);
  d.Bytes(g.turnCuts.half, sizeof g.turnCuts.half);
  d.Bytes(s.m.Scratchpad, sizeof s.m.Scratchpad);
}

// A reset run, the repeated runs after it, and runs from a little farther on.
void Fly(Dump& d, RouteSetup& s) {
  GuidanceOutputs out = PublishedGuidanceOutputs(s.systems);
  for (int32_t reset : {1, 0, 0}) {
    ComputeRoutePredictions(s.m, &s.route, reset, out);
    DumpRun(d, s, out);
  }
  for (int k = 0; k < 2; ++k) {
    s.m.guidance.lon -= 0.05;
    s.m.fmcState.utcHours += 0.01;
    s.m.perfAct.fuel -= 0.3f;
    ComputeRoutePredictions(s.m, &s.route, 0, out);
    DumpRun(d, s, out);
  }
}

// A route of the bench's layout made over: its legs moved onto a path with
// turns, constraints of every kind on some (a climb's going up, a descent's
// coming down), speed constraints, winds, and the performance figures drawn.
void Generate(RouteSetup& s, std::mt19937& rng, AirDataRecord& air) {
  auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };
  auto whole = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int32_t legs = s.route.legCount;
  PerfRecord& p = s.m.perfAct;
  p.cruiseAltitude = 1000 * whole(22, 41);
  p.fuel = static_cast<float>(uniform(20.0, 110.0));
  p.zfw = static_cast<float>(uniform(220.0, 300.0));
  p.grossWeight = p.zfw + p.fuel;
  p.costIndex = whole(0, 500);
  p.cruiseEcon = chance(0.7) ? 1 : 0;
  p.cruiseLrc = p.cruiseEcon == 0 && chance(0.3) ? 1 : 0;
  p.cruiseSpeed = chance(0.7) ? static_cast<float>(uniform(0.74, 0.84)) : static_cast<float>(whole(260, 320));
  p.climbCas = whole(270, 330);
  p.descentCas = whole(260, 330);
  p.descentMach = static_cast<float>(uniform(0.74, 0.82));
  p.reserves = static_cast<float>(uniform(5.0, 30.0));
  p.stepSize = chance(0.3) ? 0 : whole(1, 4);
  if (chance(0.4)) {
    p.descentRestrictionAltitude = 1000 * whole(5, 15);
    p.descentRestrictionSpeed = whole(200, 250);
  }
  if (chance(0.3)) {
    air.altitude = uniform(0.0, 35000.0);
    air.inversePressureRatio = 2.0;
    air.outsideAirTemperature = 15.0 - 0.0019812 * air.altitude + whole(-20, 20);
    s.systems.airData = &air;
  }
  // The path: each leg on from the one before, turning up to 100 degrees.
  double lat = 50.0, lon = 8.0, course = 270.0;
  const double legNm = uniform(4.0, 60.0);
  int32_t n = 0;
  for (RouteLeg* leg = FirstLeg(s.route.legs); leg != nullptr; leg = leg->next, ++n) {
    if (chance(0.4)) course += uniform(-100.0, 100.0);
    ProjectGreatCircle(lat, lon, legNm * uniform(0.3, 1.7), course, lat, lon);
    leg->lat = lat;
    leg->lon = lon;
  }
  // Constraints: up to the top of climb going up, then coming down.
  const double constrained = uniform(0.02, 1.0);
  const int32_t topLeg = whole(2, legs / 2);
  n = 0;
  for (RouteLeg* leg = FirstLeg(s.route.legs); leg != nullptr; leg = leg->next, ++n) {
    leg->constraintFlags = (NO_SPEED_CONSTRAINT << 16) | NO_ALT_CONSTRAINT;
    const bool climbing = n < topLeg;
    const double share = climbing ? static_cast<double>(n + 1) / topLeg : static_cast<double>(legs - n) / (legs - topLeg);
    const int32_t level = 100 * static_cast<int32_t>(std::max(5.0, share * p.cruiseAltitude / 100.0 + whole(-40, 40)));
    if (chance(constrained)) {
      const int16_t kind = static_cast<int16_t>(whole(ALT_AT, ALT_WINDOW));
      const int32_t below = std::max(500, level - 100 * whole(5, 40));
      Constrain(*leg, kind, level, kind == ALT_WINDOW ? below : 0);
    }
    if (chance(constrained * 0.5)) ConstrainSpeed(*leg, static_cast<float>(whole(180, 300)));
    leg->windCount = 0;
    for (LegWind& w : leg->winds) w = LegWind{-1000, -1, 0, -2000, 0};
    if (chance(0.6)) {
      const int count = whole(1, 4);
      for (int k = 0; k < count; ++k)
        leg->winds[k] = LegWind{1000 * whole(1 + 10 * k, 10 + 10 * k), whole(0, 150), whole(0, 359), -2000, 1};
      leg->windCount = count;
    }
  }
  RouteLeg* runway = FindLeg(s.route.legs, legs);
  Constrain(*runway, ALT_AT, 400);
  int32_t dirty = 0;
  RecomputeLegGeometry(s.route, dirty);
  s.route.destLat = runway->lat;
  s.route.destLon = runway->lon;
}

// The aircraft somewhere along the route in a phase, at an altitude that
// phase flies.
void PlaceAircraft(RouteSetup& s, int32_t phase, std::mt19937& rng) {
  auto whole = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int32_t legs = s.route.legCount;
  s.m.fmcState.vnavPhase = phase;
  const int32_t number = phase == VNAV_CLIMB ? whole(1, legs / 3) : phase == VNAV_CRUISE ? whole(1, legs - 2)
                                                                                       : whole(legs / 2, legs - 1);
  const RouteLeg& leg = *FindLeg(s.route.legs, number);
  s.m.guidance.lat = leg.lat + 0.05;
  s.m.guidance.lon = leg.lon + 0.1;
  const int32_t cruise = s.m.perfAct.cruiseAltitude;
  s.m.guidance.altitude = static_cast<float>(phase == VNAV_CLIMB    ? whole(400, cruise - 1000)
                                             : phase == VNAV_CRUISE ? cruise
                                                                    : whole(3000, cruise));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: prediction_dump FILE [ROUTES]\n");
    return 2;
  }
  Dump d(argv[1]);
  if (!d.Open()) return 1;
  const int routes = argc > 2 ? std::atoi(argv[2]) : 300;
  const int32_t phases[] = {VNAV_CLIMB, VNAV_CRUISE, VNAV_DESCENT};
  // The bench's shapes, each phase, on the lengths the bench predicts over.
  for (RouteShape shape : {RouteShape::kBenchRoute, RouteShape::kFewConstraints, RouteShape::kEveryLeg,
                           RouteShape::kMissedChain, RouteShape::kWindsEveryLeg})
    for (int32_t legs : {50, 100, 200})
      for (double legNm : {12.0, 40.0})
        for (int32_t phase : phases) {
          RouteSetup s(legNm, shape, legs);
          s.Phase(phase);
          Fly(d, s);
        }
  // Generated routes.
  for (int i = 0; i < routes; ++i) {
    std::mt19937 rng(static_cast<uint32_t>(1000 + i));
    const int32_t legs = std::uniform_int_distribution<int>(12, 200)(rng);
    for (int32_t phase : phases) {
      RouteSetup s(12.0, RouteShape::kFewConstraints, legs);
      AirDataRecord air{};
      std::mt19937 routeRng(static_cast<uint32_t>(1000 + i));
      Generate(s, routeRng, air);
      PlaceAircraft(s, phase, rng);
      Fly(d, s);
    }
  }
  return 0;
}
