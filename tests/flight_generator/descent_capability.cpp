#include "tests/flight_generator/descent_capability.h"

#include <filesystem>
#include <memory>
#include <string>

#include "host/sim/aircraft/atmosphere.h"
#include "host/sim/aircraft/engines.h"
#include "host/sim/sim_root.h"
#include "host/win/host.h"
#include "simhost/file_aircraft_model.h"

namespace flightgen {
namespace {

constexpr double kFtPerNm = 6076.12;
// The autothrottle's idle in the air: the lowest N1 thrust management sets
// aloft (24 % on the ground).
constexpr double kFlightIdleN1 = 32.0;

// The aircraft files read as simhost reads them: from a simulator folder laid
// out from the data folder, for the time of the reading only.
std::unique_ptr<sim::FileAircraftModel> ReadAircraft() {
  namespace fs = std::filesystem;
  const fs::path before = host::SimRoot();
  const fs::path root = sim::MakeTempSimRoot();
  std::string error;
  if (!root.empty() && sim::LayOutSimRoot(root, AV_FLIGHTGEN_DATA_DIR, fs::path(), &error)) host::SetSimRoot(root);
  std::unique_ptr<sim::FileAircraftModel> model = sim::ReadAircraftFiles(nullptr);
  host::SetSimRoot(before);
  std::error_code ec;
  if (!root.empty()) fs::remove_all(root, ec);
  return model;
}

double TasKt(double altitudeFt, double casKt, double isaDeviationC) {
  const sim::aircraft::AirState air = sim::aircraft::AirAt(altitudeFt, isaDeviationC);
  return sim::aircraft::MachFromCas(casKt, air.delta) * air.speedOfSoundKt;
}

// Held at one calibrated airspeed, the aircraft slows in true airspeed as it
// descends: the kinetic energy it gives up takes a share of the excess drag,
// and the path is shallower by 1 + (V/g) dV/dh than a steady true airspeed's.
double ConstantCasEnergyShare(double altitudeFt, double casKt, double isaDeviationC) {
  constexpr double kStepFt = 100.0;
  const double v = TasKt(altitudeFt, casKt, isaDeviationC) * sim::aircraft::kFtPerSecPerKt;
  const double dvdh = (TasKt(altitudeFt + kStepFt, casKt, isaDeviationC) -
                       TasKt(altitudeFt - kStepFt, casKt, isaDeviationC)) *
                      sim::aircraft::kFtPerSecPerKt / (2.0 * kStepFt);
  return 1.0 + v / sim::aircraft::kGravityFtPerSec2 * dvdh;
}

}  // namespace

const sim::aircraft::AircraftModel& StandInAircraft() {
  static const std::unique_ptr<sim::FileAircraftModel> model = ReadAircraft();
  return *model;
}

double IdleSpeedbrakeGradientFtPerNm(double weightLb, double altitudeFt, double casKt, double isaDeviationC,
                                     double tailwindKt) {
  return IdleGradientFtPerNm(weightLb, altitudeFt, casKt, isaDeviationC, tailwindKt, kSpeedbrakeFlightDetent);
}

double IdleGradientFtPerNm(double weightLb, double altitudeFt, double casKt, double isaDeviationC, double tailwindKt,
                           int handle) {
  using namespace sim::aircraft;
  const sim::aircraft::AircraftModel& model = StandInAircraft();
  EngineAir engines;
  engines.air = AirAt(altitudeFt, isaDeviationC);
  engines.altitudeFt = altitudeFt;
  engines.mach = MachFromCas(casKt, engines.air.delta);
  const double tasKt = engines.mach * engines.air.speedOfSoundKt;
  engines.trueAirspeedFps = tasKt * kFtPerSecPerKt;
  const double thrust = model.EngineCount() * NetThrustLbf(model, kFlightIdleN1, engines);
  const double q = 0.5 * engines.air.densitySlugFt3 * engines.trueAirspeedFps * engines.trueAirspeedFps;
  const double area = model.WingAreaSqFt();
  // At a steady calibrated airspeed the weight's share along the path,
  // W sin(gamma), meets the drag less the thrust, less what the slowing true
  // airspeed gives back (lift taken as the weight: cos(gamma) is above 0.99).
  const double cd = model.DragCoefficient(engines.mach) + model.InducedDragCoefficient(weightLb / (q * area)) +
                    model.HandleDragCoefficient(0.0, 0.0, handle);
  const double sinGamma =
      (q * area * cd - thrust) / weightLb / ConstantCasEnergyShare(altitudeFt, casKt, isaDeviationC);
  const double groundKt = tasKt + tailwindKt;
  if (groundKt <= 0.0) return 0.0;
  return sinGamma * tasKt * kFtPerNm / groundKt;
}

double SlowDownHeightFt(double altitudeFt, double fromCasKt, double toCasKt, double isaDeviationC) {
  if (!(fromCasKt > toCasKt)) return 0.0;
  const double from = TasKt(altitudeFt, fromCasKt, isaDeviationC) * sim::aircraft::kFtPerSecPerKt;
  const double to = TasKt(altitudeFt, toCasKt, isaDeviationC) * sim::aircraft::kFtPerSecPerKt;
  return (from * from - to * to) / (2.0 * sim::aircraft::kGravityFtPerSec2);
}

}  // namespace flightgen
