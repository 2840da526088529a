#include "acsys/engines/sim_readings.h"

#include "acsys/frame/panel_helpers.h"
#include "common/sim/sim_tokens.h"

namespace acsys {
namespace {

struct EngineTokenIds {
  GAUGE_TOKEN n1, n2, egt, fuelFlow, oilTemperature, oil, auxiliary, lever, thrust, combustion,
      fuelCut, engineSwitch;
};
constexpr EngineTokenIds kEngineTokens[2] = {
    {624, 625, 567, 638, 561, 562, 642, 558, 633, 131, 560, 563},
    {643, 644, 577, 657, 571, 572, 661, 568, 652, 166, 570, 573},
};

}  // namespace

bool ReadGateTokens(SimReadings* r) {
  r->radioAltitudeM = ReadToken(simtoken::kRadioAltitudeM.id);
  r->angleOfAttack = ReadToken(simtoken::kAngleOfAttack.id);
  r->onGround = ReadToken(simtoken::kOnGround.id);
  r->spoiler = ReadToken(simtoken::kSpoilerHandle.id);
  r->machRaw = ReadToken(simtoken::kMach.id);
  r->ambientPressure = ReadToken(simtoken::kAmbientPressure.id);
  return r->ambientPressure != 0.0;
}

void ReadRemainingTokens(SimReadings* r) {
  r->tickCount = ReadToken(simtoken::kTickCount.id);
  r->second = ReadToken(simtoken::kUtcSecond.id);
  r->hour = ReadToken(simtoken::kUtcHour.id);
  r->minute = ReadToken(simtoken::kUtcMinute.id);
  r->day = ReadToken(simtoken::kUtcDay.id);
  r->altitudeFt = ReadToken(simtoken::kAltitudeFt.id);
  r->bankDeg = ReadToken(simtoken::kBank.id);
  r->fuel[0] = ReadToken(simtoken::kFuelTank1.id);
  r->fuel[1] = ReadToken(simtoken::kFuelTank3.id);
  r->fuel[2] = ReadToken(simtoken::kFuelTank2.id);
  r->flap = ReadToken(simtoken::kFlapHandle.id);
  r->gear = ReadToken(simtoken::kGearHandle.id);
  r->outsideAirTemperature = ReadToken(simtoken::kOutsideAirTemperature.id);
  r->inletTemperatureRaw = ReadToken(simtoken::kInletTemperature.id);
  r->cgFraction = ReadToken(simtoken::kCentreOfGravity.id);
  for (int i = 0; i < 2; ++i) {
    const EngineTokenIds& t = kEngineTokens[i];
    SimEngineTokens& e = r->engine[i];
    e.n1 = ReadToken(t.n1);
    e.n2 = ReadToken(t.n2);
    e.egtRankine = ReadToken(t.egt);
    e.fuelFlow = ReadToken(t.fuelFlow);
    e.oilTemperatureRankine = ReadToken(t.oilTemperature);
    e.oilRaw = ReadToken(t.oil);
    e.auxiliaryRaw = ReadToken(t.auxiliary);
    e.lever = ReadToken(t.lever);
    e.thrust = ReadToken(t.thrust);
    e.combustion = ReadToken(t.combustion);
    e.fuelCutCondition = ReadToken(t.fuelCut);
    e.switchToken = ReadToken(t.engineSwitch);
  }
}

}  // namespace acsys
