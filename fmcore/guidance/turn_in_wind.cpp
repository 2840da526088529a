#include "fmcore/guidance/turn_in_wind.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/geo/angle_units.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/leg_path_geometry.h"

namespace {

constexpr double kRad = geo::kFullPiAngles.RadiansPerDegree();
constexpr double kGravityFtPerSec2 = 32.174;
constexpr double kFtPerSecPerKt = 6076.12 / 3600.0;
// LNAV commands a heading on each 500 ms tick; the aircraft is followed in
// tenths of a second between them.
constexpr double kStepSec = 0.1;
constexpr int kStepsPerTick = 5;
// The autopilot as the predictions take it: a bank of 2 degrees for each
// degree of heading error up to the limit, rolled at 5 degrees a second.
constexpr double kBankPerDegreeOfError = 2.0;
constexpr double kRollRateDegPerSec = 5.0;
// Back on the leg out: within this of its line and of its course, wings level.
constexpr double kOnLineNm = 0.05;
constexpr double kOnCourseDeg = 1.0;
constexpr double kWingsLevelDeg = 1.0;
// LNAV takes a fix within this as passed once its distance grows again.
constexpr double kPassedNextNm = 1.5;
// A turn back reads the heading error the other way round past this.
constexpr double kOtherWayRoundDeg = 90.0;
// Where LNAV passes a fix it flies over, before it.
constexpr double kFlyOverPassNm = 0.3;
// A turn is followed no longer than this: the way ends there.
constexpr double kLongestSec = 600.0;
// A turn of less than a degree is none; a reversal has no turn anticipation.
constexpr double kStraightDeg = 1.0;
constexpr double kLargestTurnDeg = 170.0;

struct Xy {
  double x = 0.0, y = 0.0;  // nm east and north of the fix
};

double ShortChange(double fromDeg, double toDeg) {
  double d = std::fmod(toDeg - fromDeg, 360.0);
  if (d < 0.0) d += 360.0;
  return d > 180.0 ? d - 360.0 : d;
}

double TrackDeg(double x, double y) {
  const double t = std::atan2(x, y) / kRad;
  return t < 0.0 ? t + 360.0 : t;
}

// The ground length flown from where LNAV sequences the fix to where the
// aircraft is back on the leg out (or abeam the next fix), less the legs'
// length between the same two places: what the turn cuts off them.
double FlownCut(const TurnInWindInput& in, bool windy) {
  const double tas = in.tasKt;
  const Xy out{std::sin(in.courseOut * kRad), std::cos(in.courseOut * kRad)};
  const Xy inward{std::sin(in.courseIn * kRad), std::cos(in.courseIn * kRad)};
  const Xy next{out.x * in.legOut, out.y * in.legOut};
  TurnWind w;
  Xy wind;
  const auto windAt = [&](double fromFix) {
    w = windy ? in.windAt(fromFix) : TurnWind{};
    wind = {-w.kt * std::sin(w.fromDeg * kRad), -w.kt * std::cos(w.fromDeg * kRad)};
  };
  const auto ground = [&](double headingDeg) {
    return Xy{tas * std::sin(headingDeg * kRad) + wind.x, tas * std::cos(headingDeg * kRad) + wind.y};
  };

  // Where LNAV sequences the fix: its turn anticipation at the true
  // airspeed's radius, no farther than the ground speed allows, on the leg in.
  const double turn = std::fabs(ShortChange(in.courseIn, in.courseOut));
  const double early = std::tan(turn / 2.0 * kRad) * in.radiusNm + kTurnRollInLeadNm;
  windAt(-std::min(early, in.legIn));
  double heading = WindCorrectedHeading(in.courseIn, tas, w.fromDeg, w.kt, geo::kFullPiAngles);
  const Xy g0 = ground(heading);
  const double groundIn = std::max(g0.x * inward.x + g0.y * inward.y, 1.0);
  const double start = std::min({early, groundIn / 200.0 * 5.5, in.legIn});
  Xy at{-inward.x * start, -inward.y * start};

  const double limitDeg = std::atan(tas * tas * kFtPerSecPerKt * kFtPerSecPerKt /
                                    (kGravityFtPerSec2 * in.radiusNm * 6076.12)) / kRad;
  const double tasFps = tas * kFtPerSecPerKt;
  double bank = 0.0, command = heading, flown = 0.0, nearestNext = 1e9;
  bool passedNext = false;
  for (int step = 0; step * kStepSec < kLongestSec; ++step) {
    const double along = at.x * out.x + at.y * out.y;
    const double cross = at.x * out.y - at.y * out.x;  // right of the leg out positive
    // Abeam the next fix once the turn has come round toward the leg out
    // (a large turn begins abeam it already, on the way in).
    const Xy now = ground(heading);
    const bool comingRound = now.x * out.x + now.y * out.y > 0.0;
    if (comingRound && along >= in.legOut) break;
    // Passed nearest the next fix, where LNAV sequences it as passed.
    const double toNext = std::hypot(next.x - at.x, next.y - at.y);
    if (toNext <= kPassedNextNm && toNext > nearestNext) {
      passedNext = true;
      break;
    }
    nearestNext = std::min(nearestNext, toNext);
    if (step % kStepsPerTick == 0) {
      windAt(flown - start);
      const double bearing = TrackDeg(next.x - at.x, next.y - at.y);
      command =
          InterceptHeading(static_cast<float>(WindCorrectedHeading(bearing, tas, w.fromDeg, w.kt, geo::kFullPiAngles)),
                           static_cast<float>(cross));
      const Xy g = ground(heading);
      if (step > 0 && std::fabs(cross) < kOnLineNm && std::fabs(bank) < kWingsLevelDeg &&
          std::fabs(ShortChange(TrackDeg(g.x, g.y), in.courseOut)) < kOnCourseDeg)
        break;
    }
    const double bankCommand =
        std::clamp(kBankPerDegreeOfError * ShortChange(heading, command), -limitDeg, limitDeg);
    const double roll = kRollRateDegPerSec * kStepSec;
    bank += std::clamp(bankCommand - bank, -roll, roll);
    heading += kGravityFtPerSec2 * std::tan(bank * kRad) / tasFps / kRad * kStepSec;
    const Xy g = ground(heading);
    at = {at.x + g.x * kStepSec / 3600.0, at.y + g.y * kStepSec / 3600.0};
    flown += std::hypot(g.x, g.y) * kStepSec / 3600.0;
  }
  // Passed nearest the next fix, the aircraft is where the route has it.
  const double along = passedNext ? in.legOut : std::min(at.x * out.x + at.y * out.y, in.legOut);
  return start + along - flown;
}

bool Flyable(const TurnInWindInput& in) {
  const double turn = std::fabs(ShortChange(in.courseIn, in.courseOut));
  return turn >= kStraightDeg && turn <= kLargestTurnDeg && in.radiusNm > 0.0 && in.tasKt > 0.0 && in.legOut > 0.0 &&
         in.legIn > 0.0;
}

}  // namespace

double FlownToNextFix(const TurnToNextFix& t) {
  if (!(t.radiusNm > 0.0) || !(t.tasKt > 0.0)) return std::hypot(t.east, t.north);
  const double tas = t.tasKt;
  TurnWind w;
  Xy wind;
  const auto windAt = [&](double flown) {
    w = t.windAt ? t.windAt(flown) : TurnWind{};
    wind = {-w.kt * std::sin(w.fromDeg * kRad), -w.kt * std::cos(w.fromDeg * kRad)};
  };
  const auto ground = [&](double headingDeg) {
    return Xy{tas * std::sin(headingDeg * kRad) + wind.x, tas * std::cos(headingDeg * kRad) + wind.y};
  };
  const double limitDeg = std::atan(tas * tas * kFtPerSecPerKt * kFtPerSecPerKt /
                                    (kGravityFtPerSec2 * t.radiusNm * 6076.12)) / kRad;
  const double tasFps = tas * kFtPerSecPerKt;
  Xy at{-t.east, -t.north};  // the next fix at the origin
  double heading = t.headingDeg, bank = t.bankDeg, command = heading, flown = 0.0;
  // Where the aircraft passes nearest the fix is read on the way to it once
  // the turn is done: a turn back first carries the aircraft away from the
  // fix, and may end farther from it than it began.
  double nearest = std::numeric_limits<double>::infinity();
  bool turning = t.side != 0.0;
  for (int step = 0; step * kStepSec < kLongestSec; ++step) {
    const double toNext = std::hypot(at.x, at.y);
    if (!turning) {
      if (toNext > nearest) break;
      nearest = toNext;
    }
    if (step % kStepsPerTick == 0) {
      windAt(flown);
      command = WindCorrectedHeading(TrackDeg(-at.x, -at.y), tas, w.fromDeg, w.kt, geo::kFullPiAngles);
    }
    double error = ShortChange(heading, command);
    // Still turning the route's way: a wide error the other way round is
    // more turn (a small one is the heading come round past the fix's bearing).
    if (turning && error * t.side < 0.0 && std::fabs(error) > kOtherWayRoundDeg) error += t.side * 360.0;
    if (std::fabs(error) < kStraightDeg) turning = false;
    const double bankCommand = std::clamp(kBankPerDegreeOfError * error, -limitDeg, limitDeg);
    const double roll = kRollRateDegPerSec * kStepSec;
    bank += std::clamp(bankCommand - bank, -roll, roll);
    heading += kGravityFtPerSec2 * std::tan(bank * kRad) / tasFps / kRad * kStepSec;
    const Xy g = ground(heading);
    at = {at.x + g.x * kStepSec / 3600.0, at.y + g.y * kStepSec / 3600.0};
    flown += std::hypot(g.x, g.y) * kStepSec / 3600.0;
  }
  return flown;
}

double FlownOverExtra(const TurnInWindInput& in) {
  if (!(in.legOut > 0.0)) return 0.0;
  // LNAV passes a fix it flies over 0.3 nm before it and turns from there.
  TurnToNextFix t;
  t.east = std::sin(in.courseOut * kRad) * in.legOut + std::sin(in.courseIn * kRad) * kFlyOverPassNm;
  t.north = std::cos(in.courseOut * kRad) * in.legOut + std::cos(in.courseIn * kRad) * kFlyOverPassNm;
  t.tasKt = in.tasKt;
  t.radiusNm = in.radiusNm;
  t.side = ShortChange(in.courseIn, in.courseOut) >= 0.0 ? 1.0 : -1.0;
  if (in.windAt) t.windAt = [&in](double flown) { return in.windAt(flown); };
  const TurnWind w = in.windAt ? in.windAt(0.0) : TurnWind{};
  t.headingDeg = WindCorrectedHeading(in.courseIn, in.tasKt, w.fromDeg, w.kt, geo::kFullPiAngles);
  return std::max(FlownToNextFix(t) - kFlyOverPassNm - in.legOut, 0.0);
}

double TurnCutWindShare(const TurnInWindInput& in) {
  if (!in.windAt || !Flyable(in)) return 0.0;
  return FlownCut(in, true) - FlownCut(in, false);
}

double TurnCutAsFlown(const TurnInWindInput& in) {
  if (!Flyable(in)) return 0.0;
  return FlownCut(in, static_cast<bool>(in.windAt));
}
