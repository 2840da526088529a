// Lateral guidance over the flown route, once per guidance tick: the restart
// after a route change, the legs that end the route or meet a discontinuity,
// the termination of the flight-dependent procedure legs, leg sequencing with
// turn anticipation, and the heading command the autopilot steers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/fmc/turn_back_rule.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/guidance/hold_guidance.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/lnav_parts.h"
#include "fmcore/guidance/offset_flown_leg1.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr double kNoPoint = 200.0;
constexpr int32_t kNoInterceptCourse = 400;
constexpr float kSequencingRadioAltitudeFt = 50.0f;
constexpr float kTouchdownRadioAltitudeFt = 20.0f;
constexpr float kFlyOverPassNm = 0.3f;
constexpr float kCaptureLimitNm = 2.5f;
// A fix flown over counts as passed abeam within RNAV 1's 1-nm cross-track.
constexpr float kFixPassedAbeamWithinNm = 1.0f;
// Off a leg by more than RNAV 1's 1-nm cross-track: the leg is being joined.
constexpr double kOffTheLegNm = 1.0;
// The intercept LNAV flies onto a leg from afar (InterceptHeading's widest).
constexpr double kLargestInterceptDeg = 45.0;
// The widest turn a fly-by's lead is figured for.
constexpr double kWidestLeadTurnDeg = turn_back::kWidestFlyByTurnDeg;
// Closer to its end than this, a path's course is taken where it ends.
constexpr double kLeastCourseNm = 0.05;

double Deg(float rad) { return geo::kAircraftAngles.ToDegrees(static_cast<double>(rad)); }

struct Point {
  double lat = kNoPoint, lon = kNoPoint;
  bool Valid() const { return !(lat == kNoPoint && lon == kNoPoint); }
};

double CourseDeg(const Point& a, const Point& b) {
  float d = 0.0f, c = 0.0f;
  DistanceAndCourse(a.lat, a.lon, b.lat, b.lon, d, c);
  return Deg(c);
}

bool HasOffsetPoint(const RouteLeg& leg) { return !(leg.offsetLat == kNoPoint && leg.offsetLon == kNoPoint); }

double DistanceNm(const Point& a, const Point& b) { return GreatCircleDistance(a.lat, a.lon, b.lat, b.lon); }

// A copy of a leg that stands on its own: its links would point at legs the
// route frees.
RouteLeg DetachedCopy(const RouteLeg& leg) {
  RouteLeg copy = leg;
  copy.next = nullptr;
  copy.prev = nullptr;
  return copy;
}

class LateralStep {
 public:
  LateralStep(LnavParts& lnav, RouteRecord& route, GuidanceOutputs& out)
      : lnav_(lnav), g_(lnav.g), route_(route), out_(out) {}

  bool Run() {
    NoteOffsetEnded();
    if (route_.legsChanged != 0) Restart();
    RouteLeg* leg1 = FindLeg(route_.legs, 1);
    if (leg1 == nullptr || leg1->isHold == 0) g_.holdBank = 0.0f;  // a later hold starts afresh
    if (leg1 == nullptr) return false;
    if (leg1->discontinuity != 0) {
      out_.lnavValid = 0;
      LeaveLnavAtDiscontinuity();
      return false;
    }
    if (leg1->isHold != 0) return FlyHoldLeg(leg1);
    LoadGeometry(*leg1);
    if (!DiscontinuityAhead(*leg1)) return false;
    const bool terminated = Terminated(*leg1);
    if (!EndOfRoute(*leg1, terminated)) return false;
    if (!RunwayReached(*leg1)) return false;
    if (!Sequence(leg1, terminated)) return false;
    Steer(*leg1);
    return true;
  }

 private:
  // The hold that is leg 1 flies and steers itself; once it is left, its next
  // leg is steered in the same tick.
  bool FlyHoldLeg(RouteLeg*& leg1) {
    const HoldOutcome outcome = FlyHold(lnav_, route_, *leg1, out_);
    if (outcome == HoldOutcome::kRouteEnded) return false;
    if (outcome == HoldOutcome::kLeft) {
      leg1 = FindLeg(route_.legs, 1);
      if (leg1 != nullptr && leg1->discontinuity == 0) {
        LoadGeometry(*leg1);
        Steer(*leg1);
      }
    }
    return true;
  }

  // The tick after an offset ends the aircraft is on its way back to the
  // route: from the offset's side it may not meet leg 1 before its turn.
  void NoteOffsetEnded() {
    if (g_.offsetBefore != 0 && route_.offset == 0) g_.rejoiningFromOffset = 1;
    if (route_.offset != 0) g_.rejoiningFromOffset = 0;
    g_.offsetBefore = route_.offset;
  }

  double RadioAltitude() const { return lnav_.autoflight.radioAltitude; }
  float TrueAirspeed() const { return g_.trueAirspeed; }
  Point Present() const { return {g_.lat, g_.lon}; }

  void Post(int32_t id) { PostScratchpadMessage(lnav_.messages, id); }

  // The heading that keeps the present track, for the autopilot once the
  // route has run out.
  void HoldPresentTrack() { lnav_.autoflight.lnavCommand = WindCorrectedHeading(g_, g_.track); }

  // LNAV has no leg to steer at a discontinuity: engaged, it hands the
  // autopilot the heading that keeps the track, as at the end of the route, so
  // the roll mode the crew reads is the one flown (an armed LNAV stays armed
  // for the leg the crew gives it next).
  void LeaveLnavAtDiscontinuity() {
    if (lnav_.autoflight.rollMode == ROLL_MODE_LNAV) HoldPresentTrack();
  }

  // The roll-out point of the turn from `course` at `start` toward `target`.
  Point RolloutPoint(const Point& from, const Point& turnAt, int32_t turnDirection, double inboundCourse,
                     const Point& target, const RouteLeg& leg, double difference) {
    double cLat = 0.0, cLon = 0.0, radius = inboundCourse;
    TurnCentre(from.lat, from.lon, turnAt.lat, turnAt.lon, turnDirection, TrueAirspeed(), CourseDeg(turnAt, target),
               cLat, cLon, radius, leg, &lnav_.autoflight);
    const Point centre{cLat, cLon};
    const double d = DistanceNm(centre, target);
    const double c = CourseDeg(centre, target);
    const double a = radius < d ? geo::kAircraftAngles.ToDegrees(std::acos(radius / d)) : 0.0;
    Point out;
    ProjectGreatCircle(cLat, cLon, radius, geo::Wrap0To360(difference <= 0.0 ? c + a : c - a), out.lat, out.lon);
    return out;
  }

  // A route change: guidance starts afresh from a FROM point where the turn
  // from the present heading toward leg 1 rolls out.
  void Restart() {
    route_.legsChanged = 0;
    route_.fromLeg.legNumber = 0;
    g_.sequencing.Reset();
    g_.capture.Reset();
    g_.holdTurn.Reset();
    if (route_.interceptCourse != kNoInterceptCourse) return;
    g_.passedLeg.legNumber = 0;
    RouteLeg* leg1 = FindLeg(route_.legs, 1);
    if (leg1 == nullptr) return;
    const Point present = Present();
    Point p1;
    ProjectGreatCircle(present.lat, present.lon, 0.5, g_.trueHeading, p1.lat, p1.lon);
    const Point to{leg1->lat, leg1->lon};
    const double difference = SignedCourseDifference(g_.trueHeading, CourseDeg(p1, to), 0);
    const Point rollout = RolloutPoint(Point{0.0, 0.0}, p1, kLegTurnAny, g_.trueHeading, to, *leg1, difference);
    g_.rolloutLat = rollout.lat;
    g_.rolloutLon = rollout.lon;
    route_.fromLat = rollout.lat;
    route_.fromLon = rollout.lon;
    route_.fromMarkLat = present.lat;
    route_.fromMarkLon = present.lon;
    if (DistanceNm(rollout, p1) <= 0.5) return;
    RouteLeg& from = route_.fromLeg;
    from = RouteLeg{};
    from.lat = p1.lat;
    from.lon = p1.lon;
    from.speed =
        lnav_.systems.airData != nullptr ? static_cast<float>(lnav_.systems.airData->calibratedAirspeed) : 0.0f;
    from.altitude = static_cast<int32_t>(g_.altitude);
    from.course = static_cast<float>(geo::kAircraftAngles.ToRadians(g_.trueHeading));
    from.procTurn = 1;
    from.legNumber = 1;
    std::memcpy(from.name, DIRECT_TO_FROM_NAME, sizeof DIRECT_TO_FROM_NAME);
  }

  // FROM, TO and NEXT of this tick: the offset path's points while one is
  // flown and leg 1 has its offset position. Past the path's last point the
  // offset has been flown to its end: the crew is told, and the aircraft
  // turns back onto the route's leg.
  void LoadGeometry(const RouteLeg& leg1) {
    const RouteLeg* leg2 = leg1.next;
    if (route_.offset != 0 && !HasOffsetPoint(leg1)) {
      route_.offset = 0;
      route_.fromLeg.legNumber = 0;
      Post(MSG_END_OF_OFFSET);
    }
    if (route_.offset != 0) {
      from_ = {route_.offsetStartLat, route_.offsetStartLon};
      to_ = {leg1.offsetLat, leg1.offsetLon};
      // The leg after the path's end is flown on the route: the turn toward it
      // is anticipated from the path's last point.
      if (leg2 != nullptr)
        next_ = HasOffsetPoint(*leg2) ? Point{leg2->offsetLat, leg2->offsetLon} : Point{leg2->lat, leg2->lon};
    } else {
      from_ = {route_.fromLat, route_.fromLon};
      to_ = {leg1.lat, leg1.lon};
      if (leg2 != nullptr) next_ = {leg2->lat, leg2->lon};
    }
    distanceToGo_ = static_cast<float>(DistanceNm(Present(), to_));
  }

  // Leg 1 gives way to the discontinuity after it (or to the end of the
  // route when an airway join is the last leg).
  bool DiscontinuityAhead(const RouteLeg& leg1) {
    const RouteLeg* leg2 = leg1.next;
    if (leg2 == nullptr || distanceToGo_ >= 1.0f) return true;
    const bool join = leg2->legKind == LEG_AIRWAY_JOIN;
    if (join && leg2->discontinuity == 0) {
      if (leg2->next == nullptr) {
        route_.offset = 0;
        Post(MSG_END_OF_ROUTE);
        HoldPresentTrack();
        return false;
      }
      return SequenceIntoDiscontinuity();
    }
    if ((leg2->discontinuity != 0 || join) && RadioAltitude() > kSequencingRadioAltitudeFt) {
      return SequenceIntoDiscontinuity();
    }
    return true;
  }

  // The fix sequenced as the route runs out is still ahead: VNAV holds its
  // altitude constraint to it.
  void NoteRouteOutFix(const RouteLeg& leg1) { g_.routeOut.lastFix = DetachedCopy(leg1); }

  bool SequenceIntoDiscontinuity() {
    if (RouteLeg* leg1 = FindLeg(route_.legs, 1); leg1 != nullptr && leg1->discontinuity == 0) NoteRouteOutFix(*leg1);
    Post(MSG_DISCONTINUITY);
    g_.passedLeg.legNumber = 0;
    route_.offset = 0;
    RemovePassedLeg(route_);
    RouteLeg* leg1 = FindLeg(route_.legs, 1);
    if (leg1 != nullptr) leg1->activeFlag = 1;
    if (leg1 != nullptr && leg1->discontinuity != 0) LeaveLnavAtDiscontinuity();
    return false;
  }

  // Whether a procedure leg's flight-dependent end has been reached.
  bool Terminated(const RouteLeg& leg1) {
    const RouteLeg* leg2 = leg1.next;
    const Point ref{leg1.procLat, leg1.procLon};
    switch (leg1.procLegType) {
      case PROC_FIX_DME: {
        const float d = distanceToGo_;
        const bool done = (g_.previousFixDistance < d && d <= 5.0f) || distanceToGo_ < kFlyOverPassNm;
        g_.previousFixDistance = done ? kNoFixDistance : d;
        return done;
      }
      case PROC_FIX_RADIAL: {
        double bearing = geo::Wrap180(CourseDeg(ref, Present()) - g_.simVariation);
        if (leg2 == nullptr || leg2->discontinuity != 0) bearing = leg1.procValue;
        return std::fabs(SignedCourseDifference(bearing, leg1.procValue, 0)) < 0.55;
      }
      case PROC_INTERCEPT: {
        const double bearing = geo::Wrap180(CourseDeg(ref, Present()));
        const double radial = geo::Wrap0To360(leg1.procValue + ModelVariationDeg(ref.lat, ref.lon));
        return std::fabs(SignedCourseDifference(bearing, radial, 0)) < 0.55;
      }
      case PROC_ALTITUDE:
        return lnav_.fmcState.onGround == 0 && g_.altitude > static_cast<float>(leg1.altitude);
      default:
        return false;
    }
  }

  bool EndOfRoute(const RouteLeg& leg1, bool terminated) {
    if (leg1.next != nullptr) return true;
    const bool ordinaryReached =
        leg1.procLegType == PROC_NONE && leg1.legKind != LEG_RUNWAY && distanceToGo_ < 1.0f;
    if (!(terminated || ordinaryReached) || RadioAltitude() <= kSequencingRadioAltitudeFt) return true;
    if (ordinaryReached) NoteRouteOutFix(leg1);
    RemoveLeg(route_, 1);
    route_.offset = 0;
    if (g_.lnavArmedOrEngaged != 0) Post(MSG_END_OF_ROUTE);
    HoldPresentTrack();
    return false;
  }

  // What a passed leg records: the fuel, time and altitude it was passed at.
  void StampPassedLeg() {
    g_.passedLeg.predictedFuel = static_cast<float>(lnav_.perf.fuel);
    g_.passedLeg.predictedTime = static_cast<float>(std::fmod(lnav_.fmcState.utcHours, 24.0));
    g_.passedLeg.altitude = static_cast<int32_t>(std::lround(g_.altitude));
  }

  // Landing on the destination runway makes the destination the origin.
  bool RunwayReached(const RouteLeg& leg1) {
    if (leg1.legKind != LEG_RUNWAY) return true;
    const bool reached = distanceToGo_ < 0.1f ||
                         (distanceToGo_ < 2.0f && RadioAltitude() < kTouchdownRadioAltitudeFt);
    if (!reached) return true;
    RemoveLeg(route_, 1);
    std::memcpy(route_.origin, route_.destination, sizeof(route_.origin));
    route_.originLat = route_.destLat;
    route_.originLon = route_.destLon;
    RouteLeg* next = FindLeg(route_.legs, 1);
    if (next == nullptr) return false;
    next->activeFlag = 1;
    StampPassedLeg();
    route_.fromLeg = DetachedCopy(g_.passedLeg);
    return false;
  }

  // The line from FROM to TO seen from the aircraft: the distance to go along
  // it (from the point abeam the aircraft; negative past TO) and its course
  // there (degrees true).
  struct PathPlace {
    double alongToGoNm = 0.0;
    double courseHereDeg = 0.0;
  };
  PathPlace LinePlace() const {
    const Point present = Present();
    float fromDistance = 0.0f, fromCourse = 0.0f, lineDistance = 0.0f, lineCourse = 0.0f;
    DistanceAndCourse(from_.lat, from_.lon, present.lat, present.lon, fromDistance, fromCourse);
    DistanceAndCourse(from_.lat, from_.lon, to_.lat, to_.lon, lineDistance, lineCourse);
    const double along = fromDistance * std::cos(static_cast<double>(fromCourse) - static_cast<double>(lineCourse));
    PathPlace place;
    place.alongToGoNm = lineDistance - along;
    if (place.alongToGoNm > kLeastCourseNm) {
      Point abeam;
      ProjectGreatCircle(from_.lat, from_.lon, std::max(along, 0.0), Deg(lineCourse), abeam.lat, abeam.lon);
      place.courseHereDeg = CourseDeg(abeam, to_);
    } else {
      place.courseHereDeg = geo::Wrap0To360(CourseDeg(to_, from_) + 180.0);  // the course the path ends on
    }
    return place;
  }
  float AlongToGo() const { return static_cast<float>(std::max(LinePlace().alongToGoNm, 0.0)); }

  // Leg 1 flown along its line rather than at its point: on an offset, and on
  // the way back from one ended before leg 1's fix, where the aircraft may be
  // miles off the line as the fix comes abeam.
  bool FlownAlongTheLine() const {
    return from_.Valid() && (route_.offset != 0 || g_.rejoiningFromOffset != 0);
  }

  // Whether leg 1 is passed this tick, by its termination or the turn
  // anticipation before the next leg.
  bool LegPassed(const RouteLeg& leg1, const RouteLeg& leg2, bool terminated, double courseIn, double courseOut) {
    const float courseChange = static_cast<float>(std::fabs(courseIn - courseOut));
    const bool flyOver = FlownOver(leg1, courseIn, courseOut);
    if (leg2.isHold != 0) return terminated || (leg1.procLegType == PROC_NONE && distanceToGo_ <= kFlyOverPassNm);
    if (leg1.procLegType == PROC_NONE && !flyOver && JoinedOnlyPastItsTurn(courseIn, courseOut)) return true;
    // Along the line the point is passed abeam, not reached: the aircraft may
    // still be on its way onto the offset's path (an offset entered a few
    // miles before a fix) or back to the route, and the distance to the point
    // itself then never comes down to the turn's lead.
    const float toGo = FlownAlongTheLine() ? AlongToGo() : distanceToGo_;
    const auto anticipate = [&] {
      return SequencingTest(g_.sequencing, g_.turnRadius, courseChange, toGo, static_cast<float>(g_.groundSpeed),
                            g_.lnavArmedOrEngaged) != 0;
    };
    if (leg1.procLegType == PROC_INTERCEPT) return terminated || (anticipate() && !flyOver);
    if (leg1.procLegType != PROC_NONE) return terminated;
    if (flyOver && LegFlyOver(leg1) == 0) return distanceToGo_ <= kFlyOverPassNm || FixPassedAbeam(courseIn);
    return flyOver ? distanceToGo_ <= kFlyOverPassNm : anticipate();
  }

  // The fix behind the aircraft across its leg's line, close by: a fix flown
  // over and missed by the wind is not turned back to.
  bool FixPassedAbeam(double courseIn) const {
    const double seen = SignedCourseDifference(courseIn, CourseDeg(Present(), to_), 0);
    return distanceToGo_ <= kFixPassedAbeamWithinNm && std::fabs(seen) > 90.0;
  }

  // A fly-over fix, or a route fix (off an offset) where the route turns
  // back by more than a fly-by turn takes.
  bool FlownOver(const RouteLeg& leg1, double courseIn, double courseOut) const {
    if (LegFlyOver(leg1) != 0) return true;
    return leg1.procLegType == PROC_NONE && route_.offset == 0 && TurnsBackAtTheFix(courseIn, courseOut);
  }

  // Whether leg 1, flown back to from an offset that ended well off it on the
  // inside of the turn at its fix (taken off near the fix), would only be met
  // by the intercept past where that turn begins: its line is then never
  // flown, and steering to it turns the aircraft back toward the fix and
  // round again onto the next leg. The leg is passed: the next leg, ahead on
  // the same side, is joined by its intercept. Once back within the leg's
  // cross-track the return is over and the leg is flown as any other.
  bool JoinedOnlyPastItsTurn(double courseIn, double courseOut) {
    if (route_.offset != 0 || g_.rejoiningFromOffset == 0) return false;
    const double turn = SignedCourseDifference(courseIn, courseOut, 0);
    // Where the aircraft lies from the line into the fix: the fix to the
    // right of the line's course seen from the aircraft puts it left.
    const double seen = geo::kNavDegreeAngles.ToRadians(SignedCourseDifference(courseIn, CourseDeg(Present(), to_), 0));
    const double across = distanceToGo_ * std::sin(seen);  // positive: left of the line
    const double along = distanceToGo_ * std::cos(seen);
    if (std::fabs(across) <= kOffTheLegNm) {
      g_.rejoiningFromOffset = 0;
      return false;
    }
    const bool inside = (turn < 0.0 && across > 0.0) || (turn > 0.0 && across < 0.0);
    if (!inside) return false;
    const double lead =
        g_.turnRadius * std::tan(geo::kNavDegreeAngles.ToRadians(std::min(std::fabs(turn), kWidestLeadTurnDeg) / 2.0));
    const double toIntercept = std::fabs(across) / std::tan(geo::kNavDegreeAngles.ToRadians(kLargestInterceptDeg));
    return along < toIntercept + lead;
  }

  // A fix sequenced on an offset: the route's course through it, the mean
  // of the courses in and out (the course in where the route turns back).
  void KeepOffsetSequencing(const RouteLeg& fix, double courseIn, double courseOut) {
    // An offset ended short of the fix leaves the aircraft off the route: the
    // fix comes abeam across the route's line through it all the same.
    g_.offsetSequenced = route_.offset != 0 || OffsetEndedBeforeLeg1(g_, route_, fix) ? 1 : 0;
    if (g_.offsetSequenced == 0) return;
    const double in = courseIn * geo::kFullPiAngles.RadiansPerDegree(),
                 out = courseOut * geo::kFullPiAngles.RadiansPerDegree();
    const double x = std::sin(in) + std::sin(out), y = std::cos(in) + std::cos(out);
    const bool reversal = std::hypot(x, y) < 1e-6;
    g_.offsetSequencedThroughCourse =
        reversal ? courseIn : geo::Wrap0To360(std::atan2(x, y) * geo::kFullPiAngles.DegreesPerRadian());
    g_.offsetSequencedLat = fix.lat;
    g_.offsetSequencedLon = fix.lon;
  }

  // Leg sequencing; false when it ends the tick. leg1 moves on to the new
  // leg 1 when one is passed.
  bool Sequence(RouteLeg*& leg1, bool terminated) {
    RouteLeg* leg2 = leg1->next;
    if (leg2 == nullptr || leg2->discontinuity != 0 || leg1->legKind == LEG_RUNWAY) return true;
    const Point from = from_.Valid() ? from_ : Present();
    const double courseIn = CourseDeg(from, to_);
    const double courseOut = CourseDeg(to_, next_);
    g_.turnRadius = static_cast<float>(BankLimitTurnRadiusNm(&lnav_.autoflight, TrueAirspeed(), geo::kAircraftAngles));
    if (std::strncmp(leg1->name, g_.previousToName, sizeof(g_.previousToName)) != 0 ||
        leg1->lat != g_.previousToLat || leg1->lon != g_.previousToLon) {
      std::memcpy(g_.previousToName, leg1->name, sizeof(g_.previousToName));
      g_.previousToLat = leg1->lat;
      g_.previousToLon = leg1->lon;
      g_.sequencing.Reset();  // a new TO leg starts with no distance seen
    }
    if (!LegPassed(*leg1, *leg2, terminated, courseIn, courseOut)) return true;
    if (RadioAltitude() <= kSequencingRadioAltitudeFt) return true;
    if (leg2->isHold != 0 && !SetUpHoldEntry(lnav_, *leg2)) return false;
    // (Into a hold the hold's entry is flown.)
    const bool turnsBack = leg2->isHold == 0 && LegFlyOver(*leg1) == 0 && FlownOver(*leg1, courseIn, courseOut);
    double difference = SignedCourseDifference(courseIn, courseOut, 0);
    if (leg1->procTurn != 0 || turnsBack) {
      const int32_t direction = LegTurnDirection(*leg2);
      if (direction == kLegTurnLeft) difference = -std::fabs(difference);
      if (direction == kLegTurnRight) difference = std::fabs(difference);
      const Point rollout = RolloutPoint(from, to_, direction, courseIn, next_, *leg1, difference);
      g_.rolloutLat = rollout.lat;
      g_.rolloutLon = rollout.lon;
    }
    g_.passedLeg = DetachedCopy(*leg1);
    // Flown over: the next leg is steered from where the turn rolls out.
    if (turnsBack) g_.passedLeg.procTurn |= kFlyOverBit;
    g_.passedLegTurnedBack = !turnsBack ? kNoTurnBack : difference >= 0.0 ? kTurnedBackRight : kTurnedBackLeft;
    g_.passedLegConstraintAltitude = leg1->altitude;
    g_.rejoiningFromOffset = 0;  // the next leg is joined as any leg
    KeepOffsetSequencing(*leg1, courseIn, courseOut);
    if (lnav_.fmcState.vnavPhase == VNAV_DESCENT) {
      KeepDescentSpeedPassed(g_, *leg1);
      KeepDescentCeilingPassed(g_, *leg1);
    }
    g_.leg1AfterHold = 0;
    route_.fromLat = leg1->lat;
    route_.fromLon = leg1->lon;
    // The displays draw the new leg from the fix just passed, or from the
    // roll-out point when it was a fly-over or forced turn: where steering
    // now starts from.
    if (lnav_.xnavExchange != nullptr) {
      const bool turned = g_.passedLeg.procTurn != 0;
      route_.fromMarkLat = turned ? g_.rolloutLat : route_.fromLat;
      route_.fromMarkLon = turned ? g_.rolloutLon : route_.fromLon;
    }
    route_.offsetStartLat = leg1->offsetLat;
    route_.offsetStartLon = leg1->offsetLon;
    RemovePassedLeg(route_);
    leg1 = FindLeg(route_.legs, 1);
    if (leg1 == nullptr) return false;
    leg1->activeFlag = 1;
    StampPassedLeg();
    route_.fromLeg = g_.passedLeg;
    LoadGeometry(*leg1);
    return true;
  }

  static float WithTurn(double heading, int32_t direction) {
    const double h = geo::Wrap0To360(heading);
    if (direction == kLegTurnLeft) return static_cast<float>(h + 1000.0);
    if (direction == kLegTurnRight) return static_cast<float>(h + 2000.0);
    return static_cast<float>(h);
  }

  void Command(float course) {
    out_.lnavCourse = course;
    out_.lnavValid = 1;
    out_.lnavStatus = LNAV_STATUS_STEER;
  }

  // The heading command for leg 1.
  void Steer(const RouteLeg& leg1) {
    if (lnav_.fmcState.activeRouteState == 0 || g_.lnavArmedOrEngaged == 0 || leg1.isHold != 0) return;
    Point from{route_.fromLat, route_.fromLon};
    if (g_.passedLeg.name[0] != 0 && g_.passedLeg.procTurn != 0) from = {g_.rolloutLat, g_.rolloutLon};
    if (route_.offset != 0) from = from_;
    const Point present = Present();
    float fromDistance = 0.0f, fromCourse = 0.0f, lineDistance = 0.0f, lineCourse = 0.0f;
    float crossTrack = 0.0f;  // no FROM point: straight to TO
    if (from.Valid()) {
      DistanceAndCourse(from.lat, from.lon, present.lat, present.lon, fromDistance, fromCourse);
      DistanceAndCourse(from.lat, from.lon, to_.lat, to_.lon, lineDistance, lineCourse);
      crossTrack = static_cast<float>(CrossTrackDistance(fromCourse, lineCourse, fromDistance));
    }
    // Along the line (an offset, and the way back from one) the aircraft is
    // steered by the line's course abeam it and its distance off the line,
    // not at the line's point: an offset joined or left close before a fix
    // cannot reach the point on the line, and steering at it swings the
    // heading ever further round as the point comes abeam, on to a turn back
    // toward it or a loop round it.
    const bool alongTheLine = FlownAlongTheLine() && from.Valid();
    const double trueCourseToTo = alongTheLine ? LinePlace().courseHereDeg : CourseDeg(present, to_);
    const double courseToTo = geo::Wrap0To360(trueCourseToTo - lnav_.fmcState.magneticVariation);
    const int32_t direction = LegTurnDirection(leg1);
    const bool airborne = RadioAltitude() > kSequencingRadioAltitudeFt;

    if (leg1.activeFlag == 1 && leg1.procLegType > 0) {
      const double course = leg1.procHeading == 0 ? WindCorrectedHeading(g_, leg1.procCourse) : leg1.procCourse;
      Command(WithTurn(course, direction));
      return;
    }
    if (g_.passedLeg.legNumber == 0 && route_.interceptCourse == kNoInterceptCourse) {
      g_.lnavJustArmed = 0;
      g_.interceptMessageShown = 0;
      if (leg1.activeFlag != 1 || !airborne) return;
      const float corrected = static_cast<float>(WindCorrectedHeading(g_, courseToTo));
      if (!from.Valid()) {
        Command(static_cast<float>(geo::Wrap0To360(corrected)));
        return;
      }
      const float heading = route_.offset != 0 ? OffsetInterceptHeading(corrected, crossTrack)
                                               : InterceptHeading(corrected, crossTrack);
      Command(WithTurn(heading, direction));
      return;
    }
    if (leg1.activeFlag != 1 || !airborne) return;
    if (g_.lnavJustArmed != 0 && std::fabs(crossTrack) > kCaptureLimitNm && !Captures(from, crossTrack, fromDistance))
      return;
    g_.lnavJustArmed = 0;
    g_.interceptMessageShown = 0;
    const float heading = InterceptHeading(static_cast<float>(WindCorrectedHeading(g_, courseToTo)), crossTrack);
    const bool turnFirst = std::fabs(trueCourseToTo - g_.trueHeading) > 20.0;
    Command(turnFirst ? WithTurn(heading, direction) : static_cast<float>(geo::Wrap0To360(heading)));
  }

  // LNAV armed far off the leg: captures when the turn onto the leg is due;
  // otherwise waits while the heading crosses the leg, and says so when it
  // does not.
  bool Captures(const Point& from, float crossTrack, float fromDistance) {
    const float radius =
        static_cast<float>(BankLimitTurnRadiusNm(&lnav_.autoflight, TrueAirspeed(), geo::kAircraftAngles));
    const float change = static_cast<float>(std::fabs(CourseDeg(from, to_) - g_.trueHeading));
    if (SequencingTest(g_.capture, radius, change, std::fabs(crossTrack), static_cast<float>(g_.groundSpeed), 1) != 0)
      return true;
    if (InterceptTest(from.lat, from.lon, to_.lat, to_.lon, g_.lat, g_.lon, g_.trueHeading, fromDistance) != 0) {
      WithdrawInterceptMessage(lnav_.messages);
      g_.interceptMessageShown = 0;
      return false;
    }
    if (g_.interceptMessageShown == 0) {
      Post(MSG_NOT_ON_INTERCEPT_HDG);
      g_.interceptMessageShown = 1;
    }
    out_.lnavValid = 0;
    return false;
  }

  LnavParts& lnav_;
  GuidanceState& g_;
  RouteRecord& route_;
  GuidanceOutputs& out_;
  Point from_, to_, next_;
  float distanceToGo_ = 0.0f;
};

}  // namespace

bool FlyLateralGuidance(LnavParts& lnav, RouteRecord& route, GuidanceOutputs& out) {
  return LateralStep(lnav, route, out).Run();
}
