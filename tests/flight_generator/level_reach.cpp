#include "tests/flight_generator/level_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "common/perf/n1_limits.h"
#include "host/sim/aircraft/aircraft_model.h"
#include "host/sim/aircraft/atmosphere.h"
#include "host/sim/aircraft/engines.h"
#include "tests/flight_generator/descent_capability.h"
#include "tests/flight_generator/flight_plan.h"

namespace flightgen {
namespace {

using namespace sim::aircraft;

constexpr double kStepFt = 250.0;
constexpr double kRestrictionFt = 10000.0;
constexpr double kRestrictionCasKt = 250.0;
// The FMC's economy climb speed grows with the weight: 321 kt at 305000 lb to
// 342 kt at the maximum take-off weight (commanded in the flights flown).
constexpr double kClimbCasAtLightKt = 321.0, kLightWeightLb = 305000.0, kClimbCasKtPerKlb = 0.2;
// Its climb Mach: 0.76 (what the flights flown to FL200-FL270 climbed at in
// effect), up to the Mach commanded at the top of the climbs to FL280 (0.781)
// and FL290 (0.789) above.
double ClimbMach(double levelFt) {
  constexpr double kMach = 0.76, kFromFt = 26000.0, kMachAt29000 = 0.79;
  return levelFt <= kFromFt ? kMach : kMach + (kMachAt29000 - kMach) * (levelFt - kFromFt) / (29000.0 - kFromFt);
}
// The descent speed (PerfRecord.descentCas) and its Mach.
constexpr double kDescentCasKt = 300.0, kDescentMach = 0.78;

double Rad(double deg) { return deg * std::numbers::pi / 180.0; }

// The route's legs as courses from their start, along the route from the runway.
struct Course {
  double fromNm = 0.0, deg = 0.0;
};

std::vector<Course> Courses(const SampleRoute& r) {
  std::vector<Course> courses;
  double along = 0.0;
  // A route built on RTE alone: from the runway straight to its first fix.
  if (r.firstFixNm > 0.0) {
    courses.push_back({0.0, CourseDeg(r.lat, r.lon, r.legs[0].lat, r.legs[0].lon)});
    along = r.firstFixNm;
  }
  for (size_t i = 1; i < r.legs.size(); ++i) {
    const SampleLeg& a = r.legs[i - 1];
    const SampleLeg& b = r.legs[i];
    const double nm = DistanceNm(a.lat, a.lon, b.lat, b.lon);
    if (nm < 0.05) continue;  // an altitude leg ending where the next starts
    courses.push_back({along, CourseDeg(a.lat, a.lon, b.lat, b.lon)});
    along += nm + (courses.size() == 1 ? r.departureExtraNm : 0.0);
  }
  return courses;
}

double CourseAt(const std::vector<Course>& courses, double alongNm) {
  double deg = courses.empty() ? 0.0 : courses.front().deg;
  for (const Course& c : courses)
    if (c.fromNm <= alongNm) deg = c.deg;
  return deg;
}

// The wind along a track at a height (kt, positive behind).
double TailwindKt(const FlightPlan& p, double altitudeFt, double trackDeg) {
  const WindLayer w = WindAt(p, static_cast<int>(std::lround(altitudeFt)));
  return -w.speedKt * std::cos(Rad(trackDeg - w.fromDeg));
}

double ClimbCasKt(double weightLb) { return kClimbCasAtLightKt + kClimbCasKtPerKlb * (weightLb - kLightWeightLb) / 1000.0; }

// The true airspeed (kt) of a calibrated airspeed held to a Mach.
double TasKt(double altitudeFt, double isaDeviationC, double casKt, double mach) {
  const AirState air = AirAt(altitudeFt, isaDeviationC);
  return std::min(MachFromCas(casKt, air.delta), mach) * air.speedOfSoundKt;
}

// The specific excess power (ft/s) at the climb thrust limit: (T - D) V / W.
double ClimbExcessPowerFps(double weightLb, double altitudeFt, double tasKt, double isaDeviationC) {
  const AircraftModel& model = StandInAircraft();
  EngineAir engines;
  engines.air = AirAt(altitudeFt, isaDeviationC);
  engines.altitudeFt = altitudeFt;
  engines.mach = tasKt / engines.air.speedOfSoundKt;
  engines.trueAirspeedFps = tasKt * kFtPerSecPerKt;
  const double n1 = ClimbN1Limit(altitudeFt, TotalTemperatureC(engines.air, engines.mach), 0, 0, 0, 0, nullptr);
  const double thrust = model.EngineCount() * NetThrustLbf(model, n1, engines);
  const double q = 0.5 * engines.air.densitySlugFt3 * engines.trueAirspeedFps * engines.trueAirspeedFps;
  const double area = model.WingAreaSqFt();
  const double drag =
      q * area * (model.DragCoefficient(engines.mach) + model.InducedDragCoefficient(weightLb / (q * area)));
  return (thrust - drag) * engines.trueAirspeedFps / weightLb;
}

// The climb from brake release towards `levelFt`, up to where it levels there
// or to `untilNm` along the route, whichever comes first.
struct ClimbEnd {
  double groundNm = 0.0, altitudeFt = 0.0;
};

// With `windGradient`, the tailwind gained with height is paid for in the
// climb: held at its airspeed, the aircraft gives up (V/g) dW of height for
// each dW of tailwind it climbs into (and gains it into a growing headwind).
// The level model (ClimbGroundNm) leaves it out: its margin was measured
// without it.
ClimbEnd FlyClimb(const FlightPlan& p, int levelFt, double untilNm, bool windGradient) {
  const SampleRoute& r = *p.route;
  const std::vector<Course> courses = Courses(r);
  const double weight = p.TakeoffWeightLb();
  const double isa = p.isaDeviationC;
  const double climbCas = ClimbCasKt(weight), climbMach = ClimbMach(levelFt);
  auto scheduleTas = [&](double h) {
    return TasKt(h, isa, h < kRestrictionFt ? kRestrictionCasKt : climbCas, climbMach);
  };
  // The climb's caps (AT and AT OR BELOW under the level), in the order flown:
  // reached before its fix, a cap holds the aircraft level up to the fix.
  struct Cap {
    double alongNm, altitudeFt;
  };
  std::vector<Cap> caps;
  double along = r.departureExtraNm + r.firstFixNm;
  for (size_t i = 0; i < r.legs.size(); ++i) {
    if (i > 0) along += DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
    const Constraint c = p.ConstraintAt(i);
    if (r.legs[i].part == LegPart::kClimb && c.Ceiling() < levelFt) caps.push_back({along, double(c.Ceiling())});
  }
  double ground = 0.0;
  size_t nextCap = 0;
  double h = r.elevationFt;
  while (h < levelFt) {
    while (nextCap < caps.size() && (caps[nextCap].alongNm <= ground || caps[nextCap].altitudeFt < h)) ++nextCap;
    const double capFt = nextCap < caps.size() ? caps[nextCap].altitudeFt : 99999.0;
    if (h >= capFt) {
      if (caps[nextCap].alongNm >= untilNm) return {untilNm, h};
      ground = caps[nextCap].alongNm;
      ++nextCap;
      continue;
    }
    const double top = std::min({h + kStepFt, double(levelFt), capFt});
    // The schedule's speed at each end; the acceleration at 10000 ft falls in
    // the step that crosses it, its energy climbed as height is.
    const double v1 = scheduleTas(h) * kFtPerSecPerKt, v2 = scheduleTas(top - 1.0) * kFtPerSecPerKt;
    double energyFt = (top - h) + (v2 * v2 - v1 * v1) / (2.0 * kGravityFtPerSec2);
    const double middle = (h + top) / 2.0;
    const double tas = (v1 + v2) / 2.0 / kFtPerSecPerKt;
    if (windGradient) {
      const double course = CourseAt(courses, ground);
      const double gainedKt = TailwindKt(p, top, course) - TailwindKt(p, h, course);
      energyFt = std::max(0.0, energyFt + (v1 + v2) / 2.0 * gainedKt * kFtPerSecPerKt / kGravityFtPerSec2);
    }
    const double power = ClimbExcessPowerFps(weight, middle, tas, isa);
    if (power <= 0.0) return {1e9, h};  // the aircraft does not climb there
    const double seconds = energyFt / power;
    const double stepNm = std::max(tas + TailwindKt(p, middle, CourseAt(courses, ground)), 0.0) * seconds / 3600.0;
    if (stepNm > 0.0 && ground + stepNm >= untilNm) return {untilNm, h + (top - h) * (untilNm - ground) / stepNm};
    ground += stepNm;
    h = top;
  }
  return {ground, h};
}

// Where (nm along the route) the descent at the descent speed from `levelFt`
// begins to pass `endFt` at `endNm`, with the speedbrake handle at `handle`:
// from the end up, each step on the leg it is flown on.
double DescentStartNm(const FlightPlan& p, int levelFt, double endFt, double endNm, int handle) {
  const std::vector<Course> courses = Courses(*p.route);
  const double weight = p.TakeoffWeightLb();
  double ground = 0.0;
  for (double h = endFt; h < levelFt; h += kStepFt) {
    const double top = std::min<double>(h + kStepFt, levelFt);
    const double middle = (h + top) / 2.0;
    const double cas = std::min(kDescentCasKt, CasFromMach(kDescentMach, AirAt(middle, p.isaDeviationC).delta));
    const double tail = TailwindKt(p, middle, CourseAt(courses, endNm - ground));
    const double gradient = IdleGradientFtPerNm(weight, middle, cas, p.isaDeviationC, tail, handle);
    if (gradient <= 0.0) return -1e9;  // no idle descent there
    ground += (top - h) / gradient;
  }
  return endNm - ground;
}

}  // namespace

double ClimbGroundNm(const FlightPlan& p, int levelFt) {
  return FlyClimb(p, levelFt, std::numeric_limits<double>::infinity(), false).groundNm;
}

double ClimbAltitudeBeforeFixFt(const FlightPlan& p, size_t leg, double shortNm) {
  const SampleRoute& r = *p.route;
  double along = r.departureExtraNm + r.firstFixNm;
  for (size_t i = 1; i <= leg && i < r.legs.size(); ++i)
    along += DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
  return FlyClimb(p, p.cruiseFt, along - shortNm, true).altitudeFt;
}

double TopOfDescentNm(const FlightPlan& p, int levelFt) {
  const SampleRoute& r = *p.route;
  return DescentStartNm(p, levelFt, r.descentAnchorFt, r.descentAnchorNm, 0);
}

double CrewCruiseNm(const FlightPlan& p, int levelFt) {
  const SampleRoute& r = *p.route;
  double td = TopOfDescentNm(p, levelFt);
  double along = r.departureExtraNm + r.firstFixNm;
  for (size_t i = 0; i < r.legs.size(); ++i) {
    if (i > 0) along += DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
    const int ceiling = p.ConstraintAt(i).Ceiling();
    if (r.legs[i].part == LegPart::kDescent && ceiling < levelFt)
      td = std::min(td, DescentStartNm(p, levelFt, ceiling, along, kSpeedbrakeFlightDetent));
  }
  return td - ClimbGroundNm(p, levelFt);
}

double ModelCruiseNm(const FlightPlan& p, int levelFt) { return TopOfDescentNm(p, levelFt) - ClimbGroundNm(p, levelFt); }

}  // namespace flightgen
