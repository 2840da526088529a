// Cost of one tape-layout EADI frame in a busy state (bank and pitch, limit
// bars, every speed marker, rolling drums, boxed annunciator words) painted
// on the cairo backend at the bitmap's size, reported beside its share of a
// 2 ms frame budget (a goal, not a test).
#include <benchmark/benchmark.h>

#include "adiview/frame/eadi_frame.h"
#include "common/acsys/air_data_record.h"
#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "host/gfx/cairo_canvas.h"

namespace {

constexpr double kFrameBudgetSeconds = 0.002;
constexpr int kWidth = 304, kHeight = 258;

// Climbing out 20 s after liftoff with flaps 5, both bars and every marker on
// the tape, the split-cue flight director and an armed localizer.
struct TapeWorld {
  AutoflightRecord autoflight{};
  ElectricalRecord electrical{};
  IrsRecord irs{};
  SystemsRecord systems{};
  FmcPointerTable pointers{};
  PerfRecord perf{};
  FmcStateRecord state{};
  ApproachRefRecord approach{};
  AirDataRecord air{};
  EadiModule m;

  TapeWorld() {
    systems.optionBits = OPTION_EADI_TAPE | OPTION_SPLIT_CUE_FD | OPTION_EADI_AT_LABEL;
    systems.liftoffTick = 65535 - 400;  // 400 ticks before the counter's 0
    systems.speedTrend = 8;
    systems.decisionHeight = 200;
    systems.airData = &air;
    air.calibratedAirspeed = 175;
    air.trueAirspeed = 190;
    perf.grossWeight = 400;
    perf.v1 = 150;
    perf.vr = 155;
    perf.v2 = 160;
    approach.vref = 400;
    pointers.perfAct = &perf;
    pointers.fmcState = &state;
    pointers.approachRef = &approach;
    autoflight.fdSwitchCapt = 1;
    autoflight.afdsStatus = 3;
    autoflight.autothrottleMode = 4;
    autoflight.pitchMode = 4;
    autoflight.rollMode = 3;
    autoflight.rollModeArmed = 4;
    autoflight.pitchModeArmed = 5;
    autoflight.selectedSpeed = 180;
    autoflight.radioAltitude = 1800;
    autoflight.fdPitchCommand = 3;
    autoflight.fdRollCommand = -6;
    m.autoflight = &autoflight;
    m.electrical = &electrical;
    m.irs = &irs;
    m.systems = &systems;
    m.fmcPointers = &pointers;
    m.layout = LayoutEadi(kWidth, kHeight, true);
    m.paint = MakeEadiPaint(32, m.layout);
    EadiFrameInputs& in = m.in;
    in.fdSwitch = 1;
    in.displayPower = 2;
    in.irsValid = 1;
    in.irsMode = IRS_MODE_NAV;
    in.groundSpeed = 182;
    EadiTokens& t = in.tok;
    t.pitch = -8;
    t.bank = 25;
    t.flaps = 3948;
    t.maxOperatingRaw = 350 * 128;
    t.machRaw = 0.42 * 20480;
    t.pressureAltitude = 2500;
    t.navFrequency = 0x1090;
    t.localizerDeviation = 60;
    t.navSignal = 1;
    t.navFlags = 0x80;
    t.glideslopeValid = 1;
    t.glideslopeDeviation = 40;
  }
};

void BM_TapeFrameCairo(benchmark::State& state) {
  TapeWorld world;
  gfx::CairoCanvas canvas(kWidth, kHeight);
  int32_t submode = 1;
  for (auto _ : state) {
    // A pitch word that changes every frame keeps its box on.
    world.systems.pitchSubmode = submode = 3 - submode;
    canvas.ResetState();
    DrawEadiFrame(world.m, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(kWidth / 2, kHeight / 2));
  }
  // Elapsed time over the budget of the frames drawn: 1.0 uses the whole budget.
  state.counters["of_2ms_budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapeFrameCairo)->Unit(benchmark::kMicrosecond);

}  // namespace
