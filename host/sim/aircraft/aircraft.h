// The stand-in's aircraft: a point mass over a spherical earth with its engines,
// stepped with a fixed time step (the simulator's frame period) in double
// precision. Nothing here reads a clock or a random source: the same commands
// give the same flight, bit for bit. Equations and constants: README.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/sim/aircraft/vertical_path_command.h"
#include "host/sim/aircraft/aircraft_model.h"
#include "host/sim/aircraft/atmosphere.h"
#include "host/sim/aircraft/engines.h"
#include "host/sim/aircraft/sphere_motion.h"
#include "host/sim/aircraft/wind_layers.h"

namespace sim::aircraft {

inline constexpr int kMaxEngines = 2;
inline constexpr int kFuelTanks = 3;
inline constexpr double kFuelLbPerGal = 6.7;
// Lift curve of the angle-of-attack reading: CL = kLiftAtZeroAlpha + slope x alpha.
inline constexpr double kLiftSlopePerRad = 5.5;
inline constexpr double kLiftAtZeroAlpha = 0.25;
// Roll: the bank moves toward the commanded bank at this rate, and no command
// banks the aircraft beyond the limit (degrees, degrees per second).
inline constexpr double kRollRateDegPerSec = 5.0;
inline constexpr double kMaxBankDeg = 35.0;
// Vertical laws the autopilot chooses: the vertical speed moves toward the
// law's rate by at most this much per second (ft/min per s, about 0.1 g).
inline constexpr double kVerticalAccelFpmPerSec = 200.0;
// Altitude capture, as an airliner's autopilot levels off: it begins at a
// height in proportion to the vertical speed (the rate x kCaptureTimeSec / 2:
// 333 ft at 2000 ft/min) and brings the rate to 0 at a constant deceleration,
// level on the altitude kCaptureTimeSec later. Above kCaptureMaxDecelFpmPerSec
// x kCaptureTimeSec (4000 ft/min) it begins earlier, at that deceleration, and
// levels within rate / kCaptureMaxDecelFpmPerSec (30 s at 6000 ft/min).
inline constexpr double kCaptureTimeSec = 20.0;
inline constexpr double kCaptureMaxDecelFpmPerSec = kVerticalAccelFpmPerSec;
// A hold begun off its altitude goes back on the capture's curve for this
// deceleration (ft/min per s, about 0.05 g), at most at kHoldReturnMaxFpm.
inline constexpr double kHoldReturnDecelFpmPerSec = 100.0;
inline constexpr double kHoldReturnMaxFpm = 1000.0;
// Speed on pitch: the flight path that brings the speed to its target with this
// time constant (s), the acceleration along the path held within kSpeedAccelLimitG.
inline constexpr double kSpeedOnPitchTimeConstantSec = 5.0;
inline constexpr double kSpeedAccelLimitG = 0.05;
// The speed law plans the turn of its path at this share of
// kVerticalAccelFpmPerSec, and counts a turn that rising thrust lengthens at
// most kSpeedLawTurnStretch times as long (README.md, "Vertical laws").
inline constexpr double kSpeedLawTurnShare = 0.5;
inline constexpr double kSpeedLawTurnStretch = 10.0;
// Takeoff roll: rolling friction coefficient (of the weight less the lift).
inline constexpr double kRollingFriction = 0.02;
// The type's clean operating limits: the maximum operating speed (CAS, kt) and
// Mach. The lower of the two, as a CAS at the altitude flown, is the maximum
// operating speed the simulator shows; flap and gear placards are the displays' own.
inline constexpr double kMaxOperatingCasKt = 360.0;
inline constexpr double kMaxOperatingMach = 0.86;

struct AirStart {
  GeoPosition position;
  double altitudeFt = 0.0;
  double casKt = 250.0;
  double trueHeadingDeg = 0.0;
};

struct GroundStart {
  GeoPosition position;
  double trueHeadingDeg = 0.0;  // the field elevation is the terrain elevation
};

// The control handles as the simulator holds them (0..16384).
struct Handles {
  double flap = 0.0;
  double gear = 0.0;
  double spoiler = 0.0;
};

// Clock: day of year (1..366) and seconds of the day.
struct ClockStart {
  int dayOfYear = 1;
  int secondOfDay = 12 * 3600;
};

// What the autopilot asks of the vertical path, as the aircraft flies it.
using VerticalLaw = ::VerticalPathCommand;

struct AircraftState {
  GeoPosition position;
  double altitudeFt = 0.0;
  double trueHeadingDeg = 0.0;
  double bankDeg = 0.0;  // right wing down positive
  double trueAirspeedKt = 0.0;
  double verticalSpeedFpm = 0.0;
  bool onGround = false;
  std::array<double, kFuelTanks> fuelGal{};
  std::array<EngineState, kMaxEngines> engines{};
  // Results of the last step.
  AirState air;
  double mach = 0.0;
  double calibratedAirspeedKt = 0.0;
  double totalTemperatureC = 15.0;
  double dragLbf = 0.0;
  double angleOfAttackRad = 0.0;
  // The flight path angle and the angle of attack, nose up positive; 0 on the ground.
  double pitchDeg = 0.0;
  double maxOperatingCasKt = kMaxOperatingCasKt;
  double groundSpeedKt = 0.0;
  double groundEastKt = 0.0, groundNorthKt = 0.0;
  double trackDeg = 0.0;
  WindVector wind;
  double distanceFlownNm = 0.0;  // over the ground since the start
  uint64_t elapsedMs = 0;        // since the start
};

class Aircraft {
 public:
  explicit Aircraft(const AircraftModel& model) : model_(model) {}

  // A start in the air: level at the altitude and calibrated airspeed, engines
  // running with the levers where the thrust meets the drag.
  void StartInAir(const AirStart& start);
  // Parked on the ground at the terrain elevation, engines running at idle.
  void StartParked(const GroundStart& start);
  bool Started() const { return started_; }

  void SetWindLayer(const WindLayer& layer) { wind_.Set(layer); }
  void ClearWind() { wind_.Clear(); }
  void SetIsaDeviation(double celsius) { isaDeviationC_ = celsius; }
  void SetTerrainElevation(double feet) { terrainFt_ = feet; }
  void SetClock(const ClockStart& clock) { clock_ = clock; }
  void SetFuel(int tank, double gallons);
  void SetLevers(double lever);  // both engines, 0..1
  void SetLever(int engine, double lever);

  // Vertical behaviour: hold the altitude, or climb or descend at a rate until
  // the target altitude (then hold it).
  void HoldAltitude();
  void CommandVerticalSpeed(double feetPerMinute, std::optional<double> untilAltitudeFt);
  // Roll toward this bank (degrees, right wing down positive), held within
  // kMaxBankDeg; a value that is not finite changes nothing. A start commands 0.
  void CommandBank(double bankDeg);
  double CommandedBankDeg() const { return commandedBankDeg_; }
  // The autopilot's vertical law (replaces HoldAltitude / CommandVerticalSpeed
  // until one of those is called); the vertical speed changes smoothly.
  void CommandVerticalLaw(const VerticalLaw& law);
  bool FlyingVerticalLaw() const { return law_.has_value(); }
  // On the ground: roll along the heading with the thrust, lifting off at this
  // calibrated airspeed (kt). Parked otherwise. A start ends the roll.
  void BeginTakeoffRoll(double rotationKt);
  bool TakeoffRolling() const { return rotationKt_.has_value(); }

  // One fixed step; the frame period in milliseconds.
  void Step(uint32_t stepMs, const Handles& handles);

  const AircraftState& State() const { return state_; }
  double GrossWeightLb() const;
  double TerrainElevationFt() const { return terrainFt_; }
  double IsaDeviationC() const { return isaDeviationC_; }
  const WindLayers& Wind() const { return wind_; }
  // Day of year, hour, minute and second of the clock now.
  void ClockNow(int* day, int* hour, int* minute, int* second) const;
  double MagneticVariationDeg() const { return magneticVariationDeg_; }
  int EngineCount() const;

 private:
  EngineAir AirForEngines() const;
  double DragLbf(const AirState& air, double tasFps, double flightPathRad, const Handles& handles) const;
  double GroundDragLbf(const AirState& air, double tasFps, const Handles& handles) const;
  void UpdateAirData(const Handles& handles);
  void BurnFuel(double dtSec);
  void Roll(double dtSec);
  // Vertical step of the autopilot's law; the along-path acceleration without
  // the slope term, (T - D) / W x g, in ft/s^2.
  void FlyVerticalLaw(double dtSec, double thrustAccelFps2);
  // One step of the takeoff roll (on the ground).
  void RollOnRunway(double dtSec, double thrustLbf, const Handles& handles);

  const AircraftModel& model_;
  AircraftState state_;
  WindLayers wind_;
  double isaDeviationC_ = 0.0;
  double terrainFt_ = 0.0;
  ClockStart clock_;
  bool started_ = false;
  bool climbing_ = false;
  double commandedFpm_ = 0.0;
  std::optional<double> targetAltitudeFt_;
  double commandedBankDeg_ = 0.0;
  double magneticVariationDeg_ = 0.0;
  std::optional<VerticalLaw> law_;
  double lastThrustAccelFps2_ = 0.0;  // of the step before, for the speed law's look ahead
  std::optional<double> rotationKt_;
};

}  // namespace sim::aircraft
