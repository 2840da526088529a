// One cycle of the outside TCAS logic over the traffic array: the own aircraft,
// each target, the advisory, and the results unpacked into the array.
#include <cmath>

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/panel_helpers.h"
#include "common/perf/engine_tables.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"

namespace acsys {
namespace {

constexpr double kFtPerSecondPerKnot = 1.6878098571;

// A signed four-bit field of the packed result word.
int32_t SignedNibble(int32_t word, int shift) {
  const int32_t nibble = (word >> shift) & 0xF;
  return nibble >= 8 ? nibble - 16 : nibble;
}

int32_t TruncatedInt(double v) {
  if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

// The climb rate (ft/min) the engines give at the lever range's maximum N1.
// Without a gross weight there is no rate to speak of: both flags are set.
void ClimbFlags(const ModuleState& m, TcasOwnAircraft* own) {
  const PublishedStorage& p = Published();
  const AirDataRecord& air = p.airData;
  const PerformanceModel& model = p.performanceModel;
  const double tas = air.trueAirspeed * kFtPerSecondPerKnot;
  const double maxN1 = m.leverRange.maxN1;
  const double temperatureRatio = air.totalTemperatureRatio > 0.0 ? air.totalTemperatureRatio : 1.0;
  const double thrust = ThrustFromTable(maxN1, air.mach, air.inletTemperature, &model) * model.staticThrust *
                            air.totalPressureRatio -
                        tas / 32.2 * model.inletArea * FuelFlowFromTable(maxN1, air.mach, air.inletTemperature, &model) *
                            air.totalPressureRatio / std::sqrt(temperatureRatio);
  const double engines = ReadSimToken(simtoken::kEngine1Activity) + ReadSimToken(simtoken::kEngine2Activity);
  double rate = 0.0;
  if (air.grossWeight > 0.0) rate = (thrust * engines - air.drag) / (air.grossWeight * 1000.0) * tas * 60.0;
  const bool known = air.grossWeight > 0.0 && std::isfinite(rate);
  own->climbBelow1500 = !known || rate < 1500.0 ? 1 : 0;
  own->climbBelow2500 = !known || rate < 2500.0 ? 1 : 0;
}

void FillOwn(const ModuleState& m, const SystemsRecord& systems, TcasOwnAircraft* own) {
  const double altimeter = ReadSimToken(simtoken::kAltimeterSetting);
  const double altitude = ReadSimToken(simtoken::kAltitudeFt);
  const double radioAltitude = ReadSimToken(simtoken::kRadioAltitudeM) / 0.3048 - 17.0;
  own->trueHeading = static_cast<float>(ReadSimToken(simtoken::kTrueHeading));
  own->pressureAltitude = static_cast<float>(altitude - (altimeter - 29.92) * 1000.0);
  own->radioAltitude = static_cast<float>(radioAltitude);
  own->altitudeAboveGround = own->pressureAltitude - own->radioAltitude;
  if (const AutoflightRecord* af = m.block.autoflight()) own->selectedAltitude = TruncatedInt(af->selectedAltitude);
  own->altitude = static_cast<float>(altitude);
  own->slewActive = systems.slewActive;
  own->latitude = static_cast<float>(ReadSimToken(simtoken::kLatitude) / 111130.40236);
  own->longitude = static_cast<float>(ReadSimToken(simtoken::kLongitude) / 781874922259.2);
  ClimbFlags(m, own);
}

}  // namespace

int32_t UpdateTcas() {
  ModuleState& m = Module();
  SystemsRecord* systems = m.block.systems();
  if (systems == nullptr) return 0;
  TcasState& t = m.tcas;
  PublishedStorage& p = Published();
  FillOwn(m, *systems, &t.own);
  const double trueAltitudeFt = ReadSimToken(simtoken::kAltitudeM) / 0.3048;
  // Without the library the targets get no threat data.
  if (!t.library.Complete()) return 0;

  t.library.ownCycle(m.tcasHandle, &t.own);
  for (int i = 0; i < TRAFFIC_ENTRY_COUNT; ++i) {
    const TrafficEntry& e = p.trafficArray[i];
    if (e.objectId == 0) continue;
    t.intruder.objectId = e.objectId;
    t.intruder.latitude = static_cast<float>(e.latitude);
    t.intruder.longitude = static_cast<float>(e.longitude);
    t.intruder.pressureAltitude = static_cast<float>(e.altitude - trueAltitudeFt + t.own.pressureAltitude);
    t.results[i].resultFlag = 0;
    t.library.intruder(m.tcasHandle, &t.intruder, &t.results[i]);
  }
  t.library.advisory(m.tcasHandle, &p.tcasAdvisory, 0);

  for (int i = 0; i < TRAFFIC_ENTRY_COUNT; ++i) {
    TrafficEntry& e = p.trafficArray[i];
    if (e.objectId == 0) continue;
    const TcasIntruderResult& r = t.results[i];
    e.resultFlag = r.resultFlag;
    e.verticalSense = SignedNibble(r.packedWord, 16);
    e.threatLevel = SignedNibble(r.packedWord, 20);
    const int32_t relative = TruncatedInt(r.relativeAltitude);
    e.relativeAltitude = (relative >= -49 && relative <= 49) ? 0 : relative;
  }
  return p.tcasAdvisory.auralIndex;
}

}  // namespace acsys
