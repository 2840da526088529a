// Cost of one busy EICAS frame painted on the cairo backend at the design size
// (both command arcs and chevrons, both REV texts, ten crew alerts and the V
// row), reported beside its share of a 2 ms frame budget (a goal, not a test).
#include <benchmark/benchmark.h>

#include <string>

#include "common/acsys/performance_model.h"
#include "eicasview/frame/eicas_gauge.h"
#include "host/gfx/cairo_canvas.h"
#include "host/gfx/recording_canvas.h"
#include "tests/acsys_model/lever_model_fixture.h"

namespace {

constexpr double kFrameBudgetSeconds = 0.002;

struct BusyWorld {
  SystemsRecord systems{};
  AlertRecord alerts{};
  AutothrottleArmRecord arm{};
  AutoflightRecord autoflight{};
  PerformanceModel model = KeyedLeverModel();
  std::string texts[ALERT_ENTRY_COUNT];
  EicasModule m;

  BusyWorld() {
    for (int k = 0; k < 2; ++k) {
      systems.engineN1[k] = 40.0f + 5.0f * k;
      systems.engineEgt[k] = 700.0f;
      systems.engineFuelFlow[k] = 3.0f;
      systems.throttleReference[k] = -60.0f;  // both in reverse
    }
    systems.n1Limit = 95.0f;
    systems.n1Target = 90.0f;
    systems.n1LimitGroundAir = 97.0f;
    systems.thrustReferenceMode = 5;
    systems.eicasMarkShown = 1;
    systems.performanceData = &model;
    arm.autothrottleArmLeft = arm.autothrottleArmRight = 1;
    autoflight.autothrottleMode = 1;
    alerts.alertPage = 102;
    for (int n = 0; n < ALERT_ENTRY_COUNT; ++n) {
      texts[n] = "ALERT MESSAGE " + std::to_string(n);
      alerts.alertEntries[n] = {n % 3, texts[n].c_str()};
    }
    m.systems = &systems;
    m.alerts = &alerts;
    m.autothrottleArm = &arm;
    m.autoflight = &autoflight;
    m.layout = LayoutEicas(320, 290);
    m.paint = MakeEicasPaint(32, m.layout.s);
    m.in.celsius = -25;
    m.in.mach = 0.78;
    m.in.altitudeFt = 35000;
    m.in.markShown = 1;
  }
};

// The frame really is the busy one: both command arcs beside the four scale
// arcs, both REV texts and all ten alert lines.
bool FrameIsBusy(BusyWorld& world) {
  gfx::RecordingCanvas canvas(320, 290);
  DrawEicasFrame(world.m, canvas);
  const size_t arcs = canvas.OfKind(gfx::PrimitiveKind::kArc).size();
  const bool busy = arcs == 8 && canvas.FindTexts(" REV ").size() == 2 &&
                    canvas.FindTexts("ALERT MESSAGE 9").size() == 1 && canvas.FindText("V V V V V V V") != nullptr;
  world.m.reverseText[0] = world.m.reverseText[1] = {};
  return busy;
}

void BM_BusyEicasFrameCairo(benchmark::State& state) {
  BusyWorld world;
  if (!FrameIsBusy(world)) {
    state.SkipWithError("the frame lacks some of its busy parts");
    return;
  }
  gfx::CairoCanvas canvas(320, 290);
  for (auto _ : state) {
    DrawEicasFrame(world.m, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(160, 145));
  }
  // Elapsed time over the budget of the frames drawn: 1.0 uses the whole budget.
  state.counters["of_2ms_budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyEicasFrameCairo)->Unit(benchmark::kMicrosecond);

}  // namespace
