// One 100 ms services tick of acsys in cruise with both engines running, and one
// 200 ms thrust tick in a go-around on N1 (its heaviest path: the climb thrust
// solved by bisection), on the sample aircraft's performance model.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "acsys/engines/services_tick.h"
#include "acsys/thrust/thrust_tick.h"
#include "common/aircraft/build_performance_model.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/gauge/gauges.h"
#include "host/win/host.h"

// Two benchmarks each time one periodic acsys tick against a world built by hand. The ticks reach
// the simulator through ImportTable, whose panels entry points at a local PANELS with the
// callbacks below, and LookupVar answers their reads from g_tokens. Aircraft state comes from
// zeroed records hung in a SystemsBlock, with a few fields set. The entry, the tokens and the
// records must be in place before the first tick, and the entry is cleared at the end because its
// target is a local.
GAUGESIMPORT ImportTable{};
GAUGESLINKAGE Linkage{};

namespace {

const std::filesystem::path kSample = std::filesystem::path(AV_SOURCE_DIR) / "data" / "aircraft";

// Each benchmark assigns the whole map, so no token from the other one carries over.
std::unordered_map<GAUGE_TOKEN, double> g_tokens;
// A token that is not in the map reads as 0, so an entry of 0 in the lists below only spells out
// the default.
void LookupVar(MODULE_VAR* v) {
  auto it = g_tokens.find(v->id);
  v->var_value.n = it == g_tokens.end() ? 0.0 : it->second;
}
// Events are dropped, so nothing a tick commands can feed back into the tokens; its simulator
// inputs stay the same on every pass.
void TriggerKeyEvent(ID32, UINT32) {}
// The slew expression does not compile here: the tick reads it as "no slew".
int Precompile(PCSTRINGZ*, UINT32*, PCSTRINGZ) { return 0; }

// Fills the model by way of a temporary simulator folder that exists only for the build. It is
// removed before the return, so nothing may go back to these files later, and the timed loops use
// only the finished model.
void LoadSampleModel(PerformanceModel* model) {
  host::Reset();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "acsys_tick_bench_sim";
  const std::filesystem::path aircraft = root / "SimObjects" / "Airplanes" / "MRVN_B763";
  std::filesystem::create_directories(aircraft);
  for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) {
    std::filesystem::copy_file(kSample / name, aircraft / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  host::SetSimRoot(root);
  std::memset(model, 0, sizeof *model);
  acsys::BuildPerformanceModel(model);
  std::filesystem::remove_all(root);
}

void ServicesTickInCruise(benchmark::State& state) {
  // Static storage outlives the call, but the library may call this function several times while
  // it settles the iteration count; LoadSampleModel clears and rebuilds the model on each call.
  static PerformanceModel model;
  LoadSampleModel(&model);
  PANELS panels{};
  panels.lookup_var = LookupVar;
  panels.trigger_key_event = TriggerKeyEvent;
  // Only the callbacks assigned above are set and the rest are null, so code under test that needs
  // another one must have it added here first, as the go-around benchmark does for the precompile
  // call.
  ImportTable.PANELSentry = {GAUGE_IMPORT_PANELS, &panels};
  // Values are in the simulator's raw scaling, not plain units: Mach 0.8 is stored as 0.8 * 20480
  // = 16384, and an inlet temperature of -25 as -25 / 256, about -0.098.
  g_tokens = {{simtoken::kAmbientPressure.id, 3900},
              {simtoken::kMach.id, 0.8 * 20480},
              {simtoken::kOutsideAirTemperature.id, -50},
              {simtoken::kInletTemperature.id, -25.0 / 256},
              {simtoken::kAltitudeFt.id, 35000},
              {simtoken::kOnGround.id, 0},
              {simtoken::kRadioAltitudeM.id, 3000},
              {simtoken::kAngleOfAttack.id, 0.04},
              {simtoken::kFlapHandle.id, 0},
              {simtoken::kGearHandle.id, 0},
              {simtoken::kSpoilerHandle.id, 0},
              {simtoken::kFuelTank1.id, 3000},
              {simtoken::kFuelTank3.id, 3000},
              {simtoken::kFuelTank2.id, 6000},
              {simtoken::kUtcDay.id, 100},
              {simtoken::kUtcHour.id, 12},
              {simtoken::kEngine1N1.id, 88},
              {simtoken::kEngine2N1.id, 88},
              {simtoken::kEngine1N2.id, 95},
              {simtoken::kEngine2N2.id, 95},
              {simtoken::kEngine1Activity.id, 1},
              {simtoken::kEngine2Activity.id, 1},
              {simtoken::kEngine1Thrust.id, 9000},
              {simtoken::kEngine2Thrust.id, 9000},
              {simtoken::kEngine1Lever.id, 0.8},
              {simtoken::kEngine2Lever.id, 0.8},
              {simtoken::kEngine1Egt.id, 1600},
              {simtoken::kEngine2Egt.id, 1600},
              {simtoken::kTickCount.id, 1000}};

  SystemsRecord systems{};
  AntiIceRecord antiIce{};
  IrsRecord irs{};
  ApuRecord apu{};
  SystemsBlock block{};
  // The block holds addresses only, so the records must outlive the loop; slots not assigned here
  // stay null.
  block.slot[SLOT_SYSTEMS] = &systems;
  block.slot[SLOT_ANTI_ICE] = &antiIce;
  block.slot[SLOT_IRS] = &irs;
  block.slot[SLOT_APU] = &apu;
  systems.payloadOverride = -1;
  AirDataRecord air{};
  acsys::ServicesState services{};
  acsys::ThrustLeverRange range{};
  acsys::CduLinkHooks cduLink{};
  acsys::ServicesContext c{&block, &model, &air, &services, &range, &cduLink};
  // Nothing is reset between passes: the records and service state carry over while the tick count
  // token stays at 1000, so each pass sees a standing clock.
  for (auto _ : state) {
    acsys::RunServicesTick(c);
    benchmark::DoNotOptimize(air.trim);
    benchmark::DoNotOptimize(systems.engineFuelFlow[0]);
  }
  ImportTable.PANELSentry.fnptr = nullptr;
}
BENCHMARK(ServicesTickInCruise);

void ThrustTickInGoAround(benchmark::State& state) {
  static PerformanceModel model;
  LoadSampleModel(&model);
  PANELS panels{};
  panels.lookup_var = LookupVar;
  panels.trigger_key_event = TriggerKeyEvent;
  panels.gauge_calculator_code_precompile = Precompile;
  ImportTable.PANELSentry = {GAUGE_IMPORT_PANELS, &panels};
  g_tokens = {{simtoken::kAmbientPressure.id, 14000},    {simtoken::kMach.id, 0.3 * 20480},
              {simtoken::kOutsideAirTemperature.id, 10}, {simtoken::kInletTemperature.id, 12.0 / 256},
              {simtoken::kAltitudeFt.id, 2500},          {simtoken::kOnGround.id, 0},
              {simtoken::kFlapHandle.id, 4000},          {simtoken::kGearHandle.id, 16383},
              {simtoken::kAngleOfAttack.id, 0.1},        {simtoken::kEngine1N1.id, 70},
              {simtoken::kTickCount.id, 1000},           {simtoken::kLatitude.id, 5000000}};

  SystemsRecord systems{};
  AutoflightRecord autoflight{};
  AutothrottleArmRecord arm{};
  IrsRecord irs{};
  SystemsBlock block{};
  block.slot[SLOT_SYSTEMS] = &systems;
  block.slot[SLOT_AUTOFLIGHT] = &autoflight;
  block.slot[SLOT_AUTOTHROTTLE_ARM] = &arm;
  block.slot[SLOT_IRS] = &irs;
  systems.throttleReference[0] = systems.throttleReference[1] = 60.0f;
  systems.thrustReferenceMode = 2;
  autoflight.autothrottleMode = 3;
  autoflight.selectedSpeed = 160;
  arm.autothrottleArmLeft = arm.autothrottleArmRight = 1;
  AirDataRecord air{};
  // The services tick does not run in this benchmark, so the air data that the thrust tick is
  // given is set by hand.
  air.calibratedAirspeed = 180;
  air.temperatureRatio = 0.98;
  // Has to agree with the ambient pressure token above: 16384 / 14000 is about 1.17. Change both
  // together.
  air.inversePressureRatio = 16384.0 / 14000;
  air.grossWeight = 300;
  air.idleLeverPosition = 1500;
  air.maxLeverPosition = 15000;
  acsys::ThrustState thrust{};
  acsys::ThrustLeverRange range{};
  const int32_t leftBus = 2;
  const acsys::ThrustContext c{&block, &model, &air, &thrust, &range, &leftBus};
  // Initialisation and one untimed tick come first, so the loop measures a settled tick and not
  // the first one.
  acsys::InitialiseThrust(c);
  acsys::RunThrustTick(c);  // limits and the lever range of a first tick
  for (auto _ : state) {
    acsys::RunThrustTick(c);
    // (DoNotOptimize on a float field can hand back a changed value.)
    benchmark::ClobberMemory();
  }
  // Shows the target left by the last pass, so that a change in timing can be told from a change
  // in the result.
  state.counters["n1Target"] = systems.n1Target;
  ImportTable.PANELSentry.fnptr = nullptr;
}
BENCHMARK(ThrustTickInGoAround);

}  // namespace
