#include "acsys/engines/sim_readings.h"

#include "acsys/frame/panel_helpers.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"

namespace acsys {
namespace {

struct EngineTokenIds {
  GAUGE_TOKEN n1, n2, egt, fuelFlow, oilTemperature, oil, auxiliary, lever, thrust, combustion,
      fuelCut, engineSwitch;
};
constexpr EngineTokenIds kEngineTokens[2] = {
    {simtoken::kEngine1N1.id, simtoken::kEngine1N2.id, simtoken::kEngine1Egt.id, simtoken::kEngine1FuelFlow.id,
     simtoken::kEngine1OilTemperature.id, simtoken::kEngine1Oil.id, simtoken::kEngine1Auxiliary.id,
     simtoken::kEngine1Lever.id, simtoken::kEngine1Thrust.id, simtoken::kEngine1Activity.id,
     simtoken::kEngine1FuelCut.id, simtoken::kEngine1Switch.id},
    {simtoken::kEngine2N1.id, simtoken::kEngine2N2.id, simtoken::kEngine2Egt.id, simtoken::kEngine2FuelFlow.id,
     simtoken::kEngine2OilTemperature.id, simtoken::kEngine2Oil.id, simtoken::kEngine2Auxiliary.id,
     simtoken::kEngine2Lever.id, simtoken::kEngine2Thrust.id, simtoken::kEngine2Activity.id,
     simtoken::kEngine2FuelCut.id, simtoken::kEngine2Switch.id},
};

}  // namespace

bool ReadGateTokens(SimReadings* r) {
  r->radioAltitudeM = ReadSimToken(simtoken::kRadioAltitudeM);
  r->angleOfAttack = ReadSimToken(simtoken::kAngleOfAttack);
  r->onGround = ReadSimToken(simtoken::kOnGround);
  r->spoiler = ReadSimToken(simtoken::kSpoilerHandle);
  r->machRaw = ReadSimToken(simtoken::kMach);
  r->ambientPressure = ReadSimToken(simtoken::kAmbientPressure);
  return r->ambientPressure != 0.0;
}

void ReadRemainingTokens(SimReadings* r) {
  r->tickCount = ReadSimToken(simtoken::kTickCount);
  r->second = ReadSimToken(simtoken::kUtcSecond);
  r->hour = ReadSimToken(simtoken::kUtcHour);
  r->minute = ReadSimToken(simtoken::kUtcMinute);
  r->day = ReadSimToken(simtoken::kUtcDay);
  r->altitudeFt = ReadSimToken(simtoken::kAltitudeFt);
  r->bankDeg = ReadSimToken(simtoken::kBank);
  r->fuel[0] = ReadSimToken(simtoken::kFuelTank1);
  r->fuel[1] = ReadSimToken(simtoken::kFuelTank3);
  r->fuel[2] = ReadSimToken(simtoken::kFuelTank2);
  r->flap = ReadSimToken(simtoken::kFlapHandle);
  r->gear = ReadSimToken(simtoken::kGearHandle);
  r->outsideAirTemperature = ReadSimToken(simtoken::kOutsideAirTemperature);
  r->inletTemperatureRaw = ReadSimToken(simtoken::kInletTemperature);
  r->cgFraction = ReadSimToken(simtoken::kCentreOfGravity);
  for (int i = 0; i < 2; ++i) {
    const EngineTokenIds& t = kEngineTokens[i];
    SimEngineTokens& e = r->engine[i];
    e.n1 = ReadSimVariable(t.n1);
    e.n2 = ReadSimVariable(t.n2);
    e.egtRankine = ReadSimVariable(t.egt);
    e.fuelFlow = ReadSimVariable(t.fuelFlow);
    e.oilTemperatureRankine = ReadSimVariable(t.oilTemperature);
    e.oilRaw = ReadSimVariable(t.oil);
    e.auxiliaryRaw = ReadSimVariable(t.auxiliary);
    e.lever = ReadSimVariable(t.lever);
    e.thrust = ReadSimVariable(t.thrust);
    e.combustion = ReadSimVariable(t.combustion);
    e.fuelCutCondition = ReadSimVariable(t.fuelCut);
    e.switchToken = ReadSimVariable(t.engineSwitch);
  }
}

}  // namespace acsys
