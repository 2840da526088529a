/*
 * Models the APU's N and EGT from its selector. While it is on or starting, progress grows each
 * tick and the curve turns it into both values; while it is off, progress returns to 0 and the
 * values decay from wherever they stood. Progress and model values live in ServicesState between
 * ticks, and StepApu publishes them at the end of each call.
 */
#include "acsys/engines/apu_model.h"

#include <algorithm>
#include <cmath>

#include "acsys/engines/engine_start_model.h"
#include "common/systems/apu_record.h"
#include "common/systems/systems_record.h"

namespace acsys {
namespace {

struct CurveRow {
  double progress, n, egt;  // egt < 0: the cooling line
};
// Progress must rise strictly from row to row, since the search and the interpolation divisor
// depend on it. The rows with negative EGT must come first and number kCoolingRows.
constexpr CurveRow kCurve[] = {
    {0, 0, -1},      {5, 2, -1},      {10, 5, -1},     {16, 11, -1},    {19, 15, -1},
    {22, 20, 455},   {30, 30, 701},   {39, 40, 741},   {46, 50, 725},   {51, 60, 646},
    {56, 75, 480},   {62, 90, 406},   {67, 95, 390},   {72, 98, 386},   {80, 99.8, 384},
};
constexpr int kCurveRows = sizeof kCurve / sizeof kCurve[0];
constexpr int kCoolingRows = 5;

enum ApuSelector { kApuOff = 0, kApuOn = 1, kApuStart = 2, kApuOffAlternate = 3 };
// The curve's end at 80 is reached after 667 ticks, about 67 seconds at 100 ms each.
constexpr double kApuProgressPerTick = 0.12;
// Beyond the curve's end, so the last row applies at once: N 99.8, EGT 384.
constexpr double kRunningApuProgress = 90.0;

// Each cooling row takes another tenth off the excess over T2: from 200 with T2 at 20, row 2 gives
// 164. An EGT at or below T2 reads T2.
double RowEgt(int row, double egt, double t2) {
  if (row >= kCoolingRows) return kCurve[row].egt;
  return egt > t2 ? egt - (egt - t2) / 10.0 * row : t2;
}

void ApplyCurve(ServicesState* s, double t2) {
  EngineModel& apu = s->engines[kApu];
  ApuStartCurve(s->apuProgress, t2, &apu.modelN1, &apu.modelEgt);
}

}  // namespace

void ApuStartCurve(double progress, double t2, float* n, float* egt) {
  if (!(progress > 0.0)) return;
  if (progress >= kApuCurveEnd) {
    *n = static_cast<float>(kCurve[kCurveRows - 1].n);
    *egt = static_cast<float>(kCurve[kCurveRows - 1].egt);
    return;
  }
  // Stops at the first row not below the progress. Progress 26 falls between rows 22 and 30, so f
  // is 0.5, N is 25 and EGT is 578.
  int r = 1;
  while (r < kCurveRows - 1 && progress > kCurve[r].progress) ++r;
  const CurveRow& lo = kCurve[r - 1];
  const CurveRow& hi = kCurve[r];
  const double f = (progress - lo.progress) / (hi.progress - lo.progress);
  // Both ends are computed from the EGT on entry, before it is overwritten. The caller passes the
  // result back next tick, so cooling compounds.
  const double egtLo = RowEgt(r - 1, *egt, t2);
  const double egtHi = RowEgt(r, *egt, t2);
  *n = static_cast<float>(lo.n + (hi.n - lo.n) * f);
  *egt = static_cast<float>(std::trunc(egtLo + (egtHi - egtLo) * f));
}

void StepApu(const ApuRecord& record, double t2, ServicesState* s, SystemsRecord* systems) {
  EngineModel& apu = s->engines[kApu];
  if (!s->apuFirstTickDone) {
    s->apuFirstTickDone = true;
    // An APU already running when the module starts.
    if (record.apuSelector == kApuStart) {
      s->apuProgress = kRunningApuProgress;
      ApplyCurve(s, t2);
    }
  }
  switch (record.apuSelector) {
    case kApuOn:
    case kApuStart:
      s->apuProgress += kApuProgressPerTick;
      ApplyCurve(s, t2);
      break;
    case kApuOff:
    case kApuOffAlternate:
      apu.targetN1 = 0.0f;
      apu.targetEgt = static_cast<float>(std::max(t2, 6.0));
      if (apu.modelEgt < apu.targetEgt) {
        apu.modelEgt = apu.targetEgt;
      } else if (apu.modelEgt > apu.targetEgt) {
        // The growing count makes cooling slow down: from 0 the first tick closes 1/16 of the gap,
        // and at the cap 1/1010.
        apu.egtCoolCount = std::min(apu.egtCoolCount + 6.0f, 1000.0f);
        MoveToward(&apu.modelEgt, apu.targetEgt, apu.egtCoolCount + 10.0);
      }
      s->apuProgress = 0.0;
      // Run-down loses one percent of the present N per tick.
      if (apu.modelN1 > 0.0f) apu.modelN1 -= apu.modelN1 / 100.0f;
      break;
    // An unknown selector value freezes the model; its values are still published.
    default:
      break;
  }
  systems->apuN1 = apu.modelN1;
  systems->apuEgt = apu.modelEgt;
}

}  // namespace acsys
