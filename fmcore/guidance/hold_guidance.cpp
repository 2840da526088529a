#include "fmcore/guidance/hold_guidance.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/hold_path_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/hold_pattern.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/lnav_parts.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/wind_components.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr float kEntryBankDeg = kHoldPatternBankDeg;  // entry paths and the pattern radius
constexpr double kTrackCapturedDeg = 13.5;   // a turn ends with the track this close to its course
constexpr double kLapStartNm = 0.25;         // a new lap starts this close to the fix
constexpr double kPointReachedNm = 0.4;      // entry points, and the fix when the hold is left
constexpr double kOutboundEndNm = 0.25;
constexpr int32_t kHoldWordMax = 32767;
// A heading command turns the shorter way: it is given only while the heading
// lies less than this far round the pattern's way, clear of the 180 degrees
// where the shorter way flips with a degree of heading.
constexpr double kMostPatternWayDeg = 150.0;
// A heading up to this far against the pattern is a correction onto a leg
// (an intercept of at most 45 degrees and the roll-out past it); beyond, it
// lies behind and is reached the pattern's way.
constexpr double kMostAgainstDeg = 90.0;
// A racetrack turn begins more than 90 degrees short of its course (the
// outbound turn after a direct entry only past that, the others 180), so a
// track this far beyond the course has passed it.
constexpr double kTurnedPastDeg = 60.0;

// The hold leg's guidance word (the low half of the word at +300): 1 after a
// direct entry, 2 after a teardrop or parallel one, counted up on the inbound leg.
int32_t HoldWord(const RouteLeg& hold) { return static_cast<int16_t>(hold.procTurn & 0xFFFFu); }
void SetHoldWord(RouteLeg& hold, int32_t value) {
  hold.procTurn = (hold.procTurn & 0xFFFF0000u) | (static_cast<uint32_t>(value) & 0xFFFFu);
}

double Outbound(const RouteLeg& hold) { return geo::Wrap0To360(hold.holdInboundCourse + 180.0); }

// |a - b| folded to 0..180.
double Apart(double a, double b) { return std::fabs(SignedCourseDifference(a, b, 0)); }

struct Point {
  double lat = 0.0, lon = 0.0;
};

Point At(const HoldPathRecord& p, int i) { return {p.pointLat[i], p.pointLon[i]}; }

class HoldStep {
 public:
  HoldStep(LnavParts& lnav, HoldPathRecord& path, RouteLeg& hold) : lnav_(lnav), g_(lnav.g), p_(path), hold_(hold) {}

  void SetUpEntry() {
    const double o = Outbound(hold_);
    const double t = g_.track;
    if (g_.lnavArmedOrEngaged == 0) {
      p_.state = HOLD_STATE_PATTERN;
      Racetrack();
      p_.phase = 1;
      g_.holdBank = kEntryBankDeg;
    } else {
      const HoldEntry entry = ChooseHoldEntry(o, t, HoldTurnsLeft(hold_));
      hold_.holdGuidanceState = entry;
      if (entry == HOLD_ENTRY_DIRECT) {
        p_.state = HOLD_STATE_PATTERN;
        Racetrack();
        SetHoldingSpeed();
        p_.phase = std::fabs(o - t) <= 90.0 ? 3 : 2;  // plain difference, as the entry sectors see it
        g_.holdBank = HoldTurnBank(g_, p_, hold_, 1);
        SetHoldWord(hold_, 1);
      } else {
        if (entry == HOLD_ENTRY_TEARDROP) LayOutTeardrop(o);
        else LayOutParallel(o, t);
        p_.state = HOLD_STATE_ENTRY;
        p_.phase = 2;
        g_.holdBank = kEntryBankDeg;
        SetHoldWord(hold_, 2);
      }
    }
    p_.turnDirection = TurnDirection();
    hold_.holdGroundSpeed = static_cast<int32_t>(g_.groundSpeed);
    g_.holdTurn.Reset();
    g_.holdEntryAltitude = g_.altitude;  // VNAV holds here without a constraint
  }

  HoldOutcome Fly(RouteRecord& route, GuidanceOutputs& out) {
    if (g_.holdBank == 0.0f) SetUpAtFix();
    DistanceToHoldFix(p_, g_.lat, g_.lon);
    // Without ground speed there is no time to the fix: the last one stands.
    if (g_.groundSpeed > 0.0)
      hold_.predictedTime = static_cast<float>(HoursToHoldFix(p_, g_.groundSpeed) + TimeOfDay());
    if (p_.state == HOLD_STATE_PATTERN && hold_.holdExitArmed != 0) ArmExit();
    const bool backAtTheFix = p_.state == HOLD_STATE_ENTRY ? FlyEntryPath() : FlyRacetrack();
    if (backAtTheFix) return Leave(route);
    Steer(out);
    return HoldOutcome::kFlying;
  }

 private:
  double TimeOfDay() const { return std::fmod(lnav_.fmcState.utcHours, 24.0); }
  bool Lnav() const { return g_.lnavArmedOrEngaged != 0; }
  Point Present() const { return {g_.lat, g_.lon}; }
  double DistanceTo(int i) const { return GreatCircleDistance(p_.pointLat[i], p_.pointLon[i], g_.lat, g_.lon); }
  int32_t TurnDirection() const { return HoldTurnsLeft(hold_) ? kHoldPathTurnLeft : kHoldPathTurnRight; }

  // v^2 / g in nm: the radius of a turn is this over the bank's tangent.
  static double RadiusPerTangent(double tas) { return TurnRadiusNm(tas, std::atan(1.0)); }

  // The turn radius at the pattern's 25 degrees of bank.
  double Radius25() const { return TurnRadiusNm(g_.trueAirspeed, geo::kNavDegreeAngles.ToRadians(kEntryBankDeg)); }

  void Racetrack() {
    BuildHoldPattern(hold_, p_, Radius25(), g_.groundSpeed, g_.windSpeed, g_.windDirection, g_.simVariation);
  }

  void SetHoldingSpeed() { hold_.holdBestSpeed = RoundToNearest(HoldingSpeed(g_.altitude, lnav_.perf.grossWeight)); }

  // A magnetic course of the entry made true for the projection.
  double TrueCourse(double magnetic) const { return geo::Wrap0To360(magnetic + g_.simVariation); }

  void LayOutTeardrop(double o) {
    const double r = Radius25();
    const bool left = HoldTurnsLeft(hold_);
    p_.pointLat[kHoldP0] = p_.pointLat[kHoldP3] = hold_.lat;
    p_.pointLon[kHoldP0] = p_.pointLon[kHoldP3] = hold_.lon;
    ProjectRhumbLine(hold_.lat, hold_.lon, 2.75 * r, TrueCourse(left ? o + 40.0 : o - 40.0), p_.pointLat[kHoldP1],
                     p_.pointLon[kHoldP1]);
    ProjectRhumbLine(p_.pointLat[kHoldP1], p_.pointLon[kHoldP1], 1.57 * r, TrueCourse(left ? o - 90.0 : o + 90.0),
                     p_.pointLat[kHoldP2], p_.pointLon[kHoldP2]);
  }

  void LayOutParallel(double o, double t) {
    const double r = Radius25();
    const bool left = HoldTurnsLeft(hold_);
    // The angle between outbound course and track, folded: past 180 degrees
    // the tangent would turn negative and put P0 on the holding side.
    double apart = std::fabs(o - t);
    if (apart > 180.0) apart = 360.0 - apart;
    const double x = r * std::tan(geo::kNavDegreeAngles.ToRadians(apart / 2.0));
    const auto whole = [&](double magnetic) { return std::trunc(TrueCourse(magnetic)); };
    ProjectRhumbLine(hold_.lat, hold_.lon, x, whole(left ? o - 90.0 : o + 90.0), p_.pointLat[kHoldP0],
                     p_.pointLon[kHoldP0]);
    ProjectRhumbLine(p_.pointLat[kHoldP0], p_.pointLon[kHoldP0], 2.41 * r, whole(o), p_.pointLat[kHoldP1],
                     p_.pointLon[kHoldP1]);
    ProjectRhumbLine(p_.pointLat[kHoldP1], p_.pointLon[kHoldP1], 2.1 * r, whole(left ? o + 90.0 : o - 90.0),
                     p_.pointLat[kHoldP2], p_.pointLon[kHoldP2]);
    p_.pointLat[kHoldP3] = hold_.lat;
    p_.pointLon[kHoldP3] = hold_.lon;
  }

  // A new lap at the fix: the racetrack drawn afresh for the present speed.
  void StartLap() {
    Racetrack();
    SetHoldingSpeed();
    p_.turnDirection = TurnDirection();
    p_.phase = 2;
    g_.holdBank = HoldTurnBank(g_, p_, hold_, 1);
    hold_.holdGroundSpeed = static_cast<int32_t>(g_.groundSpeed);
  }

  // The hold became leg 1 with no entry set up: flown as a direct entry from
  // the fix.
  void SetUpAtFix() {
    p_.state = HOLD_STATE_PATTERN;
    StartLap();
    SetHoldWord(hold_, 1);
    g_.holdTurn.Reset();
    g_.holdEntryAltitude = g_.altitude;
  }

  void ArmExit() {
    p_.state = HOLD_STATE_EXIT;
    g_.holdTurn.Reset();
    if (p_.phase == 2) {  // the pattern collapses onto the fix and its abeam point
      p_.pointLat[kHoldP2] = p_.pointLat[kHoldP1];
      p_.pointLon[kHoldP2] = p_.pointLon[kHoldP1];
      p_.pointLat[kHoldP3] = p_.pointLat[kHoldP0];
      p_.pointLon[kHoldP3] = p_.pointLon[kHoldP0];
      p_.legLength = 0.0f;
    } else if (p_.phase == 3 && Place().toAbeamNm >= 0.0) {
      // On the outbound leg with the fix not yet behind: the turn back
      // begins at once. Past it (a wide outbound turn), the leg runs on.
      LayOutHoldExit(p_, g_.lat, g_.lon);
      BeginTurnBack();
    }
  }

  double InboundTrue() const { return TrueCourse(hold_.holdInboundCourse); }
  // Where the aircraft is from the inbound line, abeam the fix.
  LinePlace Place() const {
    return PlaceFromLine(p_.pointLat[kHoldP0], p_.pointLon[kHoldP0], InboundTrue(), g_.lat, g_.lon);
  }
  // The wind along the inbound course (headwind positive) and across it (from
  // the right positive), kt.
  struct Components {
    int head = 0, cross = 0;
  };
  Components InboundWind() const {
    Components w;
    WindComponents(w.head, w.cross, static_cast<float>(hold_.holdInboundCourse), static_cast<float>(g_.windSpeed),
                   static_cast<float>(g_.windDirection));
    return w;
  }

  // The turn back from the outbound side onto the inbound course, at the bank
  // that carries the aircraft across the distance it lies beside the inbound
  // line in a half circle, the wind's drift over the turn included: the air
  // path of a half turn at radius r moves it 2r across, the wind blowing
  // toward the line another (crosswind x time) = crosswind x pi r / TAS. No
  // more than the pattern's bank; from the wrong side of the line the pattern's
  // bank, and the inbound leg brings it back.
  struct TurnBack {
    float bankDeg = kEntryBankDeg;
    double hours = 0.0;  // time the half turn takes
  };
  TurnBack PlanTurnBack() const {
    TurnBack turn;
    const double tas = g_.trueAirspeed;
    if (!(tas > 0.0)) return turn;
    const LinePlace place = Place();
    const bool holdingSide = HoldTurnsLeft(hold_) ? place.besideNm < 0.0 : place.besideNm > 0.0;
    // A wind from the right pushes left: toward the line from a right-hand hold's side.
    const int cross = InboundWind().cross;
    const double crossToward = HoldTurnsLeft(hold_) ? -cross : cross;
    const double radius25 = Radius25();
    double radius = std::fabs(place.besideNm) / (2.0 + geo::kPiTo11Places * crossToward / tas);
    if (!holdingSide || !(radius > radius25)) radius = radius25;
    else
      turn.bankDeg = static_cast<float>(geo::kNavDegreeAngles.ToDegrees(std::atan(RadiusPerTangent(tas) / radius)));
    turn.hours = geo::kPiTo11Places * radius / tas;
    return turn;
  }

  // Leaving from the outbound side, the turn back begins once it rolls out
  // with the fix still ahead on the inbound course: the tailwind along the
  // inbound course carries the aircraft toward the fix while it turns.
  bool RoomToTurnBack() const {
    const double tailwind = std::max(-InboundWind().head, 0);
    return Place().toAbeamNm >= tailwind * PlanTurnBack().hours;
  }

  void BeginTurnBack() {
    g_.holdBank = PlanTurnBack().bankDeg;
    p_.phase = 4;
  }

  // A straight leg of the racetrack ends at its end point, or abeam it when
  // the point lies outside the pattern from the aircraft: the racetrack drawn
  // again for a new ground speed or wind moves its points under the aircraft,
  // and turning back to a point passed on that side is a turn against the
  // pattern. (A point passed on the pattern's side is turned to the pattern's
  // way and reached.)
  bool PassedWithPointOutside(int point, double courseTrue) const {
    const LinePlace place = PlaceFromLine(p_.pointLat[point], p_.pointLon[point], courseTrue, g_.lat, g_.lon);
    if (place.toAbeamNm > 0.0) return false;
    return HoldTurnsLeft(hold_) ? place.besideNm < 0.0 : place.besideNm > 0.0;
  }

  // The entry path's last leg, P2 to the fix, ends at the fix or, passed wide,
  // abeam it: turning back to a fix left behind would circle it.
  bool EntryEndPassed() const {
    float length = 0.0f, courseRad = 0.0f;
    DistanceAndCourse(p_.pointLat[kHoldP2], p_.pointLon[kHoldP2], p_.pointLat[kHoldP3], p_.pointLon[kHoldP3], length,
                      courseRad);
    const double course = geo::kNavDegreeAngles.ToDegrees(courseRad);
    return PlaceFromLine(p_.pointLat[kHoldP3], p_.pointLon[kHoldP3], course, g_.lat, g_.lon).toAbeamNm <= 0.0;
  }

  // The entry path's phases; true when it ends at the fix with EXIT HOLD
  // armed: the aircraft is back at the fix on the inbound course and the hold
  // is left there.
  bool FlyEntryPath() {
    if (!Lnav()) {
      p_.state = HOLD_STATE_PATTERN;
      return false;
    }
    switch (p_.phase) {
      case 2:
        if (DistanceTo(kHoldP1) <= kPointReachedNm) p_.phase = 3;
        break;
      case 3:
        if (Apart(g_.track, hold_.holdInboundCourse) <= kTrackCapturedDeg) p_.phase = 4;
        break;
      case 4:
        if (DistanceTo(kHoldP3) <= kPointReachedNm || EntryEndPassed()) {
          if (hold_.holdExitArmed != 0) return true;
          p_.phase = 2;
          Racetrack();
          SetHoldingSpeed();
          p_.turnDirection = TurnDirection();
          p_.state = HOLD_STATE_PATTERN;
        }
        break;
      default: break;
    }
    return false;
  }

  // The point a quarter of the way down the outbound leg that the first turn
  // after a direct entry steers to.
  Point QuarterPoint() const {
    float d = 0.0f, c = 0.0f;
    DistanceAndCourse(p_.pointLat[kHoldP1], p_.pointLon[kHoldP1], p_.pointLat[kHoldP2], p_.pointLon[kHoldP2], d, c);
    Point q;
    ProjectGreatCircle(p_.pointLat[kHoldP1], p_.pointLon[kHoldP1], d / 4.0, geo::kNavDegreeAngles.ToDegrees(c), q.lat,
                       q.lon);
    return q;
  }
  bool FirstTurnAfterDirectEntry() const {
    return p_.phase == 2 && p_.state == HOLD_STATE_PATTERN && HoldWord(hold_) == 1;
  }
  // Whether a heading (magnetic) the pattern steers to is reached the
  // pattern's way by a heading command, which turns the shorter way: from
  // the fix, or with the wind's crab, that is often against the pattern. A
  // heading that is not is turned to by a bank the pattern's way.
  bool ReachedThePatternsWay(double headingMagnetic) const {
    const double present = geo::Wrap0To360(g_.trueHeading - g_.simVariation);
    const double change = HoldTurnsLeft(hold_) ? present - headingMagnetic : headingMagnetic - present;
    const double patternWay = geo::Wrap0To360(change);
    return patternWay <= kMostPatternWayDeg || patternWay >= 360.0 - kMostAgainstDeg;
  }

  // The racetrack's phases; true when the aircraft is back at the fix with
  // EXIT HOLD armed and the hold is to be left.
  bool FlyRacetrack() {
    // Leaving, the path back to the fix is laid out from where the aircraft
    // is and stays: redrawn, the racetrack would bring back the laps.
    if (p_.state == HOLD_STATE_PATTERN && std::fabs(g_.groundSpeed - hold_.holdGroundSpeed) > 10.0) {
      Racetrack();
      hold_.holdGroundSpeed = static_cast<int32_t>(g_.groundSpeed);
    }
    switch (p_.phase) {
      case 1: {
        // Counted up to its largest value and held there: wrapped round it
        // would come back to 1 and look like a fresh direct entry.
        if (HoldWord(hold_) < kHoldWordMax) SetHoldWord(hold_, HoldWord(hold_) + 1);
        const double toFix = DistanceTo(kHoldP0);
        // A lap starts at the fix, or abeam it when the aircraft passes it on
        // the pattern's side: turning back to it would fly the pattern the
        // wrong way.
        const bool lapDue = toFix <= kLapStartNm || PassedWithPointOutside(kHoldP0, InboundTrue());
        if (p_.state == HOLD_STATE_PATTERN && lapDue) StartLap();
        // Leaving, the fix is passed as a leg's is: at it, or abeam on the
        // inbound course however wide; a fix left behind is never turned
        // back to.
        else if (p_.state == HOLD_STATE_EXIT && (toFix <= kPointReachedNm || Place().toAbeamNm <= 0.0)) return true;
        break;
      }
      case 2:
        if (!Lnav()) {
          p_.phase = 3;
        } else if (FirstTurnAfterDirectEntry()) {
          const Point q = QuarterPoint();
          float d = 0.0f, c = 0.0f;
          DistanceAndCourse(g_.lat, g_.lon, q.lat, q.lon, d, c);
          const float change = static_cast<float>(std::fabs(g_.trueHeading - geo::kNavDegreeAngles.ToDegrees(c)));
          if (SequencingTest(g_.holdTurn, static_cast<float>(Radius25()), change, d,
                             static_cast<float>(g_.groundSpeed), g_.lnavArmedOrEngaged) != 0)
            p_.phase = 3;
        } else if (TurnedOnto(Outbound(hold_))) {
          p_.phase = 3;
        }
        break;
      case 3:
        if (p_.state == HOLD_STATE_EXIT) {
          // Leaving: outbound until the turn back rolls out short of the fix
          // (without LNAV the turn is the crew's).
          if (!Lnav() || RoomToTurnBack()) {
            LayOutHoldTurnBack(p_, InboundTrue(), g_.lat, g_.lon);
            BeginTurnBack();
          }
        } else if (DistanceTo(kHoldP2) <= kOutboundEndNm ||
                   PassedWithPointOutside(kHoldP2, TrueCourse(Outbound(hold_)))) {
          p_.phase = 4;
          g_.holdBank = HoldTurnBank(g_, p_, hold_, 2);
        }
        break;
      case 4:
        if (!Lnav() || TurnedOnto(hold_.holdInboundCourse)) p_.phase = 1;
        break;
      default: break;
    }
    return false;
  }

  // A turn of the racetrack the pattern's way onto `course` (magnetic) is
  // over once the track comes within kTrackCapturedDeg of it, or has gone
  // past it: a turn tightened by slowing or the wind, or the pattern drawn
  // again under the aircraft, carries the track beyond before it is read, and
  // turning on would fly a full circle.
  bool TurnedOnto(double course) const {
    const double ahead = HoldTurnsLeft(hold_) ? g_.track - course : course - g_.track;
    const double remaining = geo::Wrap0To360(ahead);
    return remaining <= kTrackCapturedDeg || remaining >= 360.0 - kTurnedPastDeg;
  }

  // Back at the fix with EXIT HOLD armed: the hold leg goes and its next leg
  // becomes active, or the route ends.
  HoldOutcome Leave(RouteRecord& route) {
    // FROM is the leg passed before the hold, or the hold's own fix when it
    // became leg 1 without one (a route change, a hold at present position).
    const RouteLeg& from = g_.passedLeg.legNumber != 0 ? g_.passedLeg : hold_;
    route.fromLat = from.lat;
    route.fromLon = from.lon;
    route.offsetStartLat = from.offsetLat;
    route.offsetStartLon = from.offsetLon;
    const double fixLat = hold_.lat, fixLon = hold_.lon;
    RemovePassedLeg(route);
    RouteLeg* next = FindLeg(route.legs, 1);
    if (next == nullptr) {
      lnav_.fmcState.activeRouteState = 0;
      ClearRoute(route);
      g_.passedLeg.legNumber = 0;
      PostScratchpadMessage(lnav_.messages, MSG_END_OF_ROUTE);
      lnav_.autoflight.lnavCommand = WindCorrectedHeading(g_, g_.track);
      return HoldOutcome::kRouteEnded;
    }
    next->activeFlag = 1;
    g_.leg1AfterHold = 1;
    g_.holdExitLat = fixLat;
    g_.holdExitLon = fixLon;
    g_.holdExitLeg1Lat = next->lat;
    g_.holdExitLeg1Lon = next->lon;
    g_.passedLeg.predictedFuel = static_cast<float>(lnav_.perf.fuel);
    g_.passedLeg.predictedTime = static_cast<float>(TimeOfDay());
    g_.passedLeg.altitude = static_cast<int32_t>(std::lround(g_.altitude));
    route.fromLeg = g_.passedLeg;
    route.fromLeg.next = route.fromLeg.prev = nullptr;
    return HoldOutcome::kLeft;
  }

  static void Command(GuidanceOutputs& out, double course, int32_t status) {
    out.lnavCourse = static_cast<float>(course);
    out.lnavStatus = status;
    out.lnavValid = 1;
  }

  // The magnetic course from the present position to pattern point `to`.
  double CourseTo(const Point& to) const {
    float d = 0.0f, c = 0.0f;
    DistanceAndCourse(g_.lat, g_.lon, to.lat, to.lon, d, c);
    return geo::Wrap0To360(geo::kNavDegreeAngles.ToDegrees(c) - lnav_.fmcState.magneticVariation);
  }

  // Cross-track distance (positive right) from the line `from` -> `to`; a line
  // that collapsed into a point keeps the course `fallbackTrue`.
  double CrossTrack(const Point& from, const Point& to, double fallbackTrue) const {
    float fromDistance = 0.0f, fromCourse = 0.0f, lineLength = 0.0f, lineCourse = 0.0f;
    DistanceAndCourse(from.lat, from.lon, g_.lat, g_.lon, fromDistance, fromCourse);
    DistanceAndCourse(from.lat, from.lon, to.lat, to.lon, lineLength, lineCourse);
    if (lineLength < 0.01f) lineCourse = static_cast<float>(geo::kNavDegreeAngles.ToRadians(fallbackTrue));
    return CrossTrackDistance(fromCourse, lineCourse, fromDistance);
  }

  void Steer(GuidanceOutputs& out) {
    if (lnav_.fmcState.activeRouteState == 0 || !Lnav()) return;
    const bool left = HoldTurnsLeft(hold_);
    if (p_.state == HOLD_STATE_ENTRY) {
      if (p_.phase == 3) {
        const int32_t entry = hold_.holdGuidanceState;
        int32_t status = LNAV_STATUS_STEER;
        if (entry == HOLD_ENTRY_PARALLEL) status = left ? LNAV_STATUS_BANK_RIGHT : LNAV_STATUS_BANK_LEFT;
        if (entry == HOLD_ENTRY_TEARDROP) status = left ? LNAV_STATUS_BANK_LEFT : LNAV_STATUS_BANK_RIGHT;
        Command(out, kEntryBankDeg, status);
        return;
      }
      const bool outbound = p_.phase == 2;
      const Point from = At(p_, outbound ? kHoldP0 : kHoldP2), to = At(p_, outbound ? kHoldP1 : kHoldP3);
      const double x = CrossTrack(from, to, TrueCourse(hold_.holdInboundCourse));
      Command(out,
              geo::Wrap0To360(
                  InterceptHeading(static_cast<float>(WindCorrectedHeading(g_, CourseTo(to))), static_cast<float>(x))),
              LNAV_STATUS_STEER);
      return;
    }
    if (p_.phase == 1 || p_.phase == 3) {
      const bool inbound = p_.phase == 1;
      const double legCourse = inbound ? hold_.holdInboundCourse : Outbound(hold_);
      const Point from = At(p_, inbound ? kHoldP3 : kHoldP1), to = At(p_, inbound ? kHoldP0 : kHoldP2);
      const double x = CrossTrack(from, to, TrueCourse(legCourse));
      // Leaving, the outbound leg runs on until the turn back has room: held
      // on its course, not steered to a P2 that may lie behind.
      const double course = inbound || p_.state != HOLD_STATE_EXIT ? CourseTo(to) : legCourse;
      const double heading = geo::Wrap0To360(HoldInterceptHeading(
          static_cast<float>(WindCorrectedHeading(g_, course)), static_cast<float>(x), static_cast<float>(legCourse)));
      if (ReachedThePatternsWay(heading)) Command(out, heading, LNAV_STATUS_STEER);
      else Command(out, kEntryBankDeg, left ? LNAV_STATUS_BANK_LEFT : LNAV_STATUS_BANK_RIGHT);
      return;
    }
    if (FirstTurnAfterDirectEntry()) {
      const double toQuarter = WindCorrectedHeading(g_, CourseTo(QuarterPoint()));
      if (ReachedThePatternsWay(toQuarter)) {
        Command(out, toQuarter, LNAV_STATUS_STEER);
        return;
      }
    }
    Command(out, g_.holdBank, left ? LNAV_STATUS_BANK_LEFT : LNAV_STATUS_BANK_RIGHT);
  }

  LnavParts& lnav_;
  GuidanceState& g_;
  HoldPathRecord& p_;
  RouteLeg& hold_;
};

}  // namespace

double HoursToHoldFix(const HoldPathRecord& pattern, double groundSpeed) {
  return pattern.distanceToFix / groundSpeed;
}

bool SetUpHoldEntry(LnavParts& lnav, RouteLeg& hold) {
  HoldPathRecord* path = lnav.fmcState.holdPath;
  if (path == nullptr) return false;
  HoldStep(lnav, *path, hold).SetUpEntry();
  return true;
}

HoldOutcome FlyHold(LnavParts& lnav, RouteRecord& route, RouteLeg& hold, GuidanceOutputs& out) {
  HoldPathRecord* path = lnav.fmcState.holdPath;
  if (path == nullptr) return HoldOutcome::kFlying;
  return HoldStep(lnav, *path, hold).Fly(route, out);
}
