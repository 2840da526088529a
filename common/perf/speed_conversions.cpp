#include "common/perf/speed_conversions.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/perf/math_policy.h"

namespace {

constexpr double kTwoSevenths = 0.2857142857142857;
constexpr double kCasFactor = 1479.111;  // a0 x sqrt(5)

// ((1 + (V/a0)^2 / 5)^3.5 - 1): impact pressure over static pressure at sea level.
double ImpactPressureRatio(double cas) {
  const double m = cas / kSeaLevelSpeedOfSoundKt;
  return perf::Pow(1.0 + m * m / 5.0, 3.5) - 1.0;
}

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// The last expansion worked out, by the bit patterns of its arguments: the
// predictions fly one CAS over many steps, and at each step ask the climb
// schedule's crossover and then the speed state the same expansion. A value
// from the memo is the very value worked out anew. Only a positive pressure
// ratio is kept: its powers have positive bases, so no domain error (and no
// call of the math error hook) is skipped.
struct ExpansionMemo {
  bool impactValid = false, expansionValid = false;
  uint64_t cas = 0, delta = 0;
  double impact = 0.0, expansion = 0.0;
};
thread_local ExpansionMemo g_expansion;

}  // namespace

double TemperatureRatio(double celsius) { return (celsius + 273.15) / 288.15; }

double PressureRatio(double h) {
  if (h > kTropopauseFt) {
    return std::exp(-4.806346e-05 * (h - kTropopauseFt)) * 6.6832396 / 29.92126;
  }
  return perf::Pow(1.0 - 6.8755856e-06 * h, 5.2558797);
}

double MachToCas(double mach, double delta) {
  return CasOfTotalPressure(perf::Pow(1.0 + mach * mach / 5.0, 3.5), delta);
}

double CasOfTotalPressure(double totalPressureRatio, double delta) {
  const double qc = (totalPressureRatio - 1.0) * delta;
  return kCasFactor * std::sqrt(perf::Pow(qc + 1.0, kTwoSevenths) - 1.0);
}

double CasExpansion(double cas, double delta) {
  if (!(delta > 0.0)) return perf::Pow(ImpactPressureRatio(cas) / delta + 1.0, kTwoSevenths) - 1.0;
  ExpansionMemo& m = g_expansion;
  const uint64_t c = Bits(cas), d = Bits(delta);
  if (m.expansionValid && m.cas == c && m.delta == d) return m.expansion;
  if (!m.impactValid || m.cas != c) {
    m.impact = ImpactPressureRatio(cas);
    m.impactValid = true;
  }
  m.cas = c;
  m.delta = d;
  m.expansion = perf::Pow(m.impact / delta + 1.0, kTwoSevenths) - 1.0;
  m.expansionValid = true;
  return m.expansion;
}

double MachOfCasExpansion(double expansion) { return std::sqrt(5.0 * expansion); }

double TasOfCasExpansion(double expansion, double theta) { return kCasFactor * std::sqrt(expansion * theta); }

double CasToMach(double cas, double delta) { return MachOfCasExpansion(CasExpansion(cas, delta)); }

double CasToTas(double cas, double delta, double theta) {
  return TasOfCasExpansion(CasExpansion(cas, delta), theta);
}

double TasToMach(double tas, double theta) {
  return tas / (std::sqrt(theta) * kSeaLevelSpeedOfSoundKt);
}
