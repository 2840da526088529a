// Cost of one refresh of the four alternates (fill, predictions with the sample
// aircraft's climb, cruise and descent integrators, sort) against one main tick
// of the same FMC without alternates (no route active, so the tick refreshes
// nothing), both timed in the same run. "ratio" = refresh time / tick time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/electrical_record.h"
#include "common/aircraft/build_performance_model.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/alternate_predictions.h"
#include "fmcore/module/fmc_module.h"
#include "fmcore/module/main_tick.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"

namespace fs = std::filesystem;

namespace {

// One benchmark times the main tick and the alternates refresh back to back in each pass and
// reports their ratio. LoadedFmc sets up everything both need: the data files, the performance
// model, the simulator, the systems peer and the started module. Its destructor takes this down
// again. The module itself is global, so only one LoadedFmc may exist at a time.
constexpr double kLatDeg = 47.45, kLonDeg = -122.31;

// The module started on the sample world, airborne at FL250 near Seattle with
// the sample aircraft's model and 40.0 thousand lb of fuel.
struct LoadedFmc {
  LoadedFmc() {
    // The process id keeps runs at the same time apart; the removal that follows clears what an
    // earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("altn-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = fs::path(AV_SOURCE_DIR) / "data";
    const fs::path nav = root / "Marovan Didededivod" / "navdata";
    const fs::path aircraft = root / "SimObjects" / "Airplanes" / "MRVN_B763";
    fs::create_directories(nav);
    fs::create_directories(aircraft);
    for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt"})
      fs::copy_file(data / "navdata" / name, nav / name);
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) fs::copy_file(data / "aircraft" / name, aircraft / name);
    host::SetSimRoot(root);
    std::memset(&model, 0, sizeof model);
    acsys::BuildPerformanceModel(&model);
    // The entry points into the sim member and has to be set before ModuleInit; the destructor
    // clears it while sim still exists.
    ImportTable.PANELSentry.fnptr = sim.Panels();
    ResetFmcModule(Fmc());
    peer.Start();
    ModuleInit();
    air.altitude = 25000.0;
    air.grossWeight = 300.0;
    SystemsRecord& s = *peer.Block()->systems();
    s.airData = &air;
    s.performanceData = &model;
    s.vnavTargetAltitude = 25000;
    s.vnavTargetSpeed = 300;
    sim.SetToken(simtoken::kOnGround.id, 0);
    sim.SetToken(simtoken::kLatitude.id, kLatDeg * 111130.40236);
    // Adding 360 turns the western longitude into a positive one before scaling: -122.31 becomes
    // 237.69.
    sim.SetToken(simtoken::kLongitude.id, (kLonDeg + 360.0) * 781874922259.2);
    sim.SetToken(simtoken::kFuelTank1.id, 2000.0);
    sim.SetToken(simtoken::kFuelTank3.id, 2000.0);
    // Two tanks of 2000 at a density of 10 give the 40,000 lb of fuel.
    sim.SetToken(simtoken::kFuelDensity.id, 10.0);
    sim.SetToken(simtoken::kOutsideAirTemperature.id, -20.0);
    sim.Advance(2000);
    FmcModule& m = Fmc();
    // Set after the simulator has advanced, because the module's ticks blend the IRS position into
    // these fields.
    m.fmcState.fmcLat = kLatDeg;
    m.fmcState.fmcLon = kLonDeg;
    // Keeps the weights consistent: 260 without fuel plus 40 of fuel is the gross weight of 300
    // set above. Change them together.
    m.perfAct.zfw = 260.0f;
    const char* codes[] = {"KBFI", "KPAE", "KOLM", "EGLL"};
    for (int i = 0; i < 4; ++i) {
      NearestAirport& a = s.nearestAirports[i];
      std::memset(&a, 0, sizeof a);
      std::strncpy(a.ident, codes[i], sizeof a.ident);
      // The distances 1 to 4 only follow the list order and are not real ones; EGLL is London
      // Heathrow, far from the others.
      a.distance = static_cast<float>(i + 1);
    }
    // This route belongs to the fixture and is not activated in the module; the benchmark hands it
    // to the refresh directly, and the destructor clears it.
    AppendLeg(route, 46.9714, -122.9024, 0.0f, "OLM");
  }
  // The module is shut down while the panels entry and the peer are still there, and the folder
  // goes last.
  ~LoadedFmc() {
    ClearRoute(route);
    ModuleDeinit();
    ResetFmcModule(Fmc());
    ImportTable.PANELSentry.fnptr = nullptr;
    peer.Stop();
    fs::remove_all(root);
  }

  fs::path root;
  sim::Simulator sim;
  systems::SystemsPeer peer;
  AirDataRecord air{};
  PerformanceModel model{};
  RouteRecord route{};
};

using Clock = std::chrono::steady_clock;

void BM_AlternatesRefreshVersusMainTick(benchmark::State& state) {
  LoadedFmc fmc;
  FmcModule& m = Fmc();
  Clock::duration tick{}, refresh{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    FmcTimerTick(nullptr, 0, 0, 0);
    Clock::time_point t1 = Clock::now();
    // Set again on each pass before the refresh. This and the position assignments fall between t1
    // and t2, so their small cost counts as refresh time.
    m.alternates.altnMode = ALTN_AUTO;
    m.fmcState.fmcLat = kLatDeg;  // the tick's IRS blend is not what is timed here
    m.fmcState.fmcLon = kLonDeg;
    ComputeAltnPredictions(m, fmc.route);
    Clock::time_point t2 = Clock::now();
    tick += t1 - t0;
    refresh += t2 - t1;
    benchmark::DoNotOptimize(m.alternates.altn[0].eta);
  }
  // The library's own time covers tick and refresh together, so the separate means come from the
  // summed clock readings.
  const double n = static_cast<double>(state.iterations());
  const double tickUs = std::chrono::duration<double, std::micro>(tick).count() / n;
  const double refreshUs = std::chrono::duration<double, std::micro>(refresh).count() / n;
  state.counters["tick_us"] = tickUs;
  state.counters["refresh_us"] = refreshUs;
  state.counters["ratio"] = tickUs > 0.0 ? refreshUs / tickUs : 0.0;
  int predicted = 0;
  // Counts the alternates that ended with an arrival time; a lower count means the refresh had
  // less to predict, so its time is not comparable.
  for (const AltnRecord& r : m.alternates.altn) predicted += r.eta != ALTN_ETA_NONE;
  state.counters["predicted"] = predicted;
  // Reports 1 when the autoflight record is attached without failure 2 and the left bus is at 2; a
  // missing electrical record counts as powered. Check it before comparing ratios.
  state.counters["tick_powered"] =
      m.autoflight != nullptr && m.autoflight->fmcFailure != 2 && (!m.electrical || m.electrical->leftBusPower == 2);
}
BENCHMARK(BM_AlternatesRefreshVersusMainTick)->Unit(benchmark::kMicrosecond);

}  // namespace
