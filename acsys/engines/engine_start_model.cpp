/*
 * Advances one engine's model by a tick, by one of two paths. Without combustion, NoCombustion
 * picks targets from the switches, N2 and start phase, and filters move the model toward them;
 * with combustion, the model eases over to the simulator's values. StepEngineModel then updates
 * the start phase, which steers the next tick. Along the way key events flip the simulator's
 * engine switch and light its engine, so that it follows the modelled start.
 */
#include "acsys/engines/engine_start_model.h"

#include <algorithm>
#include <cmath>

#include "host/gauge/gauges.h"

namespace acsys {
namespace {

constexpr double kFullStartAir = 15.0;
// Counted on the 18 Hz counter, so a little under 4 seconds.
constexpr int32_t kStarterDelayTicks = 70;
// Counted in calls through runCount, not on the 18 Hz counter.
constexpr int32_t kLightOffFollowTicks = 100;
constexpr float kMinRunningN2 = 65.0f;

struct Targets {
  float n1, n2, egt, fuelFlow, oil;
};

void SetTargets(EngineModel* e, const Targets& t) {
  e->targetN1 = t.n1;
  e->targetN2 = t.n2;
  e->targetEgt = t.egt;
  e->targetFuelFlow = t.fuelFlow;
  e->targetOil = t.oil;
}

// The engine switch toggle, sent only while the simulator's switch is not on.
void ToggleSwitchOn(int side, const SimEngineValues& sim) {
  if (sim.switchToken != 1.0) trigger_key_event(kEngineSwitchToggle[side], 0);
}

// Start air of 7.5 gives 0.5; 15 or more gives 1.
double StartAirShare(double startAir) { return startAir < kFullStartAir ? startAir / kFullStartAir : 1.0; }

// The fuel-on spool-up steps N2 by a fixed amount, never past its target.
void StepToward(float* x, float target, float step) {
  if (*x < target) *x = std::min(*x + step, target);
  else if (*x > target) *x = std::max(*x - step, target);
}

// Motoring, windmilling or stopped: the starter, the airflow and the simulator's
// own spool set the targets.
void MotoringTargets(int side, const EngineSwitches& sw, const SimEngineValues& sim,
                     const EngineConditions& c, EngineModel* e) {
  // The kNoTick test comes first so that the marker is never taken for a real tick.
  const bool startedLongAgo =
      e->startTick != kNoTick && TicksBetween(c.tickNow, e->startTick) > kStarterDelayTicks;
  if (e->startPhase != 0 && startedLongAgo && (!c.onGround || sw.starter != 0)) {
    ToggleSwitchOn(side, sim);
  }
  if (c.onGround) {
    // After the delay N2 aims at a fixed motoring speed. Until then it follows the simulator's
    // spool, and a switch that is on gets toggled; the event flips the switch, so the state is
    // tested first.
    if (e->startPhase == 1 && startedLongAgo) {
      e->targetN2 = 26.3f;
    } else {
      e->targetN2 = static_cast<float>(sim.n2);
      if (sim.switchToken == 1.0) trigger_key_event(kEngineSwitchToggle[side], 0);
    }
    // Weak start air lowers the target in proportion: 7.5 turns 26.3 into 13.15.
    if (sw.startAir < kFullStartAir) e->targetN2 = static_cast<float>(sw.startAir / kFullStartAir * e->targetN2);
  } else {
    // Windmilling in the air: 220 kt gives 18, and an engaged starter with start air at 15 adds 3.
    e->targetN2 = static_cast<float>(c.calibratedAirspeed / 10.0 * 180.0 / 220.0 +
                                     (sw.starter != 0 ? sw.startAir / kFullStartAir * 3.0 : 0.0));
  }
  e->targetEgt = static_cast<float>(c.inletTemperature);
  e->targetOil = 0.0f;
  // Fuel flow drops to 0 at once instead of decaying through a filter.
  e->modelFuelFlow = 0.0f;
  e->targetFuelFlow = 0.0f;
  // While a starting engine still spools up, oil pressure aims at 30, and N1 aims at 10 once N2
  // passes 20; before that N1 keeps its earlier target. Otherwise N1 follows the simulator or the
  // windmilling N2.
  if (e->startPhase != 1 || e->targetN2 <= e->modelN2) {
    e->targetN1 = c.onGround ? static_cast<float>(sim.n1 * StartAirShare(sw.startAir))
                             : e->targetN2 * 3.0f / 5.0f;
  } else {
    e->targetOil = 30.0f;
    if (e->modelN2 > 20.0f) e->targetN1 = 10.0f;
  }
}

void ApplyStartFilters(const EngineSwitches& sw, const EngineConditions& c, EngineModel* e) {
  // With fuel on, N2 climbs linearly by 0.12 per tick, so going from 15 to 40 takes about 209
  // ticks. Flow grows with N2 toward its target but is at least 1.
  if (FuelOn(sw) && e->modelN2 > 15.0f && e->startPhase == 1) {
    StepToward(&e->modelN2, e->targetN2, 0.12f);
    MoveToward(&e->modelN1, e->targetN1, 300);
    MoveToward(&e->modelEgt, e->targetEgt, 70);
    MoveToward(&e->modelOilPressure, e->targetOil, 200);
    const float flow = e->targetN2 != 0.0f ? e->modelN2 / e->targetN2 * e->targetFuelFlow : 0.0f;
    e->modelFuelFlow = std::max(flow, 1.0f);
  } else if (e->startPhase == 1 && e->modelN2 <= e->targetN2) {
    MoveToward(&e->modelN2, e->targetN2, 80);
    MoveToward(&e->modelN1, e->targetN1, 360);
    MoveToward(&e->modelEgt, e->targetEgt, 800);
    MoveToward(&e->modelOilPressure, e->targetOil, 200);
  } else {
    MoveToward(&e->modelN2, e->targetN2, 100);
    MoveToward(&e->modelN1, e->targetN1, 400);
    MoveToward(&e->modelOilPressure, e->targetOil, 250);
    if (e->modelEgt != e->targetEgt) {
      // The divisor grows as cooling goes on, so EGT falls fast at first and then ever more
      // slowly; the lower cap in the air keeps it quicker there.
      e->egtCoolCount = std::min(e->egtCoolCount + 7.0f, c.onGround ? 4000.0f : 800.0f);
      MoveToward(&e->modelEgt, e->targetEgt, e->egtCoolCount + 10.0);
    }
  }
}

// With fuel on in the start phase, N2 decides the stage: above 40 light-off, above 15 with
// ignition the fuelled spool-up, and otherwise motoring.
void NoCombustion(int side, const EngineSwitches& sw, const SimEngineValues& sim,
                  const EngineConditions& c, EngineModel* e) {
  const bool fuelOn = FuelOn(sw) && e->startPhase == 1;
  if (fuelOn && e->modelN2 > 40.0f) {
    // Light-off: the simulator takes over once it reports combustion.
    if (!c.onGround) ToggleSwitchOn(side, sim);
    // Sent every tick until combustion is reported. Returning here skips the filters, so the model
    // holds its values meanwhile.
    trigger_key_event(kEngineLightOff[side], kLightOffValue);
    return;
  }
  if (fuelOn && e->modelN2 > 15.0f && sw.ignition != 0) {
    ToggleSwitchOn(side, sim);
    // With T2 at 15 the EGT target is 515. The N2 target of 65 lies above the light-off speed of
    // 40, so the spool-up passes through it.
    SetTargets(e, {26.0f, 65.0f, static_cast<float>(c.inletTemperature + 500.0), 1.6f, 35.0f});
  } else {
    MotoringTargets(side, sw, sim, c, e);
  }
  ApplyStartFilters(sw, c, e);
}

void Combustion(const EngineSwitches& sw, const SimEngineValues& sim, EngineModel* e) {
  // Targets left from motoring can be as low as 26.3, which would pull N2 down just after
  // light-off.
  e->targetN2 = std::max(e->targetN2, kMinRunningN2);
  e->runCount += 1;
  // For the first 100 ticks the start targets stay in force, which smooths the change to the
  // simulator's values.
  if (e->runCount <= kLightOffFollowTicks) {
    MoveToward(&e->modelN1, e->targetN1, 100);
    MoveToward(&e->modelN2, e->targetN2, 100);
    MoveToward(&e->modelEgt, e->targetEgt, 100);
    MoveToward(&e->modelFuelFlow, e->targetFuelFlow, 100);
    MoveToward(&e->modelOilPressure, e->targetOil, 100);
  } else {
    double egt = sim.egt;
    // Lowers EGT near idle, fading out toward N2 75: at 70 it takes off 50, at 65 it takes off
    // 100.
    if (sim.n2 > 63.0 && sim.n2 < 75.0) egt -= (75.0 - sim.n2) / 10.0 * 100.0;
    // Fuel flow changes from lb/h to thousands: 4500 becomes 4.5.
    SetTargets(e, {static_cast<float>(sim.n1), static_cast<float>(sim.n2), static_cast<float>(egt),
                   static_cast<float>(sim.fuelFlow / 1000.0), static_cast<float>(sim.oilValue)});
    MoveToward(&e->modelN2, e->targetN2, 25);
    MoveToward(&e->modelN1, e->targetN1, 25);
    MoveToward(&e->modelFuelFlow, e->targetFuelFlow, 25);
    MoveToward(&e->modelEgt, e->targetEgt, 50);
    MoveToward(&e->modelOilPressure, e->targetOil, 100);
  }
  // Lets the next shutdown begin with fast cooling again.
  e->egtCoolCount = 0.0f;
  if (sw.run != 0) e->startPhase = 0;
}

}  // namespace

// Closes 1/k of the gap per call, so a larger k is slower: with k at 100, from 0 toward 50 the
// first step is 0.5. k must not be 0.
void MoveToward(float* x, float target, double k) {
  if (*x != target) *x = static_cast<float>(*x + (target - *x) / k);
}

void StepEngineModel(int side, const EngineSwitches& sw, const SimEngineValues& sim,
                     const EngineConditions& c, EngineModel* e) {
  const bool combustion = sim.combustion != 0.0;
  if (combustion) Combustion(sw, sim, e);
  else NoCombustion(side, sw, sim, c, e);

  e->modelEgt = std::max(e->modelEgt, static_cast<float>(c.inletTemperature));
  // The start tick is stamped only on entering the phase, so the starter delay counts from its
  // beginning. Clearing runCount gives the next light-off its full 100 ticks. When neither branch
  // applies, the phase stays as it was.
  if ((e->modelN2 < 15.0f && sw.run == 0) || (!c.onGround && !combustion)) {
    if (e->startPhase == 0) e->startTick = c.tickNow;
    e->startPhase = 1;
    e->runCount = 0;
  } else if (c.onGround && sw.run != 0) {
    e->startPhase = 0;
  }
}

}  // namespace acsys
