#include "fmcore/guidance/vnav_turn_distance.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "common/systems/autoflight_record.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/turn_in_wind.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/turn_cuts.h"

namespace {

constexpr double kNoFromPoint = 200.0;
// A turn of less than a degree cuts less than a foot of a leg: none is counted.
constexpr double kStraightDeg = 1.0;
// Within this of leg 1's fix, a small offset from it swings its bearing widely.
constexpr double kNearFixNm = 0.5;
// Beyond this the turn is a reversal the corner formula does not describe.
constexpr double kLargestTurnDeg = 170.0;
// A turn back over a fix whose track has gone past the bearing to the next
// fix (by less than this turned the other way round): it is joining the line
// to it on LNAV's intercept, the turn is done.
constexpr double kTurnedPastDeg = 270.0;
// A turn back onto a leg of less than this is an intercept of its line.
constexpr double kInterceptLimitDeg = 90.0;

// Radius (nm) of a turn at the bank limit, as LNAV's turn anticipation takes it;
// the corner cuts have always been measured with the full pi.
double TurnRadius(const AutoflightRecord* autoflight, double tasKt) {
  return BankLimitTurnRadiusNm(autoflight, tasKt, geo::kFullPiAngles);
}

// The true airspeed predicted at a leg's fix; the present one without a prediction.
double PredictedTas(double tasNow, const RouteLeg& leg) {
  if (leg.speed <= 0.0f || leg.altitude <= 0) return tasNow;
  return leg.speed >= 1.0f ? IsaCasToTas(leg.speed, leg.altitude) : IsaMachToTas(leg.speed, leg.altitude);
}

// Whether the arc of a fly-by turn from course `in` to course `out` (true
// degrees) fits its legs: its tangent no longer than either.
bool ArcFits(double radius, double in, double out, double legIn, double legOut) {
  const double turn = std::min(std::fabs(SignedCourseDifference(in, out, 0)), kLargestTurnDeg);
  return radius * std::tan(turn / 2.0 / geo::kFullPiAngles.DegreesPerRadian()) <= std::min(legIn, legOut);
}

// Whether LNAV rolls into a fly-by turn from course `in` to course `out` (true
// degrees) on the leg into its fix: the turn's tangent and the roll-in lead
// no longer than it.
bool RollsInOnLegIn(double radius, double in, double out, double legIn) {
  const double turn = std::min(std::fabs(SignedCourseDifference(in, out, 0)), kLargestTurnDeg);
  return radius * std::tan(turn / 2.0 / geo::kFullPiAngles.DegreesPerRadian()) + kTurnRollInLeadNm <= legIn;
}

// What a fly-by turn from course `in` to course `out` (true degrees) cuts off
// the two legs, the turn's tangent never longer than the shorter leg.
double CornerCut(double radius, double in, double out, double legIn, double legOut) {
  const double turn = std::min(std::fabs(SignedCourseDifference(in, out, 0)), kLargestTurnDeg);
  if (turn < kStraightDeg) return 0.0;
  const double half = std::tan(turn / 2.0 / geo::kFullPiAngles.DegreesPerRadian());
  const double tangent = std::min({radius * half, legIn, legOut});
  if (!(tangent > 0.0)) return 0.0;
  return 2.0 * tangent - tangent / half * (turn / geo::kFullPiAngles.DegreesPerRadian());
}

// The true airspeed the aircraft comes into a leg's turn at: the fix's own
// predicted or constrained speed, or the faster one of the leg before it, at
// the fix's altitude, as a slowing to the fix's speed ends only where the turn
// passes the fix.
double TasIntoTurn(double tasNow, const RouteLeg& leg, const RouteLeg* before) {
  const double own = PredictedTas(tasNow, leg);
  if (before == nullptr || before->speed <= 0.0f || leg.altitude <= 0) return own;
  const double in = before->speed >= 1.0f ? IsaCasToTas(before->speed, leg.altitude)
                                          : IsaMachToTas(before->speed, leg.altitude);
  return std::max(own, in);
}

// How far before the middle of its arc (where the corner cut places the fix)
// the turn LNAV flies passes the fix: it sequences the fix its roll-in lead
// ahead of the tangent and turns from there, so the radius toward the fix
// comes round atan(lead point / radius) into the arc, sooner than half the
// turn. 0 where the fix comes abeam only after the turn, and for no turn.
double PassedEarly(double radius, double in, double out, double legIn, double half) {
  const double turn =
      std::min(std::fabs(SignedCourseDifference(in, out, 0)), kLargestTurnDeg) / geo::kFullPiAngles.DegreesPerRadian();
  if (!(radius > 0.0) || turn < kStraightDeg / geo::kFullPiAngles.DegreesPerRadian()) return 0.0;
  const double start = std::min(radius * std::tan(turn / 2.0) + kTurnRollInLeadNm, legIn);
  const double toAbeam = std::atan(start / radius);
  if (toAbeam >= turn) return 0.0;
  return std::max(start - radius * toAbeam - half, 0.0);
}

// Whether a leg's forecast holds any wind at all.
bool HasForecastWind(const RouteLeg& leg) {
  for (const LegWind& w : leg.winds)
    if (w.speed > 0) return true;
  return false;
}

// A leg's turn as LNAV flies it, in the wind of the leg's forecast at the
// altitudes predicted along the turn, from the fix before to the next
// (straight between them); in still air without a forecast or predictions.
TurnInWindInput FlownTurnAt(const RouteLeg& leg, const RouteLeg* before, double in, double out, double legIn,
                            double tasNow, double radius) {
  TurnInWindInput w;
  w.courseIn = in;
  w.courseOut = out;
  w.legIn = legIn;
  w.legOut = leg.distance;
  w.tasKt = PredictedTas(tasNow, leg);
  w.radiusNm = radius;
  const RouteLeg* after = leg.next;
  if (!HasForecastWind(leg) || leg.altitude <= 0 || after == nullptr || after->altitude <= 0) return w;
  const double here = leg.altitude, next = after->altitude;
  const double previous = before != nullptr && before->altitude > 0 ? before->altitude : here;
  const double legOut = leg.distance;
  const RouteLeg* forecast = &leg;
  w.windAt = [=](double fromFix) {
    const double altitude = fromFix < 0.0 ? here + (previous - here) * std::min(-fromFix / legIn, 1.0)
                                          : here + (next - here) * std::min(fromFix / legOut, 1.0);
    int32_t from = 0, speed = 0;
    WindAtAltitude(forecast, static_cast<int32_t>(altitude), &from, &speed);
    return TurnWind{static_cast<double>(from), static_cast<double>(speed)};
  };
  return w;
}

}  // namespace

bool FlownByTurn(const RouteLeg& leg) {
  const RouteLeg* next = leg.next;
  return next != nullptr && leg.discontinuity == 0 && next->discontinuity == 0 && leg.isHold == 0 &&
         next->isHold == 0 && LegFlyOver(leg) == 0 && leg.procLegType == 0 && next->procLegType == 0 &&
         leg.legKind != LEG_RUNWAY && leg.distance > 0.0f;
}

namespace {

// The rest of the turn onto leg 1, laid out flat in east/north nm about the
// present position (near enough over one turn): the straight LNAV flies
// before it rolls in (when it sequenced the fix ahead of the turn), the arc
// from the present track to the leg's course, then the line from its end to
// leg 1, or only to where leg 1's fix comes abeam when the turn back onto the
// leg passes it first.
struct TurnRest {
  bool turning = false;    // false: no turn onto leg 1 is flown, the straight line is
  bool leg1Abeam = false;  // the way ends where leg 1's fix comes abeam
  bool rollInRead = false;  // the straight before the roll-in is measured
  double straight = 0.0;   // along the present track first
  double trackE = 0.0, trackN = 1.0;
  double radius = 0.0, side = 1.0, startTrack = 0.0, arc = 0.0;  // arc in radians, right turns positive
  double lineE = 0.0, lineN = 0.0;  // where the last straight ends
  double straightToLeg1 = 0.0;      // the straight line in the same frame
  double cosLat = 1.0;
  double length = 0.0;

  // What the way adds to the straight line to leg 1: measured against it in
  // the same frame, the frame's error on a long leg 1 drops out and a turn
  // coming to its end adds nothing.
  double Correction() const { return turning ? length - straightToLeg1 : 0.0; }
};

// The fix the turn onto leg 1 began at and the course of the leg out of it
// (true degrees): the fix just passed, or out of a hold its fix, where LNAV
// leaves the pattern on the inbound course and turns onto the line to leg 1.
struct TurnStart {
  double lat = 0.0, lon = 0.0, course = 0.0;
};

std::optional<TurnStart> TurnOntoLeg1(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1) {
  if (route.fromLat == kNoFromPoint || leg1.isHold != 0) return std::nullopt;
  if (g.leg1AfterHold != 0) {
    // The leg passed last is then the one before the hold, which may lie far
    // behind (a hold made on its leg): the turn is the hold fix's. Only onto
    // the leg the hold was left for, not one a later route change gave.
    if (leg1.lat != g.holdExitLeg1Lat || leg1.lon != g.holdExitLeg1Lon) return std::nullopt;
    // A leg ended where the guidance computes it has no line from the fix.
    if (leg1.discontinuity != 0 || leg1.procLegType != 0) return std::nullopt;
    float toLeg1 = 0.0f, course = 0.0f;
    DistanceAndCourse(g.holdExitLat, g.holdExitLon, leg1.lat, leg1.lon, toLeg1, course);
    return TurnStart{g.holdExitLat, g.holdExitLon, course * geo::kFullPiAngles.DegreesPerRadian()};
  }
  // Around a hold the distance to leg 1 is the straight one.
  // A fix flown over as such has no turn measured onto the leg after it; one
  // flown over where the route turned back has.
  const bool flownOver = LegFlyOver(g.passedLeg) != 0 && g.passedLegTurnedBack == kNoTurnBack;
  if (g.passedLeg.legNumber == 0 || flownOver || g.passedLeg.isHold != 0) return std::nullopt;
  float passedToLeg1 = 0.0f, passedCourse = 0.0f;
  DistanceAndCourse(g.passedLeg.lat, g.passedLeg.lon, leg1.lat, leg1.lon, passedToLeg1, passedCourse);
  if (std::fabs(SignedCourseDifference(passedCourse * geo::kFullPiAngles.DegreesPerRadian(),
                                       g.passedLeg.course * geo::kFullPiAngles.DegreesPerRadian(), 0)) >= kStraightDeg)
    return std::nullopt;
  return TurnStart{g.passedLeg.lat, g.passedLeg.lon, g.passedLeg.course * geo::kFullPiAngles.DegreesPerRadian()};
}

// The rest of the turn onto leg 1 after the fix before it was sequenced (or
// after a hold was left), from the passed fix's place on the route (the
// middle of its turn). None once the turn is done.
TurnRest MeasureTurnInProgress(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1,
                               const AutoflightRecord* autoflight) {
  const std::optional<TurnStart> start = TurnOntoLeg1(g, route, leg1);
  if (!start) return {};
  const double course = start->course;
  const double track = g.track + g.simVariation;
  double turn = SignedCourseDifference(track, course, 0);
  // Out of a hold the turn is the hold fix's, whatever the fix passed before.
  const bool turnedBack = g.passedLegTurnedBack != kNoTurnBack && g.leg1AfterHold == 0;
  if (turnedBack) {
    // Turning back over the fix passed, the turn the route's way round until
    // the track points at leg 1's fix (over it a little, on the intercept of
    // the line to it, the turn is done).
    float toLeg1 = 0.0f, bearing = 0.0f;
    DistanceAndCourse(g.lat, g.lon, leg1.lat, leg1.lon, toLeg1, bearing);
    const double side = g.passedLegTurnedBack == kTurnedBackRight ? 1.0 : -1.0;
    const double left = std::fmod(side * (bearing * geo::kFullPiAngles.DegreesPerRadian() - track) + 720.0, 360.0);
    if (left < kStraightDeg || left > kTurnedPastDeg) return {};
    turn = side * left;
  }
  if (std::fabs(turn) < kStraightDeg) return {};
  TurnRest rest;
  rest.turning = true;
  const double radius = rest.radius = TurnRadius(autoflight, g.trueAirspeed);
  const double side = rest.side = turn > 0.0 ? 1.0 : -1.0;
  // A turn back over the fix passed ends pointing at leg 1's fix, not on an
  // intercept of a leg's line: it is measured to the fix throughout.
  const double a = rest.startTrack = track / geo::kFullPiAngles.DegreesPerRadian(),
               b = (turnedBack ? track + turn : course) / geo::kFullPiAngles.DegreesPerRadian();
  const double cosLat = rest.cosLat = std::cos(g.lat / geo::kFullPiAngles.DegreesPerRadian());
  double east = (leg1.lon - g.lon) * 60.0 * cosLat;
  double north = (leg1.lat - g.lat) * 60.0;
  rest.straightToLeg1 = std::hypot(east, north);
  // LNAV sequences a fix ahead of its turn, to roll in: the straight along the
  // present track to where a turn at the radius meets the line of the leg out
  // of the passed fix comes first (0 on the arc itself). Only up to that lead,
  // and only while the turn would end before leg 1: nearly parallel to the leg
  // the crossing lies far off and means nothing.
  const double fixE = (start->lon - g.lon) * 60.0 * cosLat, fixN = (start->lat - g.lat) * 60.0;
  const double outE = std::sin(b), outN = std::cos(b), trackE = std::sin(a), trackN = std::cos(a);
  rest.trackE = trackE;
  rest.trackN = trackN;
  const double crossing = outE * trackN - outN * trackE;
  const double abeamLeg1 = trackE * east + trackN * north;  // along the track to abeam leg 1's fix
  const double tangent = radius * std::tan(std::fabs(turn) / 2.0 / geo::kFullPiAngles.DegreesPerRadian());
  const bool intercept = !turnedBack && std::fabs(turn) < kInterceptLimitDeg;
  double straight = 0.0;
  if (std::fabs(crossing) > 0.0) {
    const double toLine = (outE * fixN - outN * fixE) / crossing;
    // A turn flown wide comes back to the leg on an intercept: where the track
    // meets the leg's line only beyond leg 1's fix, the fix comes abeam on the
    // track first and LNAV passes it there, before it turns onto the line.
    // (Turned further from the leg than a right angle, the aircraft turns
    // onto it long before it would pass any fix abeam.)
    // Whether the crossing lies beyond the fix is read along the leg: near a
    // right angle the along-track distances to the line and to abeam the fix
    // differ only by the cosine of the turn, and a fix a fraction of a degree
    // off the leg's stored course would decide it.
    const double beyondLeg1 = toLine * (trackE * outE + trackN * outN) - (east * outE + north * outN);
    if (intercept && toLine > 0.0 && abeamLeg1 > 0.0 && beyondLeg1 >= 0.0) {
      rest.leg1Abeam = true;
      rest.straight = rest.length = abeamLeg1;
      rest.lineE = abeamLeg1 * trackE;
      rest.lineN = abeamLeg1 * trackN;
      return rest;
    }
    rest.rollInRead = !turnedBack && toLine > 0.0 && toLine < abeamLeg1;
    if (rest.rollInRead) straight = std::clamp(toLine - tangent, 0.0, kTurnRollInLeadNm);
  }
  // Turning back over the fix passed: the turn began there, and the way to
  // leg 1 is the rest of the turn and the straight for its fix, in the wind.
  if (turnedBack) straight = 0.0;
  rest.straight = straight;
  east -= straight * trackE;
  north -= straight * trackN;
  const double centreE = side * radius * std::cos(a), centreN = -side * radius * std::sin(a);
  const double endE = centreE - side * radius * std::cos(b), endN = centreN + side * radius * std::sin(b);
  const double turnRad = std::fabs(turn) / geo::kFullPiAngles.DegreesPerRadian();
  // Leg 1's fix comes abeam where the turn's radius points at it: when that is
  // before the turn back onto the leg ends, the fix is passed in the turn, and
  // the rest of the arc and the line back to the fix are never flown.
  const double towardFix = side * (std::atan2(east - centreE, north - centreN) - std::atan2(-centreE, -centreN));
  const double abeamInTurn = std::fmod(towardFix + 4.0 * geo::kPi, 2.0 * geo::kPi);
  if (intercept && abeamInTurn < turnRad) {
    rest.leg1Abeam = true;
    rest.arc = abeamInTurn;
    rest.length = straight + radius * abeamInTurn;
    rest.lineE = rest.lineN = 0.0;
    return rest;
  }
  rest.arc = turnRad;
  rest.lineE = east + straight * trackE;
  rest.lineN = north + straight * trackN;
  rest.length = straight + radius * turnRad + std::hypot(east - endE, north - endN);
  if (turnedBack) {
    TurnToNextFix back;
    back.east = east;
    back.north = north;
    // The heading that holds the present track in the wind where it is (its
    // direction made true, as the track).
    const TurnWind wind{g.windDirection + g.simVariation, g.windSpeed};
    back.headingDeg = WindCorrectedHeading(track, g.trueAirspeed, wind.fromDeg, wind.kt, geo::kFullPiAngles);
    back.tasKt = g.trueAirspeed;
    back.radiusNm = radius;
    back.side = side;
    back.windAt = [wind](double) { return wind; };
    rest.length = FlownToNextFix(back);
  }
  return rest;
}

TurnRest MeasureTurnInProgress(const VnavTick& t) {
  return MeasureTurnInProgress(t.g, t.route, t.leg1, &t.autoflight);
}

double TurnInProgress(const VnavTick& t) { return MeasureTurnInProgress(t).Correction(); }

// The point `nm` along the way (flat east/north nm about the present position).
void PointAlong(const TurnRest& w, double nm, double& east, double& north) {
  if (nm <= w.straight || w.radius <= 0.0) {
    east = nm * w.trackE;
    north = nm * w.trackN;
    return;
  }
  const double sE = w.straight * w.trackE, sN = w.straight * w.trackN;
  const double a = w.startTrack;
  const double centreE = sE + w.side * w.radius * std::cos(a), centreN = sN - w.side * w.radius * std::sin(a);
  const double onArc = std::min(nm - w.straight, w.radius * w.arc);
  const double h = a + w.side * onArc / w.radius;
  east = centreE - w.side * w.radius * std::cos(h);
  north = centreN + w.side * w.radius * std::sin(h);
  const double beyond = nm - w.straight - w.radius * w.arc;
  if (beyond <= 0.0 || w.leg1Abeam) return;
  const double toE = w.lineE - east, toN = w.lineN - north, line = std::hypot(toE, toN);
  if (!(line > 0.0)) return;
  const double f = std::min(beyond / line, 1.0);
  east += f * toE;
  north += f * toN;
}

}  // namespace

double TurnOntoLeg1Correction(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1,
                              const AutoflightRecord* autoflight) {
  if (route.offset != 0) return 0.0;
  return MeasureTurnInProgress(g, route, leg1, autoflight).Correction();
}

bool PointAlongTurnOntoLeg1(const GuidanceState& g, const RouteRecord& route, const RouteLeg& leg1,
                            const AutoflightRecord* autoflight, double nm, double& lat, double& lon) {
  if (route.offset != 0) return false;
  const TurnRest w = MeasureTurnInProgress(g, route, leg1, autoflight);
  if (!w.turning || nm > w.length) return false;
  double east = 0.0, north = 0.0;
  PointAlong(w, nm, east, north);
  lat = g.lat + north / 60.0;
  lon = g.lon + east / (60.0 * w.cosLat);
  return true;
}

bool Leg1PassedAbeam(const VnavTick& t) { return t.route.offset == 0 && MeasureTurnInProgress(t).leg1Abeam; }

RollInStraight Leg1RollInStraight(const VnavTick& t) {
  if (t.route.offset != 0) return {};
  const TurnRest w = MeasureTurnInProgress(t);
  if (!w.turning) return {};
  if (!w.rollInRead) return {RollInReading::kNotRead, 0.0};
  return {RollInReading::kRead, w.straight};
}

double DistanceToGoClosureSpeed(const VnavTick& t) {
  const GuidanceState& g = t.g;
  // Along the arc of the turn onto leg 1 the distance is flown at the ground speed.
  if (t.route.offset == 0 && TurnInProgress(t) != 0.0) return g.groundSpeed;
  float toFix = 0.0f, bearing = 0.0f;
  DistanceAndCourse(g.lat, g.lon, t.leg1.lat, t.leg1.lon, toFix, bearing);
  // Close to the fix its bearing swings with the least offset from it.
  if (toFix < kNearFixNm) return g.groundSpeed;
  const double off =
      SignedCourseDifference(g.track + g.simVariation, bearing * geo::kFullPiAngles.DegreesPerRadian(), 0);
  if (std::fabs(off) < kStraightDeg) return g.groundSpeed;
  return std::max(0.0, g.groundSpeed * std::cos(off / geo::kFullPiAngles.DegreesPerRadian()));
}

void RefreshTurnCuts(TurnCuts& cuts, const RouteRecord& route, const AutoflightRecord* autoflight, double tasNow,
                     double lat, double lon) {
  cuts.count = 0;
  cuts.cursor = 0;
  RouteLeg* first = FirstLeg(route.legs);
  if (first == nullptr) return;
  const bool fromKnown = route.fromLat != kNoFromPoint;
  float legIn = 0.0f, courseIn = 0.0f;
  DistanceAndCourse(fromKnown ? route.fromLat : lat, fromKnown ? route.fromLon : lon, first->lat, first->lon, legIn,
                    courseIn);
  // The air before the first leg's fix is that of the fix passed last, at
  // the altitude it was passed at.
  const RouteLeg* passed = route.fromLeg.legNumber != 0 ? &route.fromLeg : nullptr;
  const RouteLeg* before = nullptr;
  for (const RouteLeg* leg = first; leg != nullptr && cuts.count < TurnCuts::kMax; before = leg, leg = leg->next) {
    double cut = 0.0, early = 0.0, placed = 0.0, overflown = 0.0;
    bool guessed = false;
    const double in = courseIn * geo::kFullPiAngles.DegreesPerRadian(),
                 out = leg->course * geo::kFullPiAngles.DegreesPerRadian();
    // A leg not yet predicted has no speed or altitude of its own to turn
    // at, and the leg after it none to read the wind through the turn at.
    if (FlownByTurn(*leg))
      guessed = leg->speed <= 0.0f || leg->altitude <= 0 || (HasForecastWind(*leg) && leg->next->altitude <= 0);
    if (FlownByTurn(*leg) && TurnsBackAtTheFix(in, out)) {
      // A turn back beyond a fly-by's is flown over the fix, as LNAV flies
      // it: the fix stays where it is, the way out of it is longer.
      const double radius = TurnRadius(autoflight, PredictedTas(tasNow, *leg));
      overflown = FlownOverExtra(FlownTurnAt(*leg, before != nullptr ? before : passed, in, out, legIn, tasNow, radius));
    } else if (FlownByTurn(*leg)) {
      const double radius = TurnRadius(autoflight, PredictedTas(tasNow, *leg));
      // Where the turn passes the fix is the still-air arc's business; the
      // wind moves the rest of the way flown. An arc too wide for the leg
      // out is not flown at all: rolled in on the leg in, LNAV steers for
      // the next fix, and the cut is that way. A turn not rolled into on the
      // leg in (a fix just after the one before) is not flown from that leg:
      // the arc stands.
      const double arc = CornerCut(radius, in, out, legIn, leg->distance);
      const TurnInWindInput flown =
          FlownTurnAt(*leg, before != nullptr ? before : passed, in, out, legIn, tasNow, radius);
      if (ArcFits(radius, in, out, legIn, leg->distance)) cut = arc + TurnCutWindShare(flown);
      else if (RollsInOnLegIn(radius, in, out, legIn)) cut = TurnCutAsFlown(flown);
      else cut = arc;
      early = PassedEarly(TurnRadius(autoflight, TasIntoTurn(tasNow, *leg, before)), in, out, legIn, arc / 2.0);
      // The place is measured at the radius the corner is, the fix's own
      // speed: the faster speed before it only makes the slowing end sooner.
      if (ArcFits(radius, in, out, legIn, leg->distance))
        placed = std::min(PassedEarly(radius, in, out, legIn, arc / 2.0), early);
    }
    cuts.leg[cuts.count] = leg;
    cuts.half[cuts.count] = static_cast<float>(cut / 2.0);
    cuts.passedEarly[cuts.count] = static_cast<float>(early);
    cuts.placedEarly[cuts.count] = static_cast<float>(placed);
    cuts.overflownExtra[cuts.count] = static_cast<float>(overflown);
    cuts.guessed[cuts.count] = guessed ? 1 : 0;
    ++cuts.count;
    legIn = leg->distance;
    courseIn = leg->course;
  }
}

double TurnPathCorrection(const VnavTick& t, const RouteLeg* end) {
  if (end == nullptr) return 0.0;
  const TurnCuts& cuts = t.g.turnCuts;
  double correction = t.route.offset != 0 ? 0.0 : TurnInProgress(t);
  int32_t n = 0;
  const RouteLeg* leg = &t.leg1;
  correction -= cuts.InboundCutAt(leg);
  for (; leg != nullptr && leg != end && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    correction -= cuts.OutboundCutAt(leg) + cuts.InboundCutAt(leg->next);
  return correction;
}
