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

// The law's vertical speed, reached at kVerticalAccelFpmPerSec; the altitude
// capture then limits the rate toward the level-off altitude so that no step
// passes it, and the aircraft levels exactly on it.
void Aircraft::FlyVerticalLaw(double dtSec, double thrustAccelFps2) {
  AircraftState& s = state_;
  const VerticalLaw& law = *law_;
  double wanted = law.feetPerMinute;
  if (law.kind == VerticalLaw::Kind::kSpeed) {
    const double tasFps = s.trueAirspeedKt * kFtPerSecPerKt;
    const AirState air = AirAt(s.altitudeFt, isaDeviationC_);
    const double targetMach = law.holdMach ? law.mach : MachFromCas(law.casKt, air.delta);
    const double targetFps = targetMach * air.speedOfSoundKt * kFtPerSecPerKt;
    const double limit = kSpeedAccelLimitG * kGravityFtPerSec2;
    const double accel = std::clamp((targetFps - tasFps) / kSpeedOnPitchTimeConstantSec, -limit, limit);
    // dV/dt = (T - D) / W g - g sin(gamma): the path angle that leaves `accel`.
    const double sinGamma = std::clamp((thrustAccelFps2 - accel) / kGravityFtPerSec2, -0.5, 0.5);
    wanted = sinGamma * tasFps * 60.0;
  } else if (law.feetPerMinute == 0.0 && law.levelOffFt) {
    // Rate 0 with a level-off altitude holds that altitude: back onto it at the capture rate.
    const double distance = *law.levelOffFt - s.altitudeFt;
    wanted = std::copysign(std::max(kCaptureGainPerSec * std::fabs(distance) * 60.0, kCaptureMinFpm), distance);
    if (distance == 0.0) wanted = 0.0;
  }
  if (!std::isfinite(wanted)) wanted = 0.0;
  const double maxChange = kVerticalAccelFpmPerSec * dtSec;
  double fpm = s.verticalSpeedFpm + std::clamp(wanted - s.verticalSpeedFpm, -maxChange, maxChange);
  double next = s.altitudeFt + fpm * dtSec / 60.0;
  if (law.levelOffFt) {
    const double level = *law.levelOffFt;
    const double distance = level - s.altitudeFt;
    const bool toward = (distance > 0.0 && fpm > 0.0) || (distance < 0.0 && fpm < 0.0);
    if (std::fabs(distance) < 1e-9) {
      fpm = 0.0;
      next = level;
    } else if (toward) {
      const double cap = std::max(kCaptureGainPerSec * std::fabs(distance) * 60.0, kCaptureMinFpm);
      fpm = std::copysign(std::min(std::fabs(fpm), cap), fpm);
      next = s.altitudeFt + fpm * dtSec / 60.0;
      if ((distance > 0.0 && next >= level) || (distance < 0.0 && next <= level)) {
        next = level;
        fpm = 0.0;
      }
    }
  }
  s.verticalSpeedFpm = fpm;
  s.altitudeFt = std::max(next, terrainFt_);
}

}  // namespace sim::aircraft
