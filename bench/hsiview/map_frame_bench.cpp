// Cost of one MAP frame of the EHSI: 100 route legs with turns and DATA labels,
// about 500 map symbols out of world-scale navigation arrays and 100 traffic
// targets, on the cairo backend at the design size (reported beside its share
// of a 2 ms frame budget, a goal and not a test) and on the recording backend
// keeping nothing (the drawing logic alone); and the 640 nm ARPT picture, the
// most airports a frame can meet, on its own (budget 4 ms). With
// AV_BENCH_FRAMES=DIR set, each cairo benchmark writes its last frame to DIR as
// a PNG, to compare the pictures of two builds pixel by pixel (tools/pngdiff).
#include <benchmark/benchmark.h>

#include "host/gfx/cairo_canvas.h"
#include "host/gfx/recording_canvas.h"
#include "map_world.h"

namespace {

void BM_MapFrameCairo(benchmark::State& state) {
  MapWorld world(kRange40);
  gfx::CairoCanvas canvas(276, 320);
  for (auto _ : state) {
    DrawMapModes(world.m, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(138, 168));
  }
  ReportBudget(state);
  KeepFrame(canvas, "map_frame");
}
BENCHMARK(BM_MapFrameCairo)->Unit(benchmark::kMicrosecond);

void BM_MapFrameLogicOnly(benchmark::State& state) {
  MapWorld world(kRange40);
  gfx::RecordingCanvas canvas(276, 320);
  // What one frame draws, for the report: texts (labels, tags) and all primitives.
  DrawMapModes(world.m, canvas);
  state.counters["texts"] = static_cast<double>(canvas.Texts().size());
  state.counters["primitives"] = static_cast<double>(canvas.Primitives().size());
  canvas.ClearRecording();
  canvas.SetKeepPrimitives(false);
  for (auto _ : state) DrawMapModes(world.m, canvas);
  ReportBudget(state);
}
BENCHMARK(BM_MapFrameLogicOnly)->Unit(benchmark::kMicrosecond);

// 640 nm with airports on: every airport of the latitude band within the range.
void BM_MapFrame640ArptCairo(benchmark::State& state) {
  MapWorld world(kRange640);
  gfx::CairoCanvas canvas(276, 320);
  for (auto _ : state) {
    DrawMapModes(world.m, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(138, 168));
  }
  ReportBudget(state, kWideFrameBudgetSeconds);
  KeepFrame(canvas, "map_frame_640_arpt");
}
BENCHMARK(BM_MapFrame640ArptCairo)->Unit(benchmark::kMicrosecond);

}  // namespace
