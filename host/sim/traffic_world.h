// The simulator's other aircraft: objects that move along their heading and
// vertical speed on virtual time, offered to the modules as "ITrafficInfo"
// through query_interface_by_name. Deterministic: the same script gives the same
// positions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/gauge/traffic_info.h"

namespace sim {

struct TrafficObject {
  uint32_t id = 0;
  double latitude = 0, longitude = 0;  // degrees
  double altitudeFt = 0;               // pressure altitude
  double indicatedAltitudeFt = 0;
  double headingDeg = 0;  // true
  double groundSpeedKt = 0;
  double verticalSpeedFpm = 0;
  std::string atcId{};
  bool engineRunning = true;
  bool failing = false;  // every value read of it fails
};

class TrafficWorld final : public IServiceProvider, public ITrafficInfo {
 public:
  // ownPosition gives the own aircraft's latitude and longitude (degrees).
  explicit TrafficWorld(std::function<void(double* lat, double* lon)> ownPosition);

  void Add(const TrafficObject& object);  // replaces an object of the same id
  bool Remove(uint32_t id);
  TrafficObject* Find(uint32_t id);
  const std::vector<TrafficObject>& Objects() const { return objects_; }
  void SetFlag(int32_t flag) { flag_ = flag; }
  // Moves every object for ms of virtual time.
  void Step(uint64_t ms);

  // IServiceProvider
  void* QueryService(const char* name) override;
  // ITrafficInfo
  int32_t VariableId(const char* name) override;
  int32_t UnitId(const char* name) override;
  int32_t ObjectsInRadius(double radiusM, int32_t maxCount, uint32_t* ids) override;
  int32_t DoubleValue(uint32_t objectId, int32_t variableId, int32_t unitId, double* value, int32_t) override;
  int32_t StringValue(uint32_t objectId, int32_t variableId, char* buffer, int32_t size, int32_t) override;
  int32_t Flag() override { return flag_; }
  const char* Name(uint32_t objectId) override;

  // Great-circle distance in metres.
  static double DistanceM(double lat1, double lon1, double lat2, double lon2);

 private:
  const TrafficObject* Readable(uint32_t id) const;

  std::function<void(double*, double*)> ownPosition_;
  std::vector<TrafficObject> objects_;  // insertion order
  int32_t flag_ = 0;
};

}  // namespace sim
