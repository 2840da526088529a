// The stand-in aircraft's type data, built from the aircraft files of the
// simulator folder with the same reader the gauge modules use.
#pragma once

#include <functional>
#include <memory>

#include "common/acsys/performance_model.h"
#include "host/sim/aircraft/aircraft_model.h"

namespace sim {

class FileAircraftModel : public aircraft::AircraftModel {
 public:
  // payloadOverride: the loading's payload (lb) when not negative; else the
  // aircraft files' payload counts.
  FileAircraftModel(const PerformanceModel& model, std::function<double()> payloadOverride);

  int EngineCount() const override;
  double WingAreaSqFt() const override;
  double DragCoefficient(double mach) const override;
  double InducedDragCoefficient(double liftCoefficient) const override;
  double HandleDragCoefficient(double flapHandle, double gearHandle, double spoilerHandle) const override;
  double StaticThrustLbf() const override;
  double InletAreaSqFt() const override;
  double ThrustFraction(double n1, double mach, double totalTempC) const override;
  double RamDragFactor(double n1, double mach, double totalTempC) const override;
  double N1ForLever(double leverPercent, double mach, double totalTempC, double altitudeFt) const override;
  double EmptyWeightLb() const override;
  double PayloadLb() const override;
  double MagneticVariationDeg(double latitudeDeg, double longitudeDeg) const override;

  const PerformanceModel& Model() const { return *model_; }

 private:
  std::unique_ptr<PerformanceModel> model_;
  std::function<double()> payloadOverride_;
};

// Reads the aircraft files under the current directory (the simulator folder).
std::unique_ptr<FileAircraftModel> ReadAircraftFiles(std::function<double()> payloadOverride);

}  // namespace sim
