/*
 * Lays Aircraft.cfg values over a PerformanceModel, so it must run after the flight-model file has
 * been decoded. ReadAircraftCfg wraps the path in a WindowsProfileSource, and ApplyAircraftCfg
 * asks it for each key through CfgReader, which parses the text and scales the number to the
 * model's unit. The payload sums, aspect ratio and fuel flow scalar are set on each run, whether
 * or not their keys exist.
 */
#include "common/aircraft/aircraft_cfg_reader.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "common/aircraft/leading_number.h"
#include "common/acsys/performance_model.h"
#include "common/geo/angle_units.h"
#include "host/win/windows.h"

namespace acsys {
namespace {

constexpr double kDefaultFuelFlowScalar = 0.578;
// The Windows profile functions ignore case in section and key names, so the mixed spellings here
// do not matter.
constexpr const char* kGeometry = "airplane_geometry";
constexpr const char* kWeights = "WEIGHT_AND_BALANCE";

class CfgReader {
 public:
  explicit CfgReader(const ProfileSource& cfg) : cfg_(cfg) {}

  std::optional<double> Number(const char* section, const char* key) const {
    const std::string text = cfg_.Get(section, key);
    if (text.empty()) return std::nullopt;
    // Only the first number of a list counts; text that does not begin with one gives nothing,
    // just like a missing key.
    return LeadingNumber(text);
  }
  // field := value x scale when the key gives a number.
  void Take(const char* section, const char* key, double& field, double scale = 1.0) const {
    // A key that says 0 is a number and does overwrite the field.
    if (auto v = Number(section, key)) field = *v * scale;
  }

 private:
  const ProfileSource& cfg_;
};

// A station load beyond this many pounds is a damaged line, not a load.
constexpr double kMaxStationLoad = 1e7;

// Adds the stations first to last, both included. Missing, unreadable or oversized loads add
// nothing; negative ones count.
double StationSum(const CfgReader& cfg, int first, int last) {
  double sum = 0.0;
  for (int i = first; i <= last; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "station_load.%d", i);
    auto v = cfg.Number(kWeights, key);
    if (v && std::fabs(*v) <= kMaxStationLoad) sum += *v;
  }
  return sum;
}

}  // namespace

void ApplyAircraftCfg(const ProfileSource& source, PerformanceModel* model) {
  if (model == nullptr) return;
  PerformanceModel& m = *model;
  const CfgReader cfg(source);
  const double degrees = geo::kAircraftAngles.RadiansPerDegree();

  cfg.Take(kGeometry, "elevator_area", m.elevatorArea);
  cfg.Take(kGeometry, "elevator_up_limit", m.elevatorUpLimit, degrees);
  cfg.Take(kGeometry, "elevator_down_limit", m.elevatorDownLimit, degrees);
  cfg.Take(kGeometry, "aileron_up_limit", m.aileronUpLimit, degrees);
  cfg.Take(kGeometry, "aileron_down_limit", m.aileronDownLimit, degrees);
  cfg.Take(kGeometry, "flap_limit", m.flapLimit, degrees);
  cfg.Take(kGeometry, "spoiler_limit", m.spoilerLimit, degrees);

  cfg.Take(kWeights, "empty_weight", m.emptyWeight);
  // Unlike the Take fields, these do not keep earlier values: without station keys they become 0.
  // Stations above 8 are not added.
  m.payloadForward = StationSum(cfg, 0, 3);
  m.payloadAft = StationSum(cfg, 4, 8);
  m.payloadTotal = m.payloadForward + m.payloadAft;

  // The span is taken as it is, without the division by 12 used for the flight-model file. Area
  // and span must both be settled before the ratio below.
  cfg.Take(kGeometry, "wing_area", m.wingArea);
  cfg.Take(kGeometry, "wing_span", m.wingSpan);
  cfg.Take(kGeometry, "oswald_efficiency_factor", m.oswaldEfficiency);
  // The model holds this times 12: a key of 22.5 becomes 270.
  cfg.Take(kGeometry, "wing_root_chord", m.wingRootChord, 12.0);
  // Computed whatever the sources gave; a zero wing area gives 0, not infinity.
  const double ratio = m.wingArea != 0.0 ? m.wingSpan * m.wingSpan / m.wingArea : 0.0;
  m.aspectRatio = std::isfinite(ratio) ? ratio : 0.0;

  cfg.Take(kGeometry, "htail_area", m.htailArea);
  cfg.Take(kGeometry, "htail_span", m.htailSpan);
  cfg.Take(kGeometry, "htail_pos_lon", m.htailPosLon, 12.0);
  cfg.Take(kGeometry, "htail_incidence", m.htailIncidence, degrees);

  cfg.Take("TurbineEngineData", "static_thrust", m.staticThrust);
  cfg.Take("TurbineEngineData", "inlet_area", m.inletArea);

  // The default is stored unhalved, while a key's value is halved: 1.2 in the file gives 0.6.
  m.fuelFlowScalar = kDefaultFuelFlowScalar;
  cfg.Take("GeneralEngineData", "fuel_flow_scalar", m.fuelFlowScalar, 0.5);
}

}  // namespace acsys

namespace {

// Keys through the Windows profile functions, 300 characters at most.
class WindowsProfileSource final : public acsys::ProfileSource {
 public:
  // Keeps the pointer, not a copy, so the path must outlive this object.
  explicit WindowsProfileSource(const char* path) : path_(path) {}
  std::string Get(const char* section, const char* key) const override {
    // Without a path each key reads as missing, and ApplyAircraftCfg still sets its computed
    // fields and default.
    if (path_ == nullptr || path_[0] == '\0') return {};
    char value[300] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, path_);
    value[sizeof value - 1] = '\0';
    return value;
  }

 private:
  const char* path_;
};

}  // namespace

void ReadAircraftCfg(const char* path, PerformanceModel* model) {
  const WindowsProfileSource cfg(path);
  acsys::ApplyAircraftCfg(cfg, model);
}
