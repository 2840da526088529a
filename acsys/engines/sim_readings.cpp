#include "acsys/engines/sim_readings.h"

#include "acsys/frame/panel_helpers.h"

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
  r->radioAltitudeM = ReadToken(614);
  r->angleOfAttack = ReadToken(789);
  r->onGround = ReadToken(60);
  r->spoiler = ReadToken(326);
  r->machRaw = ReadToken(64);
  r->ambientPressure = ReadToken(348);
  return r->ambientPressure != 0.0;
}

void ReadRemainingTokens(SimReadings* r) {
  r->tickCount = ReadToken(1);
  r->second = ReadToken(5);
  r->hour = ReadToken(6);
  r->minute = ReadToken(7);
  r->day = ReadToken(8);
  r->altitudeFt = ReadToken(74);
  r->bankDeg = ReadToken(79);
  r->fuel[0] = ReadToken(303);
  r->fuel[1] = ReadToken(304);
  r->fuel[2] = ReadToken(305);
  r->flap = ReadToken(329);
  r->gear = ReadToken(333);
  r->outsideAirTemperature = ReadToken(341);
  r->inletTemperatureRaw = ReadToken(350);
  r->cgFraction = ReadToken(795);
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
