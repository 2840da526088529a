// The vertical laws the autopilot flies and the takeoff roll (README.md,
// "Vertical laws" and "Takeoff roll").
#include <algorithm>
#include <cmath>

#include "host/sim/aircraft/aircraft.h"

namespace sim::aircraft {

void Aircraft::CommandVerticalLaw(const VerticalLaw& law) {
  climbing_ = false;
  commandedFpm_ = 0.0;
  targetAltitudeFt_.reset();
  law_ = law;
}

void Aircraft::BeginTakeoffRoll(double rotationKt) {
  if (!state_.onGround || !std::isfinite(rotationKt) || rotationKt <= 0.0) return;
  rotationKt_ = rotationKt;
}

// Zero-lift, lift-at-zero-alpha induced and handle drag of the aircraft on its wheels.
double Aircraft::GroundDragLbf(const AirState& air, double tasFps, const Handles& h) const {
  const double q = 0.5 * air.densitySlugFt3 * tasFps * tasFps;
  if (q <= 0.0) return 0.0;
  const double mach = tasFps / kFtPerSecPerKt / air.speedOfSoundKt;
  const double cd = model_.DragCoefficient(mach) + model_.InducedDragCoefficient(kLiftAtZeroAlpha) +
                    model_.HandleDragCoefficient(h.flap, h.gear, h.spoiler);
  return q * model_.WingAreaSqFt() * cd;
}

void Aircraft::RollOnRunway(double dtSec, double thrustLbf, const Handles& handles) {
  AircraftState& s = state_;
  (void)handles;  // the drag of this step was taken with them in UpdateAirData
  const double tasFps = s.trueAirspeedKt * kFtPerSecPerKt;
  const double weight = GrossWeightLb();
  const double lift = 0.5 * s.air.densitySlugFt3 * tasFps * tasFps * model_.WingAreaSqFt() * kLiftAtZeroAlpha;
  const double friction = kRollingFriction * std::max(0.0, weight - lift);
  const double accel = kGravityFtPerSec2 * (thrustLbf - s.dragLbf - friction) / weight;
  // The position moves along the runway heading with the speed at the start of the step.
  s.position = RhumbStep(s.position, s.trueHeadingDeg, s.groundSpeedKt * dtSec / 3600.0);
  s.distanceFlownNm += s.groundSpeedKt * dtSec / 3600.0;
  s.trueAirspeedKt = std::max(0.0, (tasFps + accel * dtSec) / kFtPerSecPerKt);
  const AirState air = AirAt(s.altitudeFt, isaDeviationC_);
  const double cas = CasFromMach(s.trueAirspeedKt / air.speedOfSoundKt, air.delta);
  if (cas >= *rotationKt_) {
    s.onGround = false;
    s.verticalSpeedFpm = 0.0;
    rotationKt_.reset();
  }
}

namespace {

// The height (ft) before the level-off altitude at which the capture of this
// rate (ft/min, toward the altitude) begins: the distance flown while the rate
// comes down to 0 at a constant deceleration over kCaptureTimeSec, or at
// kCaptureMaxDecelFpmPerSec when that is the gentler.
double CaptureHeightFt(double towardFpm) {
  const double v = std::fabs(towardFpm);
  return std::max(v * kCaptureTimeSec / 120.0, v * v / (120.0 * kCaptureMaxDecelFpmPerSec));
}

}  // namespace

// The law's vertical speed, reached at kVerticalAccelFpmPerSec; the altitude
// capture then takes the rate toward the level-off altitude down to 0 so that
// the aircraft levels exactly on it, and no step passes it.
void Aircraft::FlyVerticalLaw(double dtSec, double thrustAccelFps2) {
  AircraftState& s = state_;
  const VerticalLaw& law = *law_;
  // How fast the thrust (less the drag) rose since the step before.
  const double thrustRise = dtSec > 0.0 ? (thrustAccelFps2 - lastThrustAccelFps2_) / dtSec : 0.0;
  lastThrustAccelFps2_ = thrustAccelFps2;
  double wanted = law.feetPerMinute;
  bool speedToGain = false;  // a speed law whose target lies above the speed
  if (law.kind == VerticalLaw::Kind::kSpeed) {
    const double tasFps = s.trueAirspeedKt * kFtPerSecPerKt;
    const AirState air = AirAt(s.altitudeFt, isaDeviationC_);
    const double targetMach = law.holdMach ? law.mach : MachFromCas(law.casKt, air.delta);
    const double targetFps = targetMach * air.speedOfSoundKt * kFtPerSecPerKt;
    const double limit = kSpeedAccelLimitG * kGravityFtPerSec2;
    // The speed the present acceleration still adds while the path turns to
    // the one that holds the speed (the thrust still rising as it rose this
    // step), the turn planned at kSpeedLawTurnShare of the aircraft's
    // vertical acceleration, the rest kept for thrust still coming up. When
    // that would carry the speed past its target, the law aims short of it by
    // as much: the path turns now, and the speed meets its target as the path
    // arrives rather than passing it.
    const double speedFps = std::max(tasFps, 1.0);
    const double nowAccel = thrustAccelFps2 - kGravityFtPerSec2 * s.verticalSpeedFpm / 60.0 / speedFps;
    const double turnRate =
        kSpeedLawTurnShare * kGravityFtPerSec2 * kVerticalAccelFpmPerSec / 60.0 / speedFps;  // ft/s2 per s
    const double closing =
        nowAccel > 0.0 ? turnRate - std::max(0.0, thrustRise) : turnRate + std::min(0.0, thrustRise);
    // Thrust rising about as fast as the path turns: the turn counted at most
    // kSpeedLawTurnStretch times its length in steady thrust.
    const double turnSec = std::fabs(nowAccel) / std::max(closing, turnRate / kSpeedLawTurnStretch);
    const double onTheWayFps = std::isfinite(nowAccel * turnSec) ? nowAccel * turnSec / 2.0 : 0.0;
    const double toTarget = targetFps - tasFps;
    speedToGain = toTarget > 0.0;
    const bool passes = std::fabs(onTheWayFps) > std::fabs(toTarget) && onTheWayFps * toTarget > 0.0;
    const double accel =
        std::clamp((passes ? toTarget - onTheWayFps : toTarget) / kSpeedOnPitchTimeConstantSec, -limit, limit);
    // dV/dt = (T - D) / W g - g sin(gamma): the path angle that leaves `accel`.
    const double sinGamma = std::clamp((thrustAccelFps2 - accel) / kGravityFtPerSec2, -0.5, 0.5);
    wanted = sinGamma * tasFps * 60.0;
    // The law climbs or descends to its level-off altitude, never away from
    // it: short of thrust to accelerate in a climb, it accelerates level.
    if (law.levelOffFt) {
      const double toLevel = *law.levelOffFt - s.altitudeFt;
      if (toLevel > 0.0) wanted = std::max(wanted, 0.0);
      if (toLevel < 0.0) wanted = std::min(wanted, 0.0);
    }
  } else if (law.feetPerMinute == 0.0 && law.levelOffFt) {
    // Rate 0 with a level-off altitude holds that altitude: back onto it along
    // the curve of a capture at kHoldReturnDecelFpmPerSec, which ends on it.
    const double distance = *law.levelOffFt - s.altitudeFt;
    const double onCurve = std::sqrt(120.0 * kHoldReturnDecelFpmPerSec * std::fabs(distance));
    wanted = std::copysign(std::min(onCurve, kHoldReturnMaxFpm), distance);
  }
  if (!std::isfinite(wanted)) wanted = 0.0;
  const double maxChange = kVerticalAccelFpmPerSec * dtSec;
  double fpm = s.verticalSpeedFpm + std::clamp(wanted - s.verticalSpeedFpm, -maxChange, maxChange);
  double next = s.altitudeFt + fpm * dtSec / 60.0;
  if (law.levelOffFt) {
    const double level = *law.levelOffFt;
    const double distance = level - s.altitudeFt;
    const double sign = distance > 0.0 ? 1.0 : -1.0;
    const double gap = std::fabs(distance);
    const double toward = s.verticalSpeedFpm * sign;  // the present rate toward the altitude
    bool levels = gap < 1e-9;
    // The capture begins when the next step would end inside the capture
    // height; from then on the deceleration is the one that levels on it. Each
    // step moves with its new rate, so over the steps to come the rate V at
    // deceleration a covers V^2 / 2a less half a step: a = V^2 / (2 gap + V dt)
    // (in ft and ft/s) holds from step to step and ends on the altitude.
    if (!levels && toward > 0.0 && gap - toward * dtSec / 60.0 <= CaptureHeightFt(toward)) {
      const double decelFpmPerSec = toward * toward / (120.0 * gap + toward * dtSec);
      const double capture = toward - decelFpmPerSec * dtSec;
      levels = capture <= 0.0;  // within half a step of the altitude
      // The law may ask for less; but a climb whose speed is still to gain
      // finishes its capture as the autopilot's altitude capture does (the
      // speed comes level), rather than stopping short of the altitude.
      const bool finishClimb = speedToGain && sign > 0.0;
      fpm = finishClimb ? sign * capture : sign * std::min(capture, fpm * sign);
    }
    next = s.altitudeFt + fpm * dtSec / 60.0;
    if (!levels && fpm * sign > 0.0) levels = (next - level) * sign >= 0.0;
    if (levels) {
      next = level;
      fpm = 0.0;
    }
  }
  s.verticalSpeedFpm = fpm;
  s.altitudeFt = std::max(next, terrainFt_);
}

}  // namespace sim::aircraft
