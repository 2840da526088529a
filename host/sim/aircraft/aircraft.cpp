/*
 * Flies a point-mass aircraft in fixed steps. A start sets the state, computes the air data and
 * settles the engines; until then Step does nothing. Each step refreshes the air data, runs the
 * engines, moves the aircraft by the thrust and drag found, burns fuel, and refreshes the air data
 * again for readers of the state. Commands only store what is wanted, and the next step acts on
 * it. A vertical law, a commanded rate and a plain hold exclude one another, the law being tested
 * first.
 */
#include "host/sim/aircraft/aircraft.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim::aircraft {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// fmod keeps the sign of its input: -10 stays -10 and needs the added turn to become 350, while
// 370 gives 10 directly.
double Fold360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace

// The result bounds the loops over state_.engines, so it must stay within that array whatever the
// model reports.
int Aircraft::EngineCount() const { return std::clamp(model_.EngineCount(), 0, kMaxEngines); }

// Worked out afresh on each call, so burned fuel and a changed payload count at once; 1000 gallons
// add 6700 lb.
double Aircraft::GrossWeightLb() const {
  double fuel = 0.0;
  for (double g : state_.fuelGal) fuel += g;
  return model_.EmptyWeightLb() + model_.PayloadLb() + fuel * kFuelLbPerGal;
}

void Aircraft::SetFuel(int tank, double gallons) {
  if (tank >= 0 && tank < kFuelTanks) state_.fuelGal[tank] = std::max(0.0, gallons);
}

void Aircraft::SetLevers(double lever) {
  for (int i = 0; i < kMaxEngines; ++i) SetLever(i, lever);
}

void Aircraft::SetLever(int engine, double lever) {
  if (engine >= 0 && engine < kMaxEngines) state_.engines[engine].lever = std::clamp(lever, 0.0, 1.0);
}

// Also the common reset: it drops the rate, the target and the law, so the next airborne step
// takes the level branch.
void Aircraft::HoldAltitude() {
  climbing_ = false;
  commandedFpm_ = 0.0;
  targetAltitudeFt_.reset();
  law_.reset();
}

// A rate of 0 leaves climbing_ false, so Step holds the altitude and never looks at the target.
void Aircraft::CommandVerticalSpeed(double feetPerMinute, std::optional<double> untilAltitudeFt) {
  law_.reset();
  climbing_ = feetPerMinute != 0.0;
  commandedFpm_ = feetPerMinute;
  targetAltitudeFt_ = untilAltitudeFt;
}

void Aircraft::CommandBank(double bankDeg) {
  if (!std::isfinite(bankDeg)) return;
  commandedBankDeg_ = std::clamp(bankDeg, -kMaxBankDeg, kMaxBankDeg);
}

// The bank moves toward the command at the roll rate; the heading then turns at
// the rate of a level coordinated turn, g tan(bank) / V, with the new bank.
void Aircraft::Roll(double dtSec) {
  AircraftState& s = state_;
  // The change is limited both ways: a 50 ms step at 5 degrees per second moves the bank by at
  // most 0.25 degrees, and a smaller remaining error is closed exactly, without overshoot.
  const double maxChange = kRollRateDegPerSec * dtSec;
  s.bankDeg += std::clamp(commandedBankDeg_ - s.bankDeg, -maxChange, maxChange);
  const double tasFps = s.trueAirspeedKt * kFtPerSecPerKt;
  // The turn rate divides by the airspeed, so near standstill the heading stays put; the bank has
  // already moved.
  if (tasFps < 1.0) return;
  const double turnRadPerSec = kGravityFtPerSec2 * std::tan(s.bankDeg * kRad) / tasFps;
  s.trueHeadingDeg = Fold360(s.trueHeadingDeg + turnRadPerSec * dtSec / kRad);
}

// Starting on day 365 at 23:59:50, 20 s later the sum is 86410 s: one whole day and 10 s, which
// gives day (364 + 1) % 365 + 1 = 1 at 00:00:10.
void Aircraft::ClockNow(int* day, int* hour, int* minute, int* second) const {
  const uint64_t seconds = static_cast<uint64_t>(clock_.secondOfDay) + state_.elapsedMs / 1000;
  const uint64_t days = seconds / 86400;
  const uint64_t ofDay = seconds % 86400;
  // Day of year, wrapping at the end of the year (a leap year when it starts on day 366).
  const uint64_t start = static_cast<uint64_t>(std::clamp(clock_.dayOfYear, 1, 366));
  const uint64_t yearDays = start > 365 ? 366 : 365;
  *day = static_cast<int>((start - 1 + days) % yearDays + 1);
  *hour = static_cast<int>(ofDay / 3600);
  *minute = static_cast<int>(ofDay % 3600 / 60);
  *second = static_cast<int>(ofDay % 60);
}

EngineAir Aircraft::AirForEngines() const {
  EngineAir a;
  a.air = state_.air;
  a.altitudeFt = state_.altitudeFt;
  a.mach = state_.mach;
  a.trueAirspeedFps = state_.trueAirspeedKt * kFtPerSecPerKt;
  return a;
}

double Aircraft::DragLbf(const AirState& air, double tasFps, double flightPathRad, const Handles& h) const {
  const double q = 0.5 * air.densitySlugFt3 * tasFps * tasFps;
  const double area = model_.WingAreaSqFt();
  // With almost no dynamic pressure the lift coefficient below would divide by nearly zero.
  if (q * area < 1e-6) return 0.0;
  const double mach = tasFps / kFtPerSecPerKt / air.speedOfSoundKt;
  // A coefficient, not a force: the lift that carries the weight's component across the flight
  // path, divided by q times the area.
  const double lift = GrossWeightLb() * std::cos(flightPathRad) / (q * area);
  const double cd = model_.DragCoefficient(mach) + model_.InducedDragCoefficient(lift) +
                    model_.HandleDragCoefficient(h.flap, h.gear, h.spoiler);
  return q * area * cd;
}

// Air data of the present state: atmosphere, Mach, speeds, wind, angle of attack.
void Aircraft::UpdateAirData(const Handles& handles) {
  AircraftState& s = state_;
  s.air = AirAt(s.altitudeFt, isaDeviationC_);
  s.mach = s.trueAirspeedKt / s.air.speedOfSoundKt;
  s.calibratedAirspeedKt = (s.onGround && s.trueAirspeedKt <= 0.0) ? 0.0 : CasFromMach(s.mach, s.air.delta);
  s.totalTemperatureC = TotalTemperatureC(s.air, s.mach);
  s.wind = wind_.At(s.altitudeFt);
  const double tasFps = s.trueAirspeedKt * kFtPerSecPerKt;
  // 2000 ft/min is 33.3 ft/s; at 400 ft/s the sine is 0.083 and the path climbs 4.8 degrees. The
  // clamp keeps asin defined when the vertical speed exceeds the airspeed.
  const double gamma = tasFps > 1.0 ? std::asin(std::clamp(s.verticalSpeedFpm / 60.0 / tasFps, -1.0, 1.0)) : 0.0;
  s.dragLbf = s.onGround ? GroundDragLbf(s.air, tasFps, handles) : DragLbf(s.air, tasFps, gamma, handles);
  const double q = 0.5 * s.air.densitySlugFt3 * tasFps * tasFps;
  const double area = model_.WingAreaSqFt();
  // Solves the lift curve for alpha: a lift coefficient of 0.8 gives (0.8 - 0.25) / 5.5 = 0.1 rad.
  s.angleOfAttackRad = (s.onGround || q * area < 1e-6)
                           ? 0.0
                           : (GrossWeightLb() * std::cos(gamma) / (q * area) - kLiftAtZeroAlpha) / kLiftSlopePerRad;
  s.pitchDeg = s.onGround ? 0.0 : (gamma + s.angleOfAttackRad) / kRad;
  s.maxOperatingCasKt = std::min(kMaxOperatingCasKt, CasFromMach(kMaxOperatingMach, s.air.delta));
  // Ground velocity: the air vector along the heading plus the wind.
  const double horizontal = s.trueAirspeedKt * std::cos(gamma);
  // On the runway the wheels carry it along the heading (wind not counted).
  const double east = horizontal * std::sin(s.trueHeadingDeg * kRad) + (s.onGround ? 0.0 : s.wind.eastKt);
  const double north = horizontal * std::cos(s.trueHeadingDeg * kRad) + (s.onGround ? 0.0 : s.wind.northKt);
  s.groundEastKt = east;
  s.groundNorthKt = north;
  s.groundSpeedKt = std::hypot(east, north);
  // The arguments are east, then north, so the angle runs clockwise from north. Without ground
  // motion there is no direction, and the heading is shown.
  s.trackDeg = s.groundSpeedKt > 0.0 ? Fold360(std::atan2(east, north) / kRad) : s.trueHeadingDeg;
  magneticVariationDeg_ = model_.MagneticVariationDeg(s.position.latitudeDeg, s.position.longitudeDeg);
}

// The weight enters the drag that the levers are matched to, and the wind and temperature
// deviation are read here too, so fuel and weather should be set before the start. Fuel is left as
// it was.
void Aircraft::StartInAir(const AirStart& start) {
  state_.position = start.position;
  state_.altitudeFt = start.altitudeFt;
  state_.trueHeadingDeg = Fold360(start.trueHeadingDeg);
  state_.bankDeg = 0.0;
  commandedBankDeg_ = 0.0;
  state_.onGround = false;
  state_.verticalSpeedFpm = 0.0;
  state_.elapsedMs = 0;
  state_.distanceFlownNm = 0.0;
  rotationKt_.reset();
  // state_.air still belongs to the earlier state here, so the airspeed needs the atmosphere of
  // the new altitude.
  const AirState air = AirAt(start.altitudeFt, isaDeviationC_);
  state_.trueAirspeedKt = MachFromCas(start.casKt, air.delta) * air.speedOfSoundKt;
  HoldAltitude();
  for (int i = 0; i < EngineCount(); ++i) state_.engines[i].running = true;
  UpdateAirData({});
  // Levers where the thrust of all engines meets the drag (bisection on the lever).
  const EngineAir engineAir = AirForEngines();
  const int engines = std::max(EngineCount(), 1);
  double lo = 0.0, hi = 1.0;
  // Each pass halves the interval, on the premise that thrust grows with the lever. If full thrust
  // stays below the drag, lo climbs and the lever ends practically at 1.
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double thrust = engines * NetThrustLbf(model_, LeverTargetN1(model_, mid, engineAir), engineAir);
    (thrust < state_.dragLbf ? lo : hi) = mid;
  }
  SetLevers(0.5 * (lo + hi));
  for (int i = 0; i < EngineCount(); ++i) SettleEngine(model_, engineAir, state_.engines[i]);
  started_ = true;
}

// The altitude is copied from the terrain elevation, which must therefore be set first. With
// rotationKt_ cleared the aircraft stays parked until a takeoff roll begins.
void Aircraft::StartParked(const GroundStart& start) {
  state_.position = start.position;
  state_.altitudeFt = terrainFt_;
  state_.trueHeadingDeg = Fold360(start.trueHeadingDeg);
  state_.bankDeg = 0.0;
  commandedBankDeg_ = 0.0;
  state_.onGround = true;
  state_.trueAirspeedKt = 0.0;
  state_.verticalSpeedFpm = 0.0;
  state_.elapsedMs = 0;
  state_.distanceFlownNm = 0.0;
  rotationKt_.reset();
  HoldAltitude();
  SetLevers(0.0);
  for (int i = 0; i < EngineCount(); ++i) state_.engines[i].running = true;
  UpdateAirData({});
  const EngineAir engineAir = AirForEngines();
  for (int i = 0; i < EngineCount(); ++i) SettleEngine(model_, engineAir, state_.engines[i]);
  started_ = true;
}

void Aircraft::BurnFuel(double dtSec) {
  double flow = 0.0;
  for (int i = 0; i < EngineCount(); ++i) flow += state_.engines[i].fuelFlowLbH;
  double total = 0.0;
  for (double g : state_.fuelGal) total += g;
  // The total is taken before burning, so the step that empties the tanks leaves the engines
  // running and the next call stops them.
  if (total <= 0.0) {
    // Out of fuel: the engines stop.
    for (auto& e : state_.engines) e.running = false;
    return;
  }
  // Each tank gives its share of what it holds.
  const double burn = std::min(total, flow * dtSec / 3600.0 / kFuelLbPerGal);
  // All shares use the total from before the burn: 5 gallons from tanks of 100, 100 and 50 take 2,
  // 2 and 1.
  for (double& g : state_.fuelGal) g = std::max(0.0, g - burn * g / total);
}

void Aircraft::Step(uint32_t stepMs, const Handles& handles) {
  if (!started_) return;
  const double dt = stepMs / 1000.0;
  AircraftState& s = state_;
  // Handles, wind or fuel may have changed since the last step, and the engines and drag below
  // need current values.
  UpdateAirData(handles);
  const EngineAir engineAir = AirForEngines();
  double thrust = 0.0;
  for (int i = 0; i < EngineCount(); ++i) {
    StepEngine(model_, engineAir, dt, s.engines[i]);
    thrust += s.engines[i].thrustLbf;
  }
  if (!s.onGround) {
    // Speed along the path: g x ((T - D) / W - sin(gamma)).
    const double tasFps = s.trueAirspeedKt * kFtPerSecPerKt;
    const double sinGamma = tasFps > 1.0 ? std::clamp(s.verticalSpeedFpm / 60.0 / tasFps, -1.0, 1.0) : 0.0;
    const double accel = kGravityFtPerSec2 * ((thrust - s.dragLbf) / GrossWeightLb() - sinGamma);
    // The position moves with the velocity at the start of the step.
    const GeoPosition next = RhumbStep(s.position, s.trackDeg, s.groundSpeedKt * dt / 3600.0);
    s.distanceFlownNm += s.groundSpeedKt * dt / 3600.0;
    s.position = next;
    s.trueAirspeedKt = std::max(0.0, (tasFps + accel * dt) / kFtPerSecPerKt);
    if (law_) {
      FlyVerticalLaw(dt, kGravityFtPerSec2 * (thrust - s.dragLbf) / GrossWeightLb());
    } else if (climbing_) {
      // Vertical: the commanded rate until the target altitude, which then holds.
      double next = s.altitudeFt + commandedFpm_ * dt / 60.0;
      const bool reached = targetAltitudeFt_ && ((commandedFpm_ > 0 && next >= *targetAltitudeFt_) ||
                                                 (commandedFpm_ < 0 && next <= *targetAltitudeFt_));
      if (reached) {
        // The target must be read before HoldAltitude clears it. That call also clears climbing_,
        // so the vertical speed below becomes 0.
        next = *targetAltitudeFt_;
        HoldAltitude();
      }
      s.verticalSpeedFpm = climbing_ ? commandedFpm_ : 0.0;
      s.altitudeFt = std::max(next, terrainFt_);
    } else {
      s.verticalSpeedFpm = 0.0;
    }
    // Runs after the speed update, so the turn uses the new airspeed; the position has already
    // moved along the old track.
    Roll(dt);
  } else if (rotationKt_) {
    // On the ground without a rotation speed neither branch runs: the aircraft stands still while
    // engines, fuel and elapsed time go on.
    RollOnRunway(dt, thrust, handles);
  }
  BurnFuel(dt);
  s.elapsedMs += stepMs;
  UpdateAirData(handles);
}

}  // namespace sim::aircraft
