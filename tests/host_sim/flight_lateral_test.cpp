// The lateral path check on flights flown in a steady wind: an aircraft of
// the test's own, its bank coming in at the roll rate and its heading turning
// at g tan(bank) / TAS, steered by a plain track law (a line's course and an
// intercept, or straight at the fix after a direct-to) and beginning a fly-by
// turn R tan(turn / 2) before its fix, R at the true airspeed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/systems/autoflight_record.h"
#include "simhost/flight_lateral.h"
#include "simhost/flight_recorder.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kLat0 = 47.0, kLon0 = -122.0;
constexpr double kGravityFtPerSec2 = 32.174, kFtPerSecPerKt = 1.68781, kFtPerNm = 6076.12;

struct Point {
  double eastNm = 0.0, northNm = 0.0;
};
double LatOf(Point p) { return kLat0 + p.northNm / 60.0; }
double LonOf(Point p) { return kLon0 + p.eastNm / (60.0 * std::cos(kLat0 * kRad)); }
double CourseDeg(Point a, Point b) { return std::atan2(b.eastNm - a.eastNm, b.northNm - a.northNm) / kRad; }
double Wrap(double deg) { return std::remainder(deg, 360.0); }

sim::RecordedLeg Fix(const std::string& name, Point p) {
  sim::RecordedLeg leg;
  leg.name = name;
  leg.lat = LatOf(p);
  leg.lon = LonOf(p);
  return leg;
}

struct Air {
  double tasKt = 0.0;
  double windFromDeg = 0.0, windKt = 0.0;
  double bankDeg = 25.0;  // the bank the aircraft turns at
  // The way the turn onto a direct-to is made: -1 left, +1 right, 0 the
  // shorter way by the track.
  int directTurn = 0;
  // The track law's intercept onto a line: this many degrees a mile off it,
  // up to 45.
  double interceptDegPerNm = 30.0;
};

struct FixAt {
  Point p;
  bool direct = false;  // reached by a direct-to (flown straight at) rather than sequenced onto
  size_t directAtFrame = 0;
  // Sequenced no farther than this before the fix (late, where the turn's
  // lead is longer); below 0 at the lead.
  double turnBeginsNm = -1.0;
};

// A lateral offset from a frame on: the one recorded (RouteRecord.offset) and
// the one the track law flies (positive left).
struct OffsetAt {
  size_t frame = 0;
  int recordedNm = 0;
  double flownNm = 0.0;
};

// Flies from `start` on `headingDeg` to each fix in turn, a frame a second,
// for `frames` frames or until 2 nm short of the last fix.
// The first fix is leg 1 from the start, and the line to it runs from the
// first fix before it, `from`.
// A direct-to the fix already leg 1 from `frame` on: the aircraft flies
// straight at it, or (`strays`) keeps to the track law's line and offset; the
// guidance's restart is recorded unless `unseen`.
struct DirectToLeg1 {
  size_t frame = 0;
  bool strays = false;
  bool unseen = false;
};

sim::FlightRecording Fly(Point from, Point start, double headingDeg, const std::vector<FixAt>& fixes, const Air& air,
                         size_t frames, const std::vector<OffsetAt>& offsets = {},
                         const std::vector<DirectToLeg1>& directsToLeg1 = {}) {
  sim::FlightRecording r;
  r.route = "RTE1";
  r.legs.push_back(Fix("FROM", from));
  for (size_t k = 0; k < fixes.size(); ++k) r.legs.push_back(Fix("FIX" + std::to_string(k + 1), fixes[k].p));
  const double windTo = (air.windFromDeg + 180.0) * kRad;
  const double windEast = air.windKt * std::sin(windTo), windNorth = air.windKt * std::cos(windTo);
  Point at = start;
  double heading = headingDeg, bank = 0.0, along = 0.0;
  size_t leg = 0;  // index into fixes
  Point lineFrom = from;
  OffsetAt offset;
  int turnWay = 0;  // the direct-to's turn, until it comes within a right angle of the fix
  bool straightAtLeg1 = false;
  for (size_t i = 0; i < frames; ++i) {
    for (const OffsetAt& o : offsets)
      if (o.frame == i) offset = o;
    for (const DirectToLeg1& d : directsToLeg1) {
      if (d.frame != i) continue;
      if (!d.unseen) r.fromRestartFrames.push_back(r.samples.size());
      straightAtLeg1 = !d.strays;
    }
    // A direct-to: the fix becomes leg 1 where the aircraft is.
    if (leg + 1 < fixes.size() && fixes[leg + 1].direct && i == fixes[leg + 1].directAtFrame) {
      ++leg;
      lineFrom = at;
      turnWay = air.directTurn;
    }
    const Point to = fixes[leg].p;
    // The flight ends short of its last fix.
    if (leg + 1 == fixes.size() && std::hypot(to.eastNm - at.eastNm, to.northNm - at.northNm) < 2.0) break;
    const double eastKt = air.tasKt * std::sin(heading * kRad) + windEast;
    const double northKt = air.tasKt * std::cos(heading * kRad) + windNorth;
    const double track = std::atan2(eastKt, northKt) / kRad;
    double wanted = CourseDeg(at, to);
    if (!fixes[leg].direct && !straightAtLeg1) {
      const double course = CourseDeg(lineFrom, to);
      const double dx = to.eastNm - lineFrom.eastNm, dy = to.northNm - lineFrom.northNm;
      const double left = (dx * (at.northNm - lineFrom.northNm) - dy * (at.eastNm - lineFrom.eastNm)) / std::hypot(dx, dy);
      wanted = course + std::clamp(air.interceptDegPerNm * (left - offset.flownNm), -45.0, 45.0);
      // A fly-by turn onto the next leg begins R tan(turn / 2) before the fix.
      if (leg + 1 < fixes.size() && !fixes[leg + 1].direct) {
        const double turn = std::fabs(Wrap(CourseDeg(to, fixes[leg + 1].p) - course));
        const double v = air.tasKt * kFtPerSecPerKt;
        const double radius = v * v / (kGravityFtPerSec2 * std::tan(air.bankDeg * kRad)) / kFtPerNm;
        const double toGo = (dx * (to.eastNm - at.eastNm) + dy * (to.northNm - at.northNm)) / std::hypot(dx, dy);
        double lead = radius * std::tan(turn / 2.0 * kRad);
        if (fixes[leg].turnBeginsNm >= 0.0) lead = std::min(lead, fixes[leg].turnBeginsNm);
        if (toGo <= lead) {
          lineFrom = to;
          ++leg;
          straightAtLeg1 = false;
        }
      }
    }
    sim::FlightSample s;
    s.timeMs = i * 1000;
    s.lat = LatOf(at);
    s.lon = LonOf(at);
    s.alongNm = along;
    s.altitudeFt = 29000.0f;
    s.groundSpeedKt = static_cast<float>(std::hypot(eastKt, northKt));
    s.trueAirspeedKt = static_cast<float>(air.tasKt);
    s.windKt = static_cast<float>(air.windKt);
    s.headingDeg = static_cast<float>(heading);
    s.trackDeg = static_cast<float>(track < 0.0 ? track + 360.0 : track);
    s.bankDeg = static_cast<float>(bank);
    s.rollMode = ROLL_MODE_LNAV;
    s.routeOffsetNm = static_cast<int16_t>(offset.recordedNm);
    s.leg1 = sim::Leg1Index(r, sim::MarkOf(r.legs[leg + 1]));
    s.leg2 = leg + 2 < r.legs.size() ? sim::Leg1Index(r, sim::MarkOf(r.legs[leg + 2])) : int16_t{-1};
    r.samples.push_back(s);
    // The bank toward the track law's command at 5 deg/s, then the turn.
    double error = Wrap(wanted - track);
    if (std::fabs(error) < 90.0) turnWay = 0;
    if (turnWay != 0 && error * turnWay < 0.0) error += 360.0 * turnWay;
    const double command = std::clamp(2.0 * error, -air.bankDeg, air.bankDeg);
    bank += std::clamp(command - bank, -5.0, 5.0);
    heading += kGravityFtPerSec2 * std::tan(bank * kRad) / (air.tasKt * kFtPerSecPerKt) / kRad;
    at.eastNm += eastKt / 3600.0;
    at.northNm += northKt / 3600.0;
    along += std::hypot(eastKt, northKt) / 3600.0;
  }
  return r;
}

// At FL290 (480 kt true) a fly-by turn of 90 degrees begins 7 nm before its
// fix; into a 100-kt headwind the ground speed there gives a radius of 4.5 nm
// (judged by it, the turn looks begun far too early, and rolls out 1.2 nm
// beyond the line a turn at that radius meets). A direct-to turning 130
// degrees in that wind drifts miles down the wind before it rolls out (1.3
// nm beyond the line). Both are what a turn at the bank limit does; a turn
// flown at 12 degrees of bank goes wider than any at 25.
TEST(FlightLateral, TurnsAreJudgedAtTheBankLimitInTheWind) {
  struct Case {
    const char* what;
    bool direct;
    double bankDeg;
    bool ok;
  };
  const Case cases[] = {
      {"a fly-by turn begun at its lead at the true airspeed, into the wind", false, 25.0, true},
      {"a direct-to turning 130 degrees, drifting down the wind", true, 25.0, true},
      {"a direct-to turned at 12 degrees of bank", true, 12.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Air air;
    air.tasKt = 480.0;
    air.windFromDeg = 90.0;  // on the nose eastbound
    air.windKt = 100.0;
    air.bankDeg = c.bankDeg;
    // East from FROM to FIX1 (60 nm), then south to FIX2 (60 nm); the
    // direct-to goes to FIX2 moved 50 nm south-west of where it is made.
    std::vector<FixAt> fixes = {{Point{60.0, 0.0}}, {Point{60.0, -120.0}}};
    if (c.direct) fixes = {{Point{60.0, 0.0}}, {Point{-5.0, -38.0}, true, 200}};
    const sim::FlightRecording r = Fly(Point{0.0, 0.0}, Point{5.0, 0.0}, 90.0, fixes, air, 700);
    const sim::FlightVerdict v = sim::CheckLateralPath(r, sim::LateralLimits{});
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

// An offset ended a few miles before a fix: the aircraft turns back toward
// the route at its intercept, still miles out as it passes the fix abeam,
// where the FMC sequences it, and joins the next leg's line from that fix.
// That leg was sequenced, not made by a direct-to: the line the aircraft is
// judged on runs from the fix, not from where the aircraft was. An aircraft
// that stays out after the offset has ended is off that line.
TEST(FlightLateral, AnOffsetEndedBeforeAFixIsJudgedOnTheRouteFromTheFix) {
  struct Case {
    const char* what;
    double flownAfterNm;  // the offset flown once the recorded one has ended
    bool ok;
  };
  const Case cases[] = {
      {"back onto the route from the offset", 0.0, true},
      {"still on the offset after it ended", 9.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Air air;
    air.tasKt = 360.0;
    air.windFromDeg = 270.0;
    air.windKt = 30.0;
    // East from FROM to FIX1 (60 nm), then a right turn of 90 degrees to
    // FIX2 (120 nm on); an offset 9 nm left (outside the turn) entered at
    // once, ended about 1 nm before the turn begins: FIX1 comes abeam with
    // the aircraft some 8 nm out.
    const std::vector<FixAt> fixes = {{Point{60.0, 0.0}}, {Point{60.0, -120.0}}};
    const std::vector<OffsetAt> offsets = {{1, 9, 9.0}, {470, 0, c.flownAfterNm}};
    const sim::FlightRecording r = Fly(Point{0.0, 0.0}, Point{5.0, 0.0}, 90.0, fixes, air, 1200, offsets);
    const sim::FlightVerdict v = sim::CheckLateralPath(r, sim::LateralLimits{});
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

// A direct-to a fix astern in a strong crosswind: the aircraft crabs, its
// heading some 18 degrees off its track, and a fix between the two lines
// astern lies on one side from the track and on the other from the heading.
// The guidance may turn either way toward it; a fix off to one side of both
// is turned toward that side.
TEST(FlightLateral, AFixAsternBetweenTrackAndHeadingMayBeTurnedToEitherWay) {
  struct Case {
    const char* what;
    double bearingDeg;  // of the fix from the aircraft, degrees true
    int turn;           // -1 left, +1 right
    bool ok;
  };
  const Case cases[] = {
      {"astern, turned to the heading's side", 170.0, -1, true},
      {"astern, turned to the track's side", 170.0, 1, true},
      {"off to the right of both, turned left the long way", 100.0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Air air;
    air.tasKt = 300.0;
    air.windFromDeg = 270.0;  // across the northbound line, some 18 degrees of crab
    air.windKt = 100.0;
    air.directTurn = c.turn;
    // North on the line from FROM to FIX1; at frame 100 (some 8 nm up the
    // line) a direct-to a fix 40 nm away on the bearing.
    const Point at100{0.0, 7.9};
    const Point fix{at100.eastNm + 40.0 * std::sin(c.bearingDeg * kRad),
                    at100.northNm + 40.0 * std::cos(c.bearingDeg * kRad)};
    const std::vector<FixAt> fixes = {{Point{0.0, 60.0}}, {fix, true, 100}};
    const sim::FlightRecording r = Fly(Point{0.0, -60.0}, Point{0.0, 0.0}, 0.0, fixes, air, 900);
    const sim::FlightVerdict v = sim::CheckLateralPath(r, sim::LateralLimits{});
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

// A fix reached well inside its turn's lead (a direct-to made 1.8 nm before
// it, where a turn of 136 degrees at 25 degrees of bank and 250 kt asks
// R tan(68) = 4.8 nm): sequenced at once, the turn at the bank limit onto the
// next leg cannot meet its line, and rolls out R (1 - cos 136) = 3.4 nm from
// where it began across it, some 2 nm beyond the line, as any aircraft
// turning at that bank must (generated flight 456: UBG onto COLMB). The
// aircraft then comes back to the leg from the fix it turned at, the path
// RNP 1 holds it to within 1 nm (ICAO Doc 9613, the PBN manual: RNAV 1 and
// RNP 1, a lateral accuracy of 1 nm); at a brisk or a gentle intercept it
// is on that line, whatever line a turn toward the next fix would have
// drawn. One that stays 1.5 nm beyond it is off.
TEST(FlightLateral, ATurnBegunInsideItsLeadIsJudgedOnTheLegFromItsFix) {
  struct Case {
    const char* what;
    double interceptDegPerNm;
    double stayOutNm;  // flown to the right of the leg, positive left
    bool ok;
  };
  const Case cases[] = {
      {"back onto the leg at 30 degrees a mile", 30.0, 0.0, true},
      {"back onto the leg at 10 degrees a mile", 10.0, 0.0, true},
      {"staying 1.5 nm beyond the leg", 30.0, -1.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Air air;
    air.tasKt = 250.0;
    air.windFromDeg = 155.0;
    air.windKt = 20.0;
    air.interceptDegPerNm = c.interceptDegPerNm;
    // South-south-west (190) to FIX1, sequenced 1.8 nm before it; then 30
    // nm on 054 to FIX2, a left turn of 136 degrees.
    const double in = 190.0 * kRad, out = 54.0 * kRad;
    const Point start{-6.0 * std::sin(in), -6.0 * std::cos(in)};
    const Point from{-20.0 * std::sin(in), -20.0 * std::cos(in)};
    const std::vector<FixAt> fixes = {{Point{0.0, 0.0}, false, 0, 1.8},
                                      {Point{30.0 * std::sin(out), 30.0 * std::cos(out)}}};
    const std::vector<OffsetAt> offsets = {{120, 0, c.stayOutNm}};
    const sim::FlightRecording r = Fly(from, start, 190.0, fixes, air, 600, offsets);
    const sim::FlightVerdict v = sim::CheckLateralPath(r, sim::LateralLimits{});
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

// A direct-to the fix already leg 1, made in the turn back from a cancelled
// offset: the aircraft flies straight at the fix from where it was at the
// EXEC, miles off the route's line and closing on it only at the fix. The
// guidance restarting with leg 1 kept tells the check a new line begins
// there. An aircraft that stays on the offset after that direct-to is off
// the direct line; one that leaves the route for the fix with no direct-to
// seen is off the route's line.
TEST(FlightLateral, ADirectToTheFixAlreadyLegOneIsJudgedFromWhereItWasMade) {
  struct Case {
    const char* what;
    DirectToLeg1 direct;
    double flownAfterNm;  // the offset flown once the recorded one has ended
    bool ok;
  };
  const Case cases[] = {
      {"straight at the fix from the EXEC", {330, false, false}, 0.0, true},
      {"back on the offset after the direct-to", {330, true, false}, 6.0, false},
      {"straight at the fix with no direct-to seen", {330, false, true}, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Air air;
    air.tasKt = 360.0;
    air.windFromDeg = 270.0;
    air.windKt = 30.0;
    // East from FROM to FIX1 (120 nm); an offset 6 nm left from the start,
    // cancelled at frame 300; the direct-to FIX1 some 3 nm into the turn back.
    const std::vector<FixAt> fixes = {{Point{120.0, 0.0}}};
    const std::vector<OffsetAt> offsets = {{1, 6, 6.0}, {300, 0, c.flownAfterNm}};
    const sim::FlightRecording r =
        Fly(Point{0.0, 0.0}, Point{5.0, 0.0}, 90.0, fixes, air, 1200, offsets, {c.direct});
    ASSERT_EQ(r.fromRestartFrames.size(), c.direct.unseen ? 0u : 1u);
    const sim::FlightVerdict v = sim::CheckLateralPath(r, sim::LateralLimits{});
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

}  // namespace

namespace {

// A departure on a heading leg (vectors, 160 magnetic where the variation is
// 16 east), then a direct-to a fix straight ahead of where it is given:
// the aircraft's own heading law turns it at `bankDeg` toward `flownDeg`
// (magnetic) from `startDeg`, a frame a second at 250 kt true in a wind of
// 40 kt from the west; the fix lies on the track it then flies.
struct HeadingFlight {
  double startDeg = 160.0, flownDeg = 160.0, bankDeg = 25.0;
  bool byHeading = true;  // the leg's course is a heading, else a track
  bool flyTrack = false;  // the law holds the track on the course, else the heading
};

sim::FlightRecording FlyHeadingLeg(const HeadingFlight& f) {
  constexpr double kVariationDeg = 16.0, kTasKt = 250.0, kWindFromDeg = 270.0, kWindKt = 40.0;
  constexpr size_t kOnVectors = 240, kToFix = 120;
  sim::FlightRecording r;
  r.route = "RTE1";
  sim::RecordedLeg vectors;
  vectors.name = "VECTORS";
  vectors.conditional = true;
  vectors.vectors = true;
  vectors.byHeading = f.byHeading;
  vectors.procCourse = 160;
  r.legs.push_back(vectors);
  const double windTo = (kWindFromDeg + 180.0) * kRad;
  const double windEast = kWindKt * std::sin(windTo), windNorth = kWindKt * std::cos(windTo);
  Point at;
  double heading = f.startDeg + kVariationDeg;  // true
  double along = 0.0;
  for (size_t i = 0; i < kOnVectors + kToFix; ++i) {
    const double eastKt = kTasKt * std::sin(heading * kRad) + windEast;
    const double northKt = kTasKt * std::cos(heading * kRad) + windNorth;
    const double track = std::atan2(eastKt, northKt) / kRad;
    if (i == kOnVectors) {
      // The fix 30 nm on along the track flown: a direct-to straight ahead.
      const Point fix{at.eastNm + 30.0 * std::sin(track * kRad), at.northNm + 30.0 * std::cos(track * kRad)};
      r.legs.push_back(Fix("FIX", fix));
    }
    sim::FlightSample s;
    s.timeMs = i * 1000;
    s.lat = LatOf(at);
    s.lon = LonOf(at);
    s.alongNm = along;
    s.altitudeFt = 5000.0f;
    s.groundSpeedKt = static_cast<float>(std::hypot(eastKt, northKt));
    s.trueAirspeedKt = static_cast<float>(kTasKt);
    s.windKt = static_cast<float>(kWindKt);
    s.headingDeg = static_cast<float>(std::fmod(heading + 360.0, 360.0));
    s.trackDeg = static_cast<float>(std::fmod(track + 360.0, 360.0));
    s.magneticVariationDeg = static_cast<float>(kVariationDeg);
    s.rollMode = ROLL_MODE_LNAV;
    s.leg1 = sim::Leg1Index(r, sim::MarkOf(r.legs[i < kOnVectors ? 0 : 1]));
    r.samples.push_back(s);
    if (i < kOnVectors) {
      const double now = (f.flyTrack ? track : heading) - kVariationDeg;
      const double error = Wrap(f.flownDeg - now);
      const double rate = kGravityFtPerSec2 * std::tan(f.bankDeg * kRad) / (kTasKt * kFtPerSecPerKt) / kRad;
      heading += std::clamp(error, -rate, rate);
    }
    at.eastNm += eastKt / 3600.0;
    at.northNm += northKt / 3600.0;
    along += std::hypot(eastKt, northKt) / 3600.0;
  }
  return r;
}

}  // namespace

// A heading leg no fix ends is flown on its heading, judged by the heading
// flown (magnetic by the world's variation) within 5 degrees, never as a
// line to its moving end: once the turn onto it is over, which at the bank
// limit takes its angle at the rate of turn there and the roll in and out.
// A track leg is judged by the track. The direct-to after it is judged as
// any direct-to.
TEST(FlightLateral, AHeadingLegIsJudgedByTheHeadingFlown) {
  struct Case {
    const char* what;
    HeadingFlight f;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"on the heading from the start", {160.0, 160.0, 25.0, true, false}, true},
      {"held 10 deg off it", {160.0, 170.0, 25.0, true, false}, false},
      {"turned onto it from 90 deg off at 25 deg of bank", {70.0, 160.0, 25.0, true, false}, true},
      {"turned onto it from 90 deg off at 8 deg of bank", {70.0, 160.0, 8.0, true, false}, false},
      {"a track leg flown on the track in a crosswind", {160.0, 160.0, 25.0, false, true}, true},
      {"a track leg flown on the heading, drifting 9 deg", {160.0, 160.0, 25.0, false, false}, false},
  };
  sim::LateralLimits limits;
  limits.headingToleranceDeg = 5.0;
  for (const Case& c : cases) {
    const sim::FlightVerdict v = sim::CheckLateralPath(FlyHeadingLeg(c.f), limits);
    EXPECT_EQ(v.ok, c.ok) << c.what << ": " << v.message;
  }
  // Without a heading tolerance the leg is left unjudged, as before.
  EXPECT_TRUE(sim::CheckLateralPath(FlyHeadingLeg({160.0, 170.0, 25.0, true, false}), sim::LateralLimits{}).ok);
}
