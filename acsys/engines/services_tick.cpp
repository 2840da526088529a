#include "acsys/engines/services_tick.h"

#include "acsys/engines/air_data.h"
#include "acsys/engines/apu_model.h"
#include "acsys/engines/clocks.h"
#include "acsys/engines/engine_cuts.h"
#include "acsys/engines/engine_indications.h"
#include "acsys/engines/engine_start_model.h"
#include "acsys/engines/sim_readings.h"
#include "acsys/frame/later_services.h"
#include "acsys/frame/panel_helpers.h"
#include "common/acsys/air_data_record.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

int32_t ServicesTickValue(double v) {
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<int32_t>(v);
}

void RunEngines(const ServicesContext& c, const SimReadings& r, bool ready, SystemsRecord* systems) {
  ServicesState& s = *c.state;
  const AirDataRecord& air = *c.airData;
  EngineIndications(r, air, *c.model, s.sim);
  EngineSwitches sw[kEngineCount];
  ReadEngineSwitches(*c.block, sw);
  if (ready) ApplyFuelCuts(sw, r.fuel[2], &s);
  ApplyFailureCuts(sw, s.sim);

  EngineConditions conditions;
  conditions.onGround = r.onGround != 0.0;
  conditions.inletTemperature = air.inletTemperature;
  conditions.calibratedAirspeed = air.calibratedAirspeed;
  conditions.tickNow = ServicesTickValue(r.tickCount);
  for (int i = 0; i < kEngineCount; ++i) StepEngineModel(i, sw[i], s.sim[i], conditions, &s.engines[i + 1]);
  if (const ApuRecord* apu = c.block->apu()) StepApu(*apu, air.inletTemperature, &s, systems);
  for (int i = 0; i < kEngineCount; ++i) ApplyOilLossLimit(sw[i].failure, &s.engines[i + 1]);
  PublishIndications(s, air.inletTemperature, systems);
}

}  // namespace

void RunServicesTick(const ServicesContext& c) {
  SystemsRecord* systems = c.block->systems();
  if (systems == nullptr) return;
  ServicesState& s = *c.state;
  if (const ElectricalRecord* electrical = c.block->electrical()) s.leftBusPower = electrical->leftBusPower;

  SimReadings r;
  if (!ReadGateTokens(&r)) return;
  ReadRemainingTokens(&r);
  const SystemsServiceRecord* services = c.block->services();
  const bool ready = services == nullptr || services->notReady == 0;

  if (ready) UpdateClocks(ClockHoursNow(r), &s.clocksRestored, systems);
  if (c.cduLink != nullptr) c.cduLink->Output(*c.block);
  if (ready) {
    if (!s.lightsPublished) {
      PublishLightVariables();
      s.lightsPublished = true;
    }
    SyncLightVariables();
    ProcessCommandsAndExport();
  }
  MeasureTunedNavaids(r.radioAltitudeM / 0.3048 - 17.0);

  if (!UpdateStaticAirData(r, *c.model, systems, c.airData)) return;
  UpdateFlightAirData(r, *c.model, *c.leverRange, &s.ring, c.airData);
  RunEngines(c, r, ready, systems);
}

void InitialiseEngineState(const ServicesContext& c) {
  ServicesState& s = *c.state;
  s = ServicesState{};
  if (const SystemsRecord* systems = c.block->systems()) {
    for (int i = 0; i < kEngineCount; ++i) {
      EngineModel& e = s.engines[i + 1];
      e.modelN1 = systems->engineN1[i];
      e.modelN2 = systems->engineN2[i];
      e.modelEgt = systems->engineEgt[i];
      e.modelFuelFlow = systems->engineFuelFlow[i];
    }
  }
  const double mach = ReadSimToken(simtoken::kMach) / 20480.0;
  const double pressureRatio = ReadSimToken(simtoken::kAmbientPressure) / 16384.0;
  c.airData->calibratedAirspeed = ClampedCalibratedAirspeed(mach, pressureRatio);
  if (const ElectricalRecord* electrical = c.block->electrical()) s.leftBusPower = electrical->leftBusPower;
}

}  // namespace acsys
