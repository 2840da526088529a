// Cost of one full-rose EHSI frame painted on the cairo backend at the design
// size, reported beside its share of a 2 ms frame budget (a goal, not a test),
// and of reading the variation grid at connect.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/gfx/cairo_canvas.h"
#include "host/win/host.h"
#include "hsiview/frame/ehsi_gauge.h"
#include "hsiview/frame/ehsi_inputs.h"

namespace {

constexpr double kFrameBudgetSeconds = 0.002;

// A VOR rose at heading 090 with a tuned VOR/DME, both ADF needles and wind.
struct RoseWorld {
  ElectricalRecord electrical{};
  SystemsRecord systems{};
  EhsiModule m;

  RoseWorld() {
    electrical.leftBusPower = electrical.adf2BusPower = ELECTRICAL_POWERED;
    m.electrical = &electrical;
    m.systems = &systems;
    m.layout = LayoutEhsi(276, 320);
    m.paint = MakeEhsiPaint(32, m.layout.s, m.layout.height);
    EhsiFrameInputs& in = m.in;
    in.effectiveMode = EFIS_MODE_VOR;
    in.magneticHeading = in.trueHeading = in.track = 90;
    in.windSpeed = 12.5;
    in.windDirection = 270;
    in.vor.course = 90;
    in.vor.kind = NAVAID_KIND_VOR_DME;
    in.vor.bearing = 1.48f;
    in.vor.distance = 12.34f;
    in.adfRadial[0] = 90;
    in.adfRadial[1] = 200;
    in.adfSignal[0] = in.adfSignal[1] = 1;
  }
};

void BM_RoseFrameCairo(benchmark::State& state) {
  RoseWorld world;
  gfx::CairoCanvas canvas(276, 320);
  for (auto _ : state) {
    DrawRoseModes(world.m, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(138, 168));
  }
  // Elapsed time over the budget of the frames drawn: 1.0 uses the whole budget.
  state.counters["of_2ms_budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoseFrameCairo)->Unit(benchmark::kMicrosecond);

void BM_LoadMagVarGridAtConnect(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "hsiview_bench_simroot";
  const auto folder = root / "Scenery" / "BASE" / "Scenery";
  std::filesystem::create_directories(folder);
  {
    std::vector<char> bytes(MAG_DEC_FILE_BYTES, 1);
    std::ofstream(folder / "magdec.bgl", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  host::SetSimRoot(root);
  MagVarGrid grid;
  for (auto _ : state) benchmark::DoNotOptimize(LoadMagVarGrid(grid));
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadMagVarGridAtConnect)->Unit(benchmark::kMicrosecond);

}  // namespace
