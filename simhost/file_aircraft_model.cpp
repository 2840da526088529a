#include "simhost/file_aircraft_model.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "common/aircraft/build_performance_model.h"
#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/throttle_lever_model.h"

namespace sim {
namespace {

constexpr double kHandleRange = 16384.0;

}  // namespace

FileAircraftModel::FileAircraftModel(const PerformanceModel& model, std::function<double()> payloadOverride)
    : model_(std::make_unique<PerformanceModel>(model)), payloadOverride_(std::move(payloadOverride)) {}

int FileAircraftModel::EngineCount() const { return model_->engineCount; }
double FileAircraftModel::WingAreaSqFt() const { return model_->wingArea; }
double FileAircraftModel::DragCoefficient(double mach) const { return ::DragCoefficient(mach, model_.get()); }

double FileAircraftModel::InducedDragCoefficient(double lift) const {
  const double den = std::numbers::pi * model_->aspectRatio * model_->oswaldEfficiency;
  return den > 0.0 ? lift * lift / den : 0.0;
}

double FileAircraftModel::HandleDragCoefficient(double flap, double gear, double spoiler) const {
  const PerformanceModel& m = *model_;
  return m.cdFlaps * m.flapLimit * flap / kHandleRange + m.cdGear * gear / kHandleRange +
         m.cdSpoilers * m.spoilerLimit * spoiler / kHandleRange;
}

double FileAircraftModel::StaticThrustLbf() const { return model_->staticThrust; }
double FileAircraftModel::InletAreaSqFt() const { return model_->inletArea; }

double FileAircraftModel::ThrustFraction(double n1, double mach, double tatC) const {
  return ThrustFromTable(n1, mach, tatC, model_.get());
}

double FileAircraftModel::RamDragFactor(double n1, double mach, double tatC) const {
  return FuelFlowFromTable(n1, mach, tatC, model_.get());
}

double FileAircraftModel::N1ForLever(double leverPercent, double mach, double tatC, double altitudeFt) const {
  return N1ForThrottlePosition(leverPercent, mach, tatC, altitudeFt, nullptr, nullptr, model_.get());
}

double FileAircraftModel::EmptyWeightLb() const { return model_->emptyWeight; }

double FileAircraftModel::PayloadLb() const {
  const double loaded = payloadOverride_ ? payloadOverride_() : -1.0;
  return loaded >= 0.0 ? loaded : model_->payloadTotal;
}

double FileAircraftModel::MagneticVariationDeg(double latitudeDeg, double longitudeDeg) const {
  // The FMC's own model, set and date, so that its courses and the compass agree.
  return RadToDeg(MagneticVariation(DegToRad(latitudeDeg), DegToRad(longitudeDeg), 0.0, JulianDay(89, 1, 1),
                                    IGRF_1995, nullptr));
}

std::unique_ptr<FileAircraftModel> ReadAircraftFiles(std::function<double()> payloadOverride) {
  PerformanceModel model;
  std::memset(&model, 0, sizeof model);
  acsys::BuildPerformanceModel(&model);
  return std::make_unique<FileAircraftModel>(model, std::move(payloadOverride));
}

}  // namespace sim
