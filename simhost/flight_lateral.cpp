#include "simhost/flight_lateral.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "simhost/flight_analysis.h"
#include "simhost/formatted_text.h"

namespace sim {
namespace {

constexpr double kLateralDegToRad = geo::kFullPiAngles.RadiansPerDegree();

constexpr double kGravityFtPerSec2 = 32.174;
constexpr double kFtPerSecPerKt = 1.68781;
constexpr double kFtPerNm = 6076.12;
// Where a fly-by turn may begin: the radius x tan(turn / 2) before the fix
// (for turns up to this; beyond, as for it), the roll-in before that, and
// this much more for the guidance's own lead.
constexpr double kWidestLeadDeg = 150.0;
constexpr double kSequencingLeadNm = 1.0;
// A turn larger than this is not rolled out of on the leg: the aircraft
// heads for the next fix from the turn.
constexpr double kRollsOutWithinDeg = 90.0;

struct Xy {
  double x = 0.0, y = 0.0;  // nm east and north
};
Xy Local(double lat, double lon, double lat0, double lon0) {
  return {(lon - lon0) * 60.0 * std::cos(lat0 * kLateralDegToRad), (lat - lat0) * 60.0};
}
bool Positioned(const Leg1Mark& m) { return !m.conditional && !m.hold && !(m.lat == 0.0 && m.lon == 0.0); }

double RadiusAtNm(double groundSpeedKt, double bankDeg) {
  const double v = groundSpeedKt * kFtPerSecPerKt;
  return v * v / (kGravityFtPerSec2 * std::tan(bankDeg * kLateralDegToRad)) / kFtPerNm;
}

// The turns at the bank limit a frame's speed and wind allow: the ground
// track curves no wider than the circle at the highest ground speed (the
// true airspeed plus the wind's speed) and no tighter than the one at the
// lowest (less it). A frame with no airspeed recorded takes its ground speed.
struct TurnRadii {
  double widestNm = 0.0, tightestNm = 0.0;
  double fastestKt = 0.0;  // nm per hour flown at most, turning or rolling
};
TurnRadii RadiiAt(const FlightSample& s, const LateralLimits& limits) {
  const double ground = std::max<double>(s.groundSpeedKt, 0.0);
  const double fastest = std::max<double>(ground, s.trueAirspeedKt + s.windKt);
  const double slowest = s.trueAirspeedKt > 0.0f ? std::min<double>(ground, std::max<double>(s.trueAirspeedKt - s.windKt, 0.0)) : ground;
  return {RadiusAtNm(fastest, limits.bankLimitDeg), RadiusAtNm(slowest, limits.bankLimitDeg), fastest};
}

// Seconds to bank from one angle to another at the roll rate.
double RollSeconds(double fromDeg, double toDeg, const LateralLimits& limits) {
  return std::fabs(toDeg - fromDeg) / limits.rollRateDegPerSec;
}
// The way flown (nm) while the bank comes in to the limit and goes out again.
double RollInAndOutNm(const TurnRadii& t, const LateralLimits& limits) {
  return t.fastestKt * 2.0 * RollSeconds(0.0, limits.bankLimitDeg, limits) / 3600.0;
}

// Course (radians, from north) of a to b, and the signed distance of p left
// of the line through them (positive left).
double CourseRad(Xy a, Xy b) { return std::atan2(b.x - a.x, b.y - a.y); }
double LeftOf(Xy a, Xy b, Xy p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (len <= 0.0) return std::hypot(p.x - a.x, p.y - a.y);
  return (dx * (p.y - a.y) - dy * (p.x - a.x)) / len;
}
double AngleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0 * kLateralDegToRad)); }


// Where a turn at the bank limit from the aircraft (at the origin, on its
// track) toward a fix meets the straight line to it, and the arc flown to
// there; none where the fix lies inside the turn.
struct Tangent {
  Xy point;
  double arcNm = 0.0;
};
// Whether the fix lies to the right of a track (radians) from the origin.
bool RightOf(double trackRad, Xy fix) { return std::sin(trackRad) * fix.y - std::cos(trackRad) * fix.x < 0.0; }
// The same from `start`, turning the way `right` says.
std::optional<Tangent> TurnThenStraight(Xy start, double trackRad, bool right, double radius, Xy fix) {
  const double t = trackRad;
  const Xy c = right ? Xy{start.x + radius * std::cos(t), start.y - radius * std::sin(t)}
                     : Xy{start.x - radius * std::cos(t), start.y + radius * std::sin(t)};
  const double d = std::hypot(fix.x - c.x, fix.y - c.y);
  if (!(radius > 0.0) || d <= radius) return std::nullopt;
  const double phi = std::atan2(fix.y - c.y, fix.x - c.x);
  const double alpha = std::acos(radius / d);
  const double at = right ? phi + alpha : phi - alpha;
  const double from = std::atan2(start.y - c.y, start.x - c.x);
  const double full = 360.0 * kLateralDegToRad;
  const double swept = std::fmod((right ? from - at : at - from) + 2.0 * full, full);
  return Tangent{{c.x + radius * std::cos(at), c.y + radius * std::sin(at)}, radius * swept};
}

// Where a turn toward the fix leaves the aircraft on a straight line to it:
// the tightest turn begun at once, and the widest begun once the bank has
// come round to the turn's side and gone out again (the aircraft flown
// straight on meanwhile); the way flown to the later of the two ends.
struct TurnBand {
  Xy inner, outer;
  double alongNm = 0.0;
  double turnRad = 0.0;  // the widest turn's angle
};
// `right`: the side the turn is made to; `keepSide`: the widest turn as well
// (else to the side the fix lies on from where it begins).
std::optional<TurnBand> TurnTowards(const FlightSample& s, Xy fix, bool right, bool keepSide,
                                    const LateralLimits& limits) {
  const TurnRadii radii = RadiiAt(s, limits);
  const double t = s.trackDeg * kLateralDegToRad;
  const double rollSec = RollSeconds(s.bankDeg, right ? limits.bankLimitDeg : -limits.bankLimitDeg, limits) +
                         RollSeconds(0.0, limits.bankLimitDeg, limits);
  const double straightNm = radii.fastestKt * rollSec / 3600.0;
  const Xy late{straightNm * std::sin(t), straightNm * std::cos(t)};
  const std::optional<Tangent> inner = TurnThenStraight(Xy{}, t, right, radii.tightestNm, fix);
  const bool outerRight = keepSide ? right : RightOf(t, Xy{fix.x - late.x, fix.y - late.y});
  const std::optional<Tangent> outer = TurnThenStraight(late, t, outerRight, radii.widestNm, fix);
  if (!inner || !outer) return std::nullopt;
  return TurnBand{inner->point, outer->point, std::max(inner->arcNm, straightNm + outer->arcNm),
                  outer->arcNm / radii.widestNm};
}

// How far along the track an offset's change of `widthNm` is flown: across
// at the intercept a crew expects, the turns into and out of it at the bank
// limit, and the tolerance.
double OffsetJoinNm(double widthNm, double radiusNm, const LateralLimits& limits) {
  return widthNm / std::tan(kOffsetInterceptDeg * kLateralDegToRad) +
         radiusNm * kOffsetJoinTurnsDeg * kLateralDegToRad + limits.toleranceNm;
}

// How far from the route the aircraft may be at frame i by an offset: the
// offset in force, or the width of the last change still being flown (an
// offset ended a few miles before a fix leaves the aircraft its width out as
// it passes the fix abeam).
double OffsetWidthAt(const FlightRecording& r, size_t i, const LateralLimits& limits) {
  const FlightSample& at = r.samples[i];
  double width = std::abs(at.routeOffsetNm);
  for (size_t j = i; j > 0; --j) {
    const int from = r.samples[j - 1].routeOffsetNm, to = r.samples[j].routeOffsetNm;
    if (from == to) continue;
    const double change = std::abs(to - from);
    if (at.alongNm - r.samples[j].alongNm <= OffsetJoinNm(change, RadiiAt(at, limits).widestNm, limits))
      width = std::max(width, static_cast<double>(std::max(std::abs(from), std::abs(to))));
    break;
  }
  return width;
}

// The sides a turn toward the fix may be made to: the side the fix lies on
// from the track, and from the heading where that is the other side (a fix
// astern between the two, in a crosswind: the guidance reckons its turn from
// the heading, and either way round is a turn toward the fix).
std::vector<bool> TurnSides(const FlightSample& s, Xy fix) {
  const bool byTrack = RightOf(s.trackDeg * kLateralDegToRad, fix);
  const bool byHeading = RightOf(s.headingDeg * kLateralDegToRad, fix);
  if (byTrack == byHeading) return {byTrack};
  return {byTrack, byHeading};
}

// Where a line begins, for each run of one leg 1.
struct LegLine {
  bool judged = false;
  double fromLat = 0.0, fromLon = 0.0;
  bool fromAircraft = false;  // begun where the aircraft was
  // The line begins where a turn at the bank limit meets the straight line
  // to the fix: begun where the aircraft was, or after a turn larger than
  // the aircraft rolls out on the leg from.
  bool turnsFirst = false;
  // Begun with a turn: the line from the widest turn's end as well, and
  // anywhere between the two lines; where the turn may be made either way,
  // the other way's two lines as well.
  bool band = false;
  double outerLat = 0.0, outerLon = 0.0;
  bool otherBand = false;
  double otherInnerLat = 0.0, otherInnerLon = 0.0, otherOuterLat = 0.0, otherOuterLon = 0.0;
  // Out of a hold: the course from the hold's fix; after a direct-to: the
  // course from where it was made. The aircraft may join it in place of the
  // straight line from its turn.
  bool fromHoldFix = false;
  double holdLat = 0.0, holdLon = 0.0;
  // The leg before it, for the turn at the fix between (sequenced runs).
  bool hasBefore = false;
  double beforeLat = 0.0, beforeLon = 0.0;
  // Sequenced: the leg's own line from the fix passed, the path RNP 1 holds
  // the aircraft to (ICAO Doc 9613, the PBN manual: RNAV 1 and RNP 1, 1 nm
  // either side). A turn there begun inside its lead (the fix reached late,
  // by a direct-to made near it) rolls out beyond that line and comes back
  // to it, wherever a line from the turn's end to the next fix runs.
  bool onLeg = false;
  double legLat = 0.0, legLon = 0.0;
};

// The runs of one leg 1, split where the guidance restarted with leg 1 kept:
// a direct-to the fix already leg 1 flies from where the aircraft was at its
// EXEC, as any direct-to does.
std::vector<Leg1Run> LateralRuns(const FlightRecording& r) {
  std::vector<Leg1Run> runs;
  for (const Leg1Run& run : Leg1Runs(r)) {
    size_t start = run.startFrame;
    for (const size_t frame : r.fromRestartFrames) {
      if (frame <= start || frame >= run.endFrame) continue;
      runs.push_back({run.mark, start, frame});
      start = frame;
    }
    runs.push_back({run.mark, start, run.endFrame});
  }
  return runs;
}

std::vector<LegLine> Lines(const FlightRecording& r, const std::vector<Leg1Run>& runs, const LateralLimits& limits) {
  std::vector<LegLine> lines(runs.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    const Leg1Run& run = runs[k];
    if (run.mark < 0 || static_cast<size_t>(run.mark) >= r.leg1Marks.size()) continue;
    if (!Positioned(r.leg1Marks[static_cast<size_t>(run.mark)])) continue;
    LegLine& l = lines[k];
    l.judged = true;
    const Leg1Mark* before = k > 0 && runs[k - 1].mark >= 0 ? &r.leg1Marks[static_cast<size_t>(runs[k - 1].mark)] : nullptr;
    // Sequenced: the FMC's next leg became leg 1 (a leg other than it came
    // by the crew's direct-to or another change of the route).
    bool sequenced = before != nullptr && Positioned(*before) && run.startFrame > 0 &&
                     r.samples[run.startFrame].leg1 == r.samples[run.startFrame - 1].leg2;
    if (sequenced) {
      // Sequenced where a fly-by turn begins at the most, and as far out as
      // an offset being flown or still being left puts the aircraft: a
      // direct-to the next fix made farther out is a direct-to.
      const FlightSample& at = r.samples[run.startFrame];
      const Leg1Mark& to = r.leg1Marks[static_cast<size_t>(run.mark)];
      const Xy fix = Local(before->lat, before->lon, at.lat, at.lon);
      double turn = 90.0 * kLateralDegToRad;
      if (lines[k - 1].judged) {
        const Xy c = Local(lines[k - 1].fromLat, lines[k - 1].fromLon, at.lat, at.lon);
        turn = AngleBetween(CourseRad(c, fix), CourseRad(fix, Local(to.lat, to.lon, at.lat, at.lon)));
      }
      const TurnRadii radii = RadiiAt(at, limits);
      const double lead = radii.widestNm * std::tan(std::min(turn, kWidestLeadDeg * kLateralDegToRad) / 2.0) +
                          radii.fastestKt * RollSeconds(0.0, limits.bankLimitDeg, limits) / 3600.0;
      sequenced = std::hypot(fix.x, fix.y) <= lead + kSequencingLeadNm + OffsetWidthAt(r, run.startFrame, limits);
    }
    if (sequenced) {
      l.fromLat = before->lat;
      l.fromLon = before->lon;
      l.onLeg = true;
      l.legLat = before->lat;
      l.legLon = before->lon;
      // The line before it, for the turn at the fix between.
      if (lines[k - 1].judged) {
        l.hasBefore = true;
        l.beforeLat = lines[k - 1].fromLat;
        l.beforeLon = lines[k - 1].fromLon;
        const Leg1Mark& to = r.leg1Marks[static_cast<size_t>(run.mark)];
        const Xy c = Local(l.beforeLat, l.beforeLon, l.fromLat, l.fromLon);
        const Xy b = Local(to.lat, to.lon, l.fromLat, l.fromLon);
        l.turnsFirst = AngleBetween(CourseRad(c, Xy{}), CourseRad(Xy{}, b)) > kRollsOutWithinDeg * kLateralDegToRad;
      }
      continue;
    }
    if (before != nullptr && before->hold && !(before->lat == 0.0 && before->lon == 0.0)) {
      l.fromHoldFix = true;
      l.holdLat = before->lat;
      l.holdLon = before->lon;
    }
    const FlightSample& s = r.samples[run.startFrame];
    l.fromLat = s.lat;
    l.fromLon = s.lon;
    // A direct-to's own course runs from where it was made: the aircraft
    // may join it in place of the line from its turn.
    if (!l.fromHoldFix) {
      l.fromHoldFix = true;
      l.holdLat = s.lat;
      l.holdLon = s.lon;
    }
    l.fromAircraft = true;
    l.turnsFirst = true;
  }
  return lines;
}

// The heading (or track) legs: each frame flown on one in LNAV, once the
// turn onto it is over, within the tolerance of its heading. Counts the
// frames judged; a failure's text, or none.
std::optional<std::string> CheckHeadingLegs(const FlightRecording& r, const std::vector<Leg1Run>& runs,
                                            const LateralLimits& limits, size_t& judged) {
  if (!(limits.headingToleranceDeg > 0.0)) return std::nullopt;
  for (const Leg1Run& run : runs) {
    if (run.mark < 0 || static_cast<size_t>(run.mark) >= r.leg1Marks.size()) continue;
    const Leg1Mark& leg = r.leg1Marks[static_cast<size_t>(run.mark)];
    if (!leg.vectors) continue;
    std::optional<double> turnEndsSec;
    for (size_t i = run.startFrame; i < run.endFrame; ++i) {
      const FlightSample& s = r.samples[i];
      if (s.onGround || s.rollMode != ROLL_MODE_LNAV) continue;
      const double flown = (leg.byHeading ? s.headingDeg : s.trackDeg) - s.magneticVariationDeg;
      const double off = std::fabs(std::remainder(flown - leg.procCourse, 360.0));
      const double atSec = s.timeMs / 1000.0;
      if (!turnEndsSec) {
        // The turn onto it at the bank limit's rate at this speed, and the
        // roll in and out.
        const double v = std::max<double>(s.trueAirspeedKt, s.groundSpeedKt) * kFtPerSecPerKt;
        const double degPerSec =
            v > 0.0 ? kGravityFtPerSec2 * std::tan(limits.bankLimitDeg * kLateralDegToRad) / v / kLateralDegToRad : 0.0;
        const double turnSec = degPerSec > 0.0 ? off / degPerSec : 0.0;
        turnEndsSec = atSec + turnSec + 2.0 * RollSeconds(0.0, limits.bankLimitDeg, limits);
      }
      if (atSec <= *turnEndsSec && off > limits.headingToleranceDeg) continue;
      turnEndsSec = std::min(*turnEndsSec, atSec);
      ++judged;
      if (off > limits.headingToleranceDeg)
        return Format("%s %03.0f flown %.1f deg off the %s %03d at frame %zu at %s (%s), more than the %.1f deg "
                      "allowed",
                      leg.byHeading ? "heading" : "track", std::fmod(flown + 360.0, 360.0), off, leg.name.c_str(),
                      leg.procCourse, i, TimeText(s.timeMs).c_str(), PositionText(s.lat, s.lon).c_str(),
                      limits.headingToleranceDeg);
    }
  }
  return std::nullopt;
}

}  // namespace

FlightVerdict CheckLateralPath(const FlightRecording& r, const LateralLimits& limits) {
  const double toleranceNm = limits.toleranceNm;
  const std::vector<Leg1Run> runs = LateralRuns(r);
  const std::vector<LegLine> lines = Lines(r, runs, limits);
  // Along-track where the offset last changed, and by how much.
  std::optional<double> offsetChangedAt;
  double offsetChangeNm = 0.0;
  size_t judged = 0, joining = 0, turning = 0;
  const auto where = [&](size_t i) {
    const FlightSample& s = r.samples[i];
    return Format("frame %zu at %s (%s, along %.2f nm)", i, TimeText(s.timeMs).c_str(),
                  PositionText(s.lat, s.lon).c_str(), s.alongNm);
  };
  for (size_t k = 0; k < runs.size(); ++k) {
    LegLine l = lines[k];
    const Leg1Mark* to = l.judged ? &r.leg1Marks[static_cast<size_t>(runs[k].mark)] : nullptr;
    // A line begun where the aircraft was, or after a turn too large to
    // roll out on the leg, starts where a turn at the bank limit from there
    // meets the straight line to the fix; nothing is judged on the turn.
    std::optional<double> turnEndsAlongNm;
    double turnRad = 0.0;
    bool noTangent = false;
    for (size_t i = runs[k].startFrame; i < runs[k].endFrame; ++i) {
      const FlightSample& s = r.samples[i];
      if (i > 0 && s.routeOffsetNm != r.samples[i - 1].routeOffsetNm) {
        offsetChangedAt = s.alongNm;
        offsetChangeNm = std::abs(s.routeOffsetNm - r.samples[i - 1].routeOffsetNm);
      }
      if (!l.judged || s.onGround || s.rollMode != ROLL_MODE_LNAV) continue;
      const Xy p{0.0, 0.0};
      const Xy b = Local(to->lat, to->lon, s.lat, s.lon);
      const TurnRadii radii = RadiiAt(s, limits);
      const double radius = radii.widestNm;
      if (l.turnsFirst && !turnEndsAlongNm && !noTangent) {
        const std::vector<bool> sides = TurnSides(s, b);
        std::vector<TurnBand> bands;
        for (size_t side = 0; side < sides.size(); ++side)
          if (const std::optional<TurnBand> t = TurnTowards(s, b, sides[side], side > 0, limits)) bands.push_back(*t);
        if (bands.empty()) {
          noTangent = true;
        } else {
          const auto lat = [&](Xy p) { return s.lat + p.y / 60.0; };
          const auto lon = [&](Xy p) { return s.lon + p.x / (60.0 * std::cos(s.lat * kLateralDegToRad)); };
          const TurnBand& t = bands.front();
          turnEndsAlongNm = s.alongNm + t.alongNm;
          turnRad = t.turnRad;
          l.fromLat = lat(t.inner);
          l.fromLon = lon(t.inner);
          l.band = true;
          l.outerLat = lat(t.outer);
          l.outerLon = lon(t.outer);
          l.hasBefore = false;
          if (bands.size() > 1) {
            const TurnBand& o = bands.back();
            turnEndsAlongNm = std::max(*turnEndsAlongNm, s.alongNm + o.alongNm);
            turnRad = std::max(turnRad, o.turnRad);
            l.otherBand = true;
            l.otherInnerLat = lat(o.inner);
            l.otherInnerLon = lon(o.inner);
            l.otherOuterLat = lat(o.outer);
            l.otherOuterLon = lon(o.outer);
          }
        }
      }
      if (noTangent || (turnEndsAlongNm && s.alongNm < *turnEndsAlongNm)) {
        ++turning;
        continue;
      }
      if (offsetChangedAt && s.alongNm - *offsetChangedAt <= OffsetJoinNm(offsetChangeNm, radius, limits)) {
        ++joining;
        continue;
      }
      const Xy a = Local(l.fromLat, l.fromLon, s.lat, s.lon);
      const double offset = s.routeOffsetNm;
      double off = std::fabs(LeftOf(a, b, p) - offset);
      // Off a band between two lines to the fix: none between them.
      const auto offBand = [&](Xy innerFrom, Xy outerFrom) {
        const double inner = LeftOf(innerFrom, b, p) - offset;
        const double outer = LeftOf(outerFrom, b, p) - offset;
        return inner * outer <= 0.0 ? 0.0 : std::min(std::fabs(inner), std::fabs(outer));
      };
      if (l.band) off = offBand(a, Local(l.outerLat, l.outerLon, s.lat, s.lon));
      if (l.otherBand)
        off = std::min(off, offBand(Local(l.otherInnerLat, l.otherInnerLon, s.lat, s.lon),
                                    Local(l.otherOuterLat, l.otherOuterLon, s.lat, s.lon)));
      if (l.fromHoldFix) off = std::min(off, std::fabs(LeftOf(Local(l.holdLat, l.holdLon, s.lat, s.lon), b, p) - offset));
      if (l.onLeg) off = std::min(off, std::fabs(LeftOf(Local(l.legLat, l.legLon, s.lat, s.lon), b, p) - offset));
      double allowed = toleranceNm;
      if (turnEndsAlongNm && s.alongNm <= *turnEndsAlongNm + 2.0 * radius + toleranceNm) {
        // Just out of that turn: the roll-out, no farther than the widest
        // turn begun over its start goes.
        allowed += radius * (1.0 - std::cos(std::min(turnRad, 90.0 * kLateralDegToRad)));
      } else if (l.hasBefore && std::hypot(a.x, a.y) <= 2.0 * radius + toleranceNm + std::abs(offset)) {
        // Near the fix the line starts at, the turn there: no farther out
        // than the widest turn begun over the fix goes (the fly-by cuts
        // inside it), and the way flown while rolling in and out, as if
        // flown straight on across the leg.
        const Xy c = Local(l.beforeLat, l.beforeLon, s.lat, s.lon);
        off = std::min(off, std::fabs(LeftOf(c, a, p) - offset));
        const double turn = std::min(AngleBetween(CourseRad(c, a), CourseRad(a, b)), 90.0 * kLateralDegToRad);
        allowed += radius * (1.0 - std::cos(turn)) + RollInAndOutNm(radii, limits) * std::sin(turn);
      }
      ++judged;
      if (off > allowed) {
        return Fail(Format("%.2f nm off the line to %s%s at %s, more than the %.2f nm allowed there (%.2f nm and "
                           "the turn's)",
                           off, to->name.c_str(),
                           s.routeOffsetNm != 0 ? Format(" offset %d nm", s.routeOffsetNm).c_str() : "",
                           where(i).c_str(), allowed, toleranceNm));
      }
    }
  }
  size_t onHeading = 0;
  if (const std::optional<std::string> off = CheckHeadingLegs(r, runs, limits, onHeading)) return Fail(*off);
  if (judged == 0) return Fail("no frame flown in LNAV on a leg between two fixes");
  return Pass(Format("on the line within %.2f nm (and the turns') in %zu frames (%zu joining or leaving an offset, "
                     "%zu turning onto a fix), on the heading leg's heading in %zu",
                     toleranceNm, judged, joining, turning, onHeading));
}

}  // namespace sim
