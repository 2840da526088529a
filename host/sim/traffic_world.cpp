#include "host/sim/traffic_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {
namespace {

// host/ stands below common/ and takes nothing from it: the full pi of its own.
constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusM = 6371000.0;
constexpr double kMetresPerNm = 1852.0;

const char* const kVariables[] = {"PLANE LATITUDE",  "PLANE LONGITUDE",  "PLANE ALTITUDE",
                                  "INDICATED ALTITUDE", "PLANE HEADING DEGREES TRUE", "GROUND VELOCITY",
                                  "VELOCITY WORLD Y", "ATC ID",           "ENG COMBUSTION"};
const char* const kUnits[] = {"FEET", "BOOL", "DEGREES", "KNOTS", "FEET PER MINUTE"};

template <size_t N>
int32_t IndexOf(const char* const (&names)[N], const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < N; ++i) {
    if (std::strcmp(names[i], name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

double Radians(double deg) { return deg * kPi / 180.0; }

}  // namespace

TrafficWorld::TrafficWorld(std::function<void(double*, double*)> ownPosition) : ownPosition_(std::move(ownPosition)) {}

void TrafficWorld::Add(const TrafficObject& object) {
  if (TrafficObject* existing = Find(object.id)) {
    *existing = object;
    return;
  }
  objects_.push_back(object);
}

bool TrafficWorld::Remove(uint32_t id) {
  const auto before = objects_.size();
  std::erase_if(objects_, [id](const TrafficObject& o) { return o.id == id; });
  return objects_.size() != before;
}

TrafficObject* TrafficWorld::Find(uint32_t id) {
  for (TrafficObject& o : objects_) {
    if (o.id == id) return &o;
  }
  return nullptr;
}

void TrafficWorld::Step(uint64_t ms) {
  const double seconds = static_cast<double>(ms) / 1000.0;
  for (TrafficObject& o : objects_) {
    const double nm = o.groundSpeedKt * seconds / 3600.0;
    const double heading = Radians(o.headingDeg);
    o.latitude += nm * std::cos(heading) / 60.0;
    const double c = std::cos(Radians(o.latitude));
    if (c > 1e-9) o.longitude += nm * std::sin(heading) / 60.0 / c;
    if (o.longitude > 180.0) o.longitude -= 360.0;
    if (o.longitude < -180.0) o.longitude += 360.0;
    const double climbFt = o.verticalSpeedFpm * seconds / 60.0;
    o.altitudeFt += climbFt;
    o.indicatedAltitudeFt += climbFt;
  }
}

void* TrafficWorld::QueryService(const char* name) {
  if (name == nullptr || std::strcmp(name, "ITrafficInfo") != 0) return nullptr;
  return static_cast<ITrafficInfo*>(this);
}

int32_t TrafficWorld::VariableId(const char* name) { return IndexOf(kVariables, name); }
int32_t TrafficWorld::UnitId(const char* name) { return IndexOf(kUnits, name); }

double TrafficWorld::DistanceM(double lat1, double lon1, double lat2, double lon2) {
  const double dLat = Radians(lat2 - lat1);
  const double dLon = Radians(lon2 - lon1);
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(Radians(lat1)) * std::cos(Radians(lat2)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2.0 * kEarthRadiusM * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1.0 - a)));
}

int32_t TrafficWorld::ObjectsInRadius(double radiusM, int32_t maxCount, uint32_t* ids) {
  double lat = 0, lon = 0;
  if (ownPosition_) ownPosition_(&lat, &lon);
  int32_t count = 0;
  for (const TrafficObject& o : objects_) {
    if (count >= maxCount || ids == nullptr) break;
    if (DistanceM(lat, lon, o.latitude, o.longitude) <= radiusM) ids[count++] = o.id;
  }
  return count;
}

const TrafficObject* TrafficWorld::Readable(uint32_t id) const {
  for (const TrafficObject& o : objects_) {
    if (o.id == id) return o.failing ? nullptr : &o;
  }
  return nullptr;
}

int32_t TrafficWorld::DoubleValue(uint32_t objectId, int32_t variableId, int32_t unitId, double* value, int32_t) {
  const TrafficObject* o = Readable(objectId);
  if (o == nullptr || value == nullptr) return 0;
  const std::pair<int32_t, double> values[] = {
      {IndexOf(kUnits, "DEGREES"), o->latitude},       {IndexOf(kUnits, "DEGREES"), o->longitude},
      {IndexOf(kUnits, "FEET"), o->altitudeFt},        {IndexOf(kUnits, "FEET"), o->indicatedAltitudeFt},
      {IndexOf(kUnits, "DEGREES"), o->headingDeg},     {IndexOf(kUnits, "KNOTS"), o->groundSpeedKt},
      {IndexOf(kUnits, "FEET PER MINUTE"), o->verticalSpeedFpm}, {-1, 0.0},
      {IndexOf(kUnits, "BOOL"), o->engineRunning ? 1.0 : 0.0},
  };
  if (variableId < 0 || variableId >= static_cast<int32_t>(std::size(values))) return 0;
  if (values[variableId].first != unitId) return 0;
  *value = values[variableId].second;
  return 1;
}

int32_t TrafficWorld::StringValue(uint32_t objectId, int32_t variableId, char* buffer, int32_t size, int32_t) {
  const TrafficObject* o = Readable(objectId);
  if (o == nullptr || buffer == nullptr || size <= 0 || variableId != IndexOf(kVariables, "ATC ID")) return 0;
  // The buffer gets what fits and no terminator when the text fills it.
  const size_t n = std::min(o->atcId.size(), static_cast<size_t>(size));
  std::memcpy(buffer, o->atcId.data(), n);
  if (n < static_cast<size_t>(size)) buffer[n] = '\0';
  return 1;
}

const char* TrafficWorld::Name(uint32_t objectId) {
  const TrafficObject* o = Readable(objectId);
  return o == nullptr ? nullptr : o->atcId.c_str();
}

}  // namespace sim
