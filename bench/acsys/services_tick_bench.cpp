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
#include "common/systems/systems_block.h"
#include "host/gauge/gauges.h"
#include "host/win/host.h"

GAUGESIMPORT ImportTable{};
GAUGESLINKAGE Linkage{};

namespace {

const std::filesystem::path kSample = std::filesystem::path(AV_SOURCE_DIR) / "data" / "aircraft";

std::unordered_map<GAUGE_TOKEN, double> g_tokens;
void LookupVar(MODULE_VAR* v) {
  auto it = g_tokens.find(v->id);
  v->var_value.n = it == g_tokens.end() ? 0.0 : it->second;
}
void TriggerKeyEvent(ID32, UINT32) {}
// The slew expression does not compile here: the tick reads it as "no slew".
int Precompile(PCSTRINGZ*, UINT32*, PCSTRINGZ) { return 0; }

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
  static PerformanceModel model;
  LoadSampleModel(&model);
  PANELS panels{};
  panels.lookup_var = LookupVar;
  panels.trigger_key_event = TriggerKeyEvent;
  ImportTable.PANELSentry = {GAUGE_IMPORT_PANELS, &panels};
  g_tokens = {{348, 3900},  {64, 0.8 * 20480}, {341, -50}, {350, -25.0 / 256}, {74, 35000},
              {60, 0},      {614, 3000},       {789, 0.04}, {329, 0},          {333, 0},
              {326, 0},     {303, 3000},       {304, 3000}, {305, 6000},       {8, 100},
              {6, 12},      {624, 88},         {643, 88},   {625, 95},         {644, 95},
              {131, 1},     {166, 1},          {633, 9000}, {652, 9000},       {558, 0.8},
              {568, 0.8},   {567, 1600},       {577, 1600}, {1, 1000}};

  SystemsRecord systems{};
  AntiIceRecord antiIce{};
  IrsRecord irs{};
  ApuRecord apu{};
  SystemsBlock block{};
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
  g_tokens = {{348, 14000}, {64, 0.3 * 20480}, {341, 10},   {350, 12.0 / 256}, {74, 2500},
              {60, 0},      {329, 4000},       {333, 16383}, {789, 0.1},        {624, 70},
              {1, 1000},    {71, 5000000}};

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
  air.calibratedAirspeed = 180;
  air.temperatureRatio = 0.98;
  air.inversePressureRatio = 16384.0 / 14000;
  air.grossWeight = 300;
  air.idleLeverPosition = 1500;
  air.maxLeverPosition = 15000;
  acsys::ThrustState thrust{};
  acsys::ThrustLeverRange range{};
  const int32_t leftBus = 2;
  const acsys::ThrustContext c{&block, &model, &air, &thrust, &range, &leftBus};
  acsys::InitialiseThrust(c);
  acsys::RunThrustTick(c);  // limits and the lever range of a first tick
  for (auto _ : state) {
    acsys::RunThrustTick(c);
    // (DoNotOptimize on a float field can hand back a changed value.)
    benchmark::ClobberMemory();
  }
  state.counters["n1Target"] = systems.n1Target;
  ImportTable.PANELSentry.fnptr = nullptr;
}
BENCHMARK(ThrustTickInGoAround);

}  // namespace
