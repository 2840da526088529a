// The N1 search of level flight: down from the continuous limit a whole
// percent at a time while the net thrust still covers the drag, then up a
// tenth at a time until it exceeds it. Where the thrust rises with N1, the
// same steps are found with a few thrusts worked out.
#include "fmcore/guidance/level_thrust_search.h"

#include <cmath>

#include "fmcore/guidance/point_mass.h"

namespace {

constexpr double kLowestN1 = 50.0;
constexpr double kHighestN1 = 115.0;
constexpr double kDownStep = 1.0;
constexpr double kUpStep = 0.1;
// The tenths the way up lays out at a time (it ends within a whole percent).
constexpr int kUpN1s = 16;
// Probes of a search placed by the thrust's line before it halves.
constexpr int kLineProbes = 6;

// The search: down a whole percent at a time while the thrust still covers the
// drag, then up a tenth at a time until it exceeds it.
double SteppedThrust(const NetThrustAtCondition& thrustAt, double n1, double thrust, double drag) {
  while (n1 > kLowestN1 && thrust >= drag) thrust = thrustAt(n1 -= kDownStep);
  while (n1 < kHighestN1 && thrust <= drag) thrust = thrustAt(n1 += kUpStep);
  return thrust;
}

// Where one loop of the stepped search stops (steps counted from its first
// N1): the first step where its condition fails.
struct Stepped {
  double thrust = 0.0;  // at the step found
  int step = 0;
  double lastFailing = 0.0;  // thrust at the step before it
};

// The first step in (lo, hi) whose thrust passes `drag` (`passes`), hi when
// none does: lo does not pass (thrust tLo), hi is the loop's last step (its
// thrust worked out only when it is found). The thrust is near-linear between
// the table's N1 keys, so each probe is the step after where the line through
// the two nearest known thrusts meets the drag (then the one before it, to
// close); `perStep` guesses the thrust's change a step until two thrusts are
// known (none: the step after lo first). After kLineProbes probes, halving.
// A step `hinted` in (lo, hi) (where a search before stopped) is probed
// first, then the step next to it on the side the loop's step lies.
// Each probe keeps lo failing and hi passing, so, the thrust rising with N1,
// where they close is the loop's very step. The thrust rising, both tables
// share their N1 keys: each probe finds its row once for both.
template <typename N1At, typename Passes>
Stepped FirstPassing(const NetThrustAtCondition& thrustAt, N1At n1At, int lo, double tLo, int hi, double perStep,
                     double drag, Passes passes, int hinted = -1) {
  bool hiKnown = false, prevKnown = false;
  double tHi = 0.0, tPrev = 0.0;
  int prev = 0;
  const bool useHint = hinted > lo && hinted < hi;
  for (int probes = 0; hi - lo > 1; ++probes) {
    double x = lo + (hi - lo) / 2;
    if (useHint && probes == 0) {
      x = hinted;
    } else if (useHint && probes == 1) {
      x = hi == hinted ? hinted - 1 : hinted + 1;
    } else if (probes < kLineProbes) {
      const double slope = hiKnown ? (tHi - tLo) / (hi - lo) : prevKnown ? (tLo - tPrev) / (lo - prev) : perStep;
      const double guess = lo + (drag - tLo) / slope;
      // No line (a flat stretch beyond the table's keys, or no second
      // thrust): twice as far as the last step taken.
      x = std::isfinite(guess) ? std::floor(guess) + 1.0 : lo + (prevKnown ? 2.0 * (lo - prev) : 1.0);
    }
    const int k = static_cast<int>(std::fmin(std::fmax(x, lo + 1.0), hi - 1.0));
    const double t = thrustAt.WhereRising(n1At(k));
    if (passes(t)) {
      hi = k;
      tHi = t;
      hiKnown = true;
    } else {
      prev = lo;
      tPrev = tLo;
      prevKnown = true;
      lo = k;
      tLo = t;
    }
  }
  return {hiKnown ? tHi : thrustAt.WhereRising(n1At(hi)), hi, tLo};
}

// The stepped search's very thrust with a few thrusts worked out, where the
// thrust rises with N1: over the same N1s (the limit less whole percents,
// each exact; tenths added one by one) the search finds the same steps.
double ProbedThrust(const NetThrustAtCondition& thrustAt, double limit, double thrust, double drag,
                    LevelThrustHint& hint) {
  // Whole percents off an N1 under 400 are exact: down[j] = limit - j.
  if (!(limit > kLowestN1 && limit < 400.0)) return SteppedThrust(thrustAt, limit, thrust, drag);
  const int lowest = static_cast<int>(std::ceil(limit - kLowestN1));  // the first at or below 50
  const Stepped down = FirstPassing(
      thrustAt, [limit](int j) { return limit - j; }, 0, thrust, lowest, std::nan(""), drag,
      [drag](double t) { return t < drag; }, hint.down);
  hint.down = down.step;
  int upHint = hint.up;
  double n1 = limit - down.step;
  thrust = down.thrust;
  // A whole percent up the thrust passed the drag: the tenths meet it about
  // where the line between the two does.
  const double perTenth = (down.lastFailing - down.thrust) / 10.0;
  for (;;) {
    if (!(n1 < kHighestN1 && thrust <= drag)) return thrust;
    double up[kUpN1s];
    int ups = 0;
    up[ups++] = n1;
    while (ups < kUpN1s && up[ups - 1] < kHighestN1) {
      up[ups] = up[ups - 1] + kUpStep;
      ++ups;
    }
    // up[0] does not pass; the last is either past the highest N1 (where the
    // loop ends whatever its thrust) or the start of the next stretch.
    const int last = ups - 1;
    const Stepped rise = FirstPassing(
        thrustAt, [&up](int k) { return up[k]; }, 0, thrust, last, perTenth, drag,
        [drag](double t) { return t > drag; }, upHint);
    upHint = -1;
    hint.up = rise.step;
    n1 = up[rise.step];
    thrust = rise.thrust;
    if (rise.step < last || !(n1 < kHighestN1)) return thrust;
  }
}

}  // namespace

double LevelThrust(const NetThrustAtCondition& thrustAt, double limit, double thrust, double drag,
                   LevelThrustHint* hint) {
  LevelThrustHint none;
  return thrustAt.RisesWithN1() ? ProbedThrust(thrustAt, limit, thrust, drag, hint != nullptr ? *hint : none)
                                : SteppedThrust(thrustAt, limit, thrust, drag);
}
