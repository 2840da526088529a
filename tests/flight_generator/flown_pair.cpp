#include "tests/flight_generator/flown_pair.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/state/guidance_state.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/atmosphere.h"
#include "peers/systems/roll_autopilot.h"
#include "tests/flight_generator/turn_geometry.h"

namespace flightgen {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// The stand-in aircraft moves in frames; a tenth of a second follows its roll
// closely. LNAV commands a heading on each 500 ms guidance tick.
constexpr double kStepSec = 0.1;
constexpr int kStepsPerGuidanceTick = 5;
// Where the way starts: this far before the upper fix's turn begins, on the
// inbound leg, wings level (or at the leg's start, when shorter).
constexpr double kStartBeforeTurnNm = 3.0;
// A fix this close to the next has no turn of its own to anticipate (an
// altitude leg starting at the runway).
constexpr double kSameFixNm = 0.1;
// No pair takes longer to fly than this.
constexpr double kLongestSec = 3.0 * 3600.0;
// Steps whose tracks stay within this of the first make one piece.
constexpr double kPieceTrackDeg = 2.0;

struct Xy {
  double x = 0, y = 0;  // nm east and north of the upper fix
};

double Length(Xy a) { return std::hypot(a.x, a.y); }
Xy Minus(Xy a, Xy b) { return {a.x - b.x, a.y - b.y}; }
double TrackDeg(Xy d) {
  const double t = std::atan2(d.x, d.y) / kRad;
  return t < 0.0 ? t + 360.0 : t;
}

double ShortChange(double fromDeg, double toDeg) {
  double d = std::fmod(toDeg - fromDeg, 360.0);
  if (d < 0.0) d += 360.0;
  return d > 180.0 ? d - 360.0 : d;
}

double TasKt(double altitudeFt, double casKt, double isaDeviationC) {
  const sim::aircraft::AirState air = sim::aircraft::AirAt(altitudeFt, isaDeviationC);
  return sim::aircraft::MachFromCas(casKt, air.delta) * air.speedOfSoundKt;
}

// Where a turn back flown over `fix` rolls out for `next`: the circle of
// `radius` the turn begins at the fix on (to the right for a right turn),
// left where its tangent runs to the next fix. The fix itself when the next
// lies inside the circle.
Xy RollOutPoint(Xy before, Xy fix, Xy next, double radius, bool right) {
  const Xy in = Minus(fix, before);
  const double inNm = Length(in);
  if (!(inNm > 0.0)) return fix;
  const Xy u{in.x / inNm, in.y / inNm};
  const Xy c = right ? Xy{fix.x + radius * u.y, fix.y - radius * u.x} : Xy{fix.x - radius * u.y, fix.y + radius * u.x};
  const Xy toNext = Minus(next, c);
  const double d = Length(toNext);
  if (!(d > radius)) return fix;
  const double phi = std::atan2(toNext.y, toNext.x), a = std::acos(radius / d);
  for (const double alpha : {phi + a, phi - a}) {
    const Xy r{std::cos(alpha), std::sin(alpha)};
    const Xy along = right ? Xy{r.y, -r.x} : Xy{-r.y, r.x};  // the way round the circle there
    const Xy t{c.x + radius * r.x, c.y + radius * r.y};
    const Xy onward = Minus(next, t);
    if (onward.x * along.x + onward.y * along.y > 0.0) return t;
  }
  return fix;
}

// The aircraft and LNAV's leg: flying from fix `from` to fix `to`, on the
// line from `lineStart` (the FROM fix, or the roll-out of a turn back flown
// over it).
struct Flight {
  Xy at;
  Xy lineStart;
  double headingDeg = 0, bankDeg = 0;
  size_t from = 0, to = 0;
  SequencingMemory sequencing;
  double commandDeg = 0;
};

}  // namespace

std::vector<FlownPiece> FlyPair(const FlightPlan& plan, size_t upper, size_t lower, double casKt, int fromFt,
                                int toFt) {
  const SampleRoute& r = *plan.route;
  if (upper == 0 || lower <= upper || lower >= r.legs.size()) return {};
  const double lat0 = r.legs[upper].lat, lon0 = r.legs[upper].lon;
  const double eastPerDeg = 60.0 * std::cos(lat0 * kRad);
  std::vector<Xy> fix(r.legs.size());
  for (size_t i = 0; i < r.legs.size(); ++i)
    fix[i] = {(r.legs[i].lon - lon0) * eastPerDeg, (r.legs[i].lat - lat0) * 60.0};
  const auto hasNext = [&](size_t i) {
    return i + 1 < r.legs.size() && Length(Minus(fix[i + 1], fix[i])) > kSameFixNm;
  };

  // Planned route distance from a point flying to `to` on to the lower fix:
  // where on the way down the aircraft is, for the air it flies in.
  const auto toGoNm = [&](const Flight& f) {
    double d = Length(Minus(fix[f.to], f.at));
    for (size_t k = f.to + 1; k <= lower; ++k) d += Length(Minus(fix[k], fix[k - 1]));
    return f.to > lower ? 0.0 : d;
  };

  Flight f;
  f.from = upper - 1;
  f.to = upper;
  const Xy inbound = Minus(fix[upper], fix[upper - 1]);
  const double inboundNm = Length(inbound);
  if (!(inboundNm > kSameFixNm)) return {};
  const double startTas = TasKt(fromFt, casKt, plan.isaDeviationC);
  const double radius = TurnRadiusNm(startTas, systems::kAutoBankLimitDeg * kRad);
  const double turn =
      hasNext(upper) ? std::fabs(ShortChange(TrackDeg(inbound), TrackDeg(Minus(fix[upper + 1], fix[upper])))) : 0.0;
  // A turn back flown over its fix begins at the fix.
  const double lead = FlownOverTurn(turn) ? 0.0 : std::tan(turn / 2.0 * kRad) * radius + kTurnRollInLeadNm;
  const double start = std::min(inboundNm, lead + kStartBeforeTurnNm);
  f.at = {fix[upper].x - inbound.x / inboundNm * start, fix[upper].y - inbound.y / inboundNm * start};
  f.lineStart = fix[f.from];
  const double totalNm = toGoNm(f);

  std::vector<Xy> track{f.at};
  double nearestLower = 1e9;
  bool leftLower = false;
  bool first = true;
  // LNAV's state, of which the wind correction reads the air alone: made
  // once, as it is large.
  GuidanceState g;
  for (int step = 0; step * kStepSec < kLongestSec && !leftLower; ++step) {
    const double share = totalNm > 0.0 ? std::clamp(toGoNm(f) / totalNm, 0.0, 1.0) : 0.0;
    const double altitudeFt = toFt + (fromFt - toFt) * share;
    const double tas = TasKt(altitudeFt, casKt, plan.isaDeviationC);
    const WindLayer wind = WindAt(plan, static_cast<int>(altitudeFt));
    const Xy windKt{-wind.speedKt * std::sin(wind.fromDeg * kRad), -wind.speedKt * std::cos(wind.fromDeg * kRad)};
    const auto groundKt = [&] {
      return Xy{tas * std::sin(f.headingDeg * kRad) + windKt.x, tas * std::cos(f.headingDeg * kRad) + windKt.y};
    };
    g.trueAirspeed = static_cast<float>(tas);
    g.windSpeed = wind.speedKt;
    g.windDirection = wind.fromDeg;
    if (first) f.headingDeg = WindCorrectedHeading(g, TrackDeg(inbound));
    first = false;

    if (step % kStepsPerGuidanceTick == 0) {
      // Lateral guidance: sequence the fix at the turn anticipation, then the
      // heading toward the TO fix, biased toward the leg's line.
      if (hasNext(f.to)) {
        const double courseIn = TrackDeg(Minus(fix[f.to], fix[f.from]));
        const double courseOut = TrackDeg(Minus(fix[f.to + 1], fix[f.to]));
        const float change = static_cast<float>(std::fabs(courseIn - courseOut));
        const float turnRadius = static_cast<float>(TurnRadiusNm(tas, systems::kAutoBankLimitDeg * kRad));
        const double signedTurn = ShortChange(courseIn, courseOut);
        const double toFix = Length(Minus(fix[f.to], f.at));
        bool passed = false;
        if (FlownOverTurn(signedTurn)) {
          // Flown over: passed overhead, or abeam close by when the wind
          // carries the aircraft past it.
          const Xy in = Minus(fix[f.to], fix[f.from]);
          const bool behind = Minus(fix[f.to], f.at).x * in.x + Minus(fix[f.to], f.at).y * in.y < 0.0;
          passed = toFix <= kFlyOverPassNm || (behind && toFix <= kFlyOverAbeamNm);
        } else {
          passed = SequencingTest(f.sequencing, turnRadius, change, static_cast<float>(toFix),
                                  static_cast<float>(Length(groundKt())), 1) != 0;
        }
        if (passed) {
          f.lineStart = FlownOverTurn(signedTurn) ? RollOutPoint(fix[f.from], fix[f.to], fix[f.to + 1], turnRadius,
                                                                 signedTurn > 0.0)
                                                  : fix[f.to];
          f.from = f.to;
          ++f.to;
          f.sequencing.Reset();
        }
      }
      const Xy line = Minus(fix[f.to], f.lineStart);
      const Xy off = Minus(f.at, f.lineStart);
      const double lineNm = Length(line);
      const double crossTrack = lineNm > 0.0 ? (off.x * line.y - off.y * line.x) / lineNm : 0.0;  // right positive
      const double corrected = WindCorrectedHeading(g, TrackDeg(Minus(fix[f.to], f.at)));
      f.commandDeg = InterceptHeading(static_cast<float>(corrected), static_cast<float>(crossTrack));
    }

    // The autopilot banks for the heading error at its gain, within the
    // limit, rolling at the aircraft's rate; a coordinated turn follows.
    const double bankCommand =
        std::clamp(systems::kBankPerDegreeOfHeadingError * ShortChange(f.headingDeg, f.commandDeg),
                   -systems::kAutoBankLimitDeg, systems::kAutoBankLimitDeg);
    const double roll = sim::aircraft::kRollRateDegPerSec * kStepSec;
    f.bankDeg += std::clamp(bankCommand - f.bankDeg, -roll, roll);
    const double tasFps = tas * sim::aircraft::kFtPerSecPerKt;
    f.headingDeg += sim::aircraft::kGravityFtPerSec2 * std::tan(f.bankDeg * kRad) / tasFps / kRad * kStepSec;
    const Xy ground = groundKt();
    f.at = {f.at.x + ground.x * kStepSec / 3600.0, f.at.y + ground.y * kStepSec / 3600.0};
    track.push_back(f.at);

    // Done once the lower fix is behind: past its own sequencing, or flown by
    // when nothing follows it.
    if (f.to > lower || (f.to == lower && !hasNext(lower))) {
      const double d = Length(Minus(fix[lower], f.at));
      leftLower = d > nearestLower + kSameFixNm;
      nearestLower = std::min(nearestLower, d);
    }
  }

  // Read where the way passes nearest each fix, the upper one first.
  size_t upperRead = 0;
  for (size_t i = 1; i < track.size(); ++i)
    if (Length(Minus(fix[upper], track[i])) < Length(Minus(fix[upper], track[upperRead]))) upperRead = i;
  size_t lowerRead = upperRead;
  for (size_t i = upperRead + 1; i < track.size(); ++i)
    if (Length(Minus(fix[lower], track[i])) < Length(Minus(fix[lower], track[lowerRead]))) lowerRead = i;

  std::vector<FlownPiece> pieces;
  for (size_t i = upperRead + 1; i <= lowerRead; ++i) {
    const Xy d = Minus(track[i], track[i - 1]);
    const double nm = Length(d);
    if (!(nm > 0.0)) continue;
    const double course = TrackDeg(d);
    if (!pieces.empty() && std::fabs(ShortChange(pieces.back().courseDeg, course)) < kPieceTrackDeg) {
      pieces.back().nm += nm;
      continue;
    }
    pieces.push_back({course, nm});
  }
  return pieces;
}

}  // namespace flightgen
