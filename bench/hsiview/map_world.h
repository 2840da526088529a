// The world the EHSI map benchmarks draw: 100 route legs with turns and DATA
// labels, about 500 map symbols out of world-scale navigation arrays and 100
// traffic targets around 47N 122W, on the MAP display at a range.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "host/gfx/cairo_canvas.h"
#include "hsiview/frame/ehsi_gauge.h"
#include "hsiview/frame/ehsi_inputs.h"

inline constexpr double kFrameBudgetSeconds = 0.002;
inline constexpr double kWideFrameBudgetSeconds = 0.004;
inline constexpr double kMapLat = 47.0, kMapLon = -122.0;
// Range index of the 40 nm map and of the 640 nm one (10 nm doubled).
inline constexpr int kRange40 = 2, kRange640 = 6;

struct Places {
  std::vector<float> lat, lon;
  std::vector<char> ident;
  std::vector<float> frequency;
  std::vector<int32_t> kind;
  std::vector<char> cls;
};

struct MapWorld {
  ElectricalRecord electrical{};
  SystemsRecord systems{};
  IrsRecord irs{};
  AutoflightRecord autoflight{};
  AirDataRecord airData{};
  FmcStateRecord state{};
  RouteRecord rte1{}, rte2{}, backup{};
  PerfRecord perf{};
  FmcPointerTable pointers{};
  int32_t pageId = 9;
  std::vector<RouteLeg> legs;
  std::vector<TrafficEntry> traffic;
  Places airports, navaids, waypoints;
  EhsiModule m;

  explicit MapWorld(int rangeIndex);
};

// Elapsed time over the budget of the frames drawn: 1.0 uses the whole budget.
void ReportBudget(benchmark::State& state, double budgetSeconds = kFrameBudgetSeconds);
// With AV_BENCH_FRAMES=DIR set, the canvas as it is now goes to DIR/name.png.
void KeepFrame(gfx::CairoCanvas& canvas, const char* name);
