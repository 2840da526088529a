// The simulator's traffic within 40 nm into the published traffic array.
#include <cstring>

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/panel_helpers.h"
#include "acsys/surveillance/own_position.h"
#include "acsys/tcas/traffic_picture.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"
#include "host/gauge/traffic_info.h"

namespace acsys {
namespace {

constexpr double kRadiusM = 74080.0;  // 40 nm
constexpr size_t kAtcIdLength = 16;

constexpr const char* kVariableNames[kTrafficVariableCount] = {
    "PLANE LATITUDE", "PLANE LONGITUDE", "PLANE ALTITUDE", "INDICATED ALTITUDE", "PLANE HEADING DEGREES TRUE",
    "GROUND VELOCITY", "VELOCITY WORLD Y", "ATC ID", "ENG COMBUSTION"};
constexpr const char* kUnitNames[kTrafficUnitCount] = {"FEET", "BOOL", "DEGREES", "KNOTS", "FEET PER MINUTE"};

ITrafficInfo* ObtainTraffic(TcasState& t) {
  if (t.traffic != nullptr) return t.traffic;
  auto* provider = static_cast<IServiceProvider*>(query_interface_by_name("ITrafficInfo"));
  if (provider == nullptr) return nullptr;
  auto* traffic = static_cast<ITrafficInfo*>(provider->QueryService("ITrafficInfo"));
  if (traffic == nullptr) return nullptr;
  for (int i = 0; i < kTrafficVariableCount; ++i) t.variables[i] = traffic->VariableId(kVariableNames[i]);
  for (int i = 0; i < kTrafficUnitCount; ++i) t.units[i] = traffic->UnitId(kUnitNames[i]);
  t.traffic = traffic;
  return traffic;
}

// Whole values as the entry's 16-bit fields hold them, truncated, limited to the range.
int16_t Truncated16(double v) {
  if (!(v > -32768.0)) return v <= -32768.0 ? INT16_MIN : 0;
  if (v >= 32767.0) return INT16_MAX;
  return static_cast<int16_t>(v);
}

// At most 16 bytes of a text, never past its end; the rest of the field zeroed.
void CopyAtcId(const char* text, char (&atcId)[16]) {
  std::memset(atcId, 0, sizeof atcId);
  if (text != nullptr) std::memcpy(atcId, text, strnlen(text, kAtcIdLength));
}

// Reads one object into entry; false when a read fails (the entry stays empty).
bool ReadObject(ITrafficInfo& traffic, const TcasState& t, uint32_t id, TrafficEntry* entry) {
  const int32_t* v = t.variables;
  const int32_t* u = t.units;
  double lat = 0, lon = 0, heading = 0, altitude = 0;
  if (!traffic.DoubleValue(id, v[kVarLatitude], u[kUnitDegrees], &lat, 0)) return false;
  entry->latitude = lat;
  if (!traffic.DoubleValue(id, v[kVarLongitude], u[kUnitDegrees], &lon, 0)) return false;
  entry->longitude = lon;
  if (!traffic.DoubleValue(id, v[kVarHeading], u[kUnitDegrees], &heading, 0)) return false;
  entry->heading = Truncated16(heading);
  if (!traffic.DoubleValue(id, v[kVarAltitude], u[kUnitFeet], &altitude, 0)) return false;
  entry->altitude = altitude;
  if (traffic.Flag() != 0) {
    CopyAtcId(traffic.Name(id), entry->atcId);
    return true;
  }
  double speed = 0, climb = 0;
  if (!traffic.DoubleValue(id, v[kVarGroundSpeed], u[kUnitKnots], &speed, 0)) return false;
  entry->groundSpeed = Truncated16(speed);
  if (!traffic.DoubleValue(id, v[kVarVerticalSpeed], u[kUnitFeetPerMinute], &climb, 0)) return false;
  entry->verticalSpeed = Truncated16(climb);
  char atcId[kAtcIdLength + 1] = {};
  if (!traffic.StringValue(id, v[kVarAtcId], atcId, static_cast<int32_t>(kAtcIdLength), 0)) return false;
  atcId[kAtcIdLength] = '\0';
  CopyAtcId(atcId, entry->atcId);
  return true;
}

}  // namespace

bool CollectTraffic() {
  ModuleState& m = Module();
  SystemsRecord* systems = m.block.systems();
  PublishedStorage& p = Published();
  p.trafficCount = 0;
  ITrafficInfo* traffic = ObtainTraffic(m.tcas);
  if (traffic == nullptr) {
    if (systems != nullptr) systems->tcasMode = TCAS_MODE_OFF;
    return true;
  }
  uint32_t ids[TRAFFIC_ENTRY_COUNT] = {};
  int32_t found = traffic->ObjectsInRadius(kRadiusM, TRAFFIC_ENTRY_COUNT, ids);
  // The interface's count is outside data: never more than the array holds.
  if (found < 0) found = 0;
  if (found > TRAFFIC_ENTRY_COUNT) found = TRAFFIC_ENTRY_COUNT;
  for (TrafficEntry& e : p.trafficArray) e.objectId = 0;
  for (int i = 0; i < found; ++i) {
    TrafficEntry& e = p.trafficArray[i];
    if (!ReadObject(*traffic, m.tcas, ids[i], &e)) continue;
    ++p.trafficCount;
    e.objectId = static_cast<int32_t>(ids[i]);
  }
  // The own altitude the targets' relative altitudes are taken from: the true one.
  TrafficPicture picture;
  TakeTrafficPicture(p.trafficArray, LatitudeFromToken(ReadSimToken(simtoken::kLatitude)),
                     LongitudeFromToken(ReadSimToken(simtoken::kLongitude)),
                     ReadSimToken(simtoken::kAltitudeM) / 0.3048, &picture);
  const bool unchanged = picture == m.tcas.picture;
  m.tcas.picture = picture;
  return unchanged;
}

}  // namespace acsys
