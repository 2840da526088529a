/*
 * Gives the legs whose end depends on the flight a new position and then has the route's geometry
 * recomputed. One forward walk sends each such leg to the solver for its type, which starts from
 * the previous leg's end or, on the first leg, from the aircraft, the FROM point or the origin. A
 * leg's result is therefore input to the next one, and the walk must keep list order. Solvers turn
 * a magnetic course into a true one by adding the model variation, and leave the old position
 * standing when they find no solution.
 */
#include "fmcore/guidance/conditional_legs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/acsys/performance_model.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_entries/model_variation.h"

namespace {

// One nautical mile taken as one minute of arc, pi / 10800.
constexpr double kRadPerNm = 0.00029088820866574077;
// Lies outside the range of latitudes, so it can mark an unset position; the tests compare it for
// exact equality.
constexpr double kNoPosition = 200.0;

struct Point {
  double lat = 0.0, lon = 0.0;
};

bool IsConditionalKind(int32_t kind) {
  return kind == LEG_STAR || kind == LEG_SID || kind == LEG_APPROACH || kind == LEG_SID_RUNWAY;
}

// A fly-over leg's end point moved on by the lead of the turn after it.
Point MovedByTurnLead(const RouteLeg& passed, const RouteLeg& leg, float minimumSpeed) {
  const double delta = SignedCourseDifference(leg.procCourse, passed.procCourse, LegTurnDirection(leg));
  // The floor keeps the radius from shrinking to nothing when the passed leg has a low or zero
  // speed.
  const double v = std::max(static_cast<double>(passed.speed), static_cast<double>(minimumSpeed));
  // Turn radius in nm at a bank of 0.43625 rad, about 25 degrees: at 200 kt, 40000 / (0.466 x
  // 11.23) is about 7640 ft, or 1.26 nm. A 90-degree turn then has a lead of the same 1.26 nm,
  // since tan 45 is 1.
  const double radius = v * v / (std::tan(0.43625) * 11.23) / 6080.0;
  const double lead = std::fabs(std::tan(geo::kNavDegreeAngles.ToRadians(delta) / 2.0) * radius);
  // Beyond 180 degrees the tangent of the half angle turns negative and fabs drops that sign, so
  // the course is reversed here to put the point behind the leg's end.
  double course = passed.procCourse + (std::fabs(delta) > 180.0 ? 180.0 : 0.0);
  course = geo::Wrap0To360(course + ModelVariationDeg(passed.lat, passed.lon));
  Point out;
  ProjectGreatCircle(passed.lat, passed.lon, lead, course, out.lat, out.lon);
  return out;
}

// Holds references to the route and, through parts_, to the caller's records, so it must not
// outlive the call that made it.
class ConditionalLegs {
 public:
  ConditionalLegs(const ConditionalLegParts& parts, RouteRecord& route, float altitude, float heading)
      : parts_(parts), route_(route), altitude_(altitude), heading_(heading) {}

  void Run() {
    RouteLeg* leg = FindLeg(route_.legs, 1);
    if (leg == nullptr) return;
    for (; leg != nullptr; leg = leg->next) {
      if (!IsConditionalKind(leg->legKind)) continue;
      switch (leg->procLegType) {
        case PROC_FIX_DME: FixDme(*leg); break;
        // Both types share one solver; only the radial type is marked as flown over.
        case PROC_FIX_RADIAL: CourseToRadial(*leg, true); break;
        case PROC_INTERCEPT: CourseToRadial(*leg, false); break;
        case PROC_ALTITUDE: ClimbToAltitude(*leg); break;
        case PROC_VECTORS: Vectors(*leg); break;
        default: break;
      }
    }
    // Done once after the walk, when the new end points are in place.
    RecomputeLegGeometry(route_, parts_.offsetPathDirty);
  }

 private:
  bool Airborne() const { return parts_.fmcState.onGround == 0; }
  bool HasFmcPosition() const { return parts_.fmcState.fmcLat != kNoPosition; }
  Point Aircraft() const {
    return HasFmcPosition() ? Point{parts_.fmcState.fmcLat, parts_.fmcState.fmcLon}
                            : Point{route_.originLat, route_.originLon};
  }
  static bool IsLeg1(const RouteLeg& leg) { return leg.prev == nullptr; }
  // Reads prev unchecked, so call it only where IsLeg1 is false.
  static Point PreviousPosition(const RouteLeg& leg) { return {leg.prev->lat, leg.prev->lon}; }

  void FixDme(RouteLeg& leg) {
    // Marks the leg as flown over: a CourseToRadial leg after it sees a nonzero procTurn and
    // starts beyond this end by the turn lead. It is set before the early returns, so it holds
    // even when no position is found.
    leg.procTurn |= 1u;
    Point start = IsLeg1(leg) ? Point{route_.fromLat, route_.fromLon} : PreviousPosition(leg);
    if (start.lat == kNoPosition) return;  // no FROM point yet
    const double course = geo::Wrap0To360(ModelVariationDeg(leg.procLat, leg.procLon) + leg.procCourse);
    Point far;
    // The far point only gives the course a second point, as the intersection takes its great
    // circle through two.
    ProjectGreatCircle(start.lat, start.lon, 150.0, course, far.lat, far.lon);
    Point first, second;
    if (CourseCircleIntersection(start.lat, start.lon, far.lat, far.lon, leg.procLat, leg.procLon, leg.procValue,
                                 first.lat, first.lon, second.lat, second.lon) == 0)
      return;  // the course misses the circle: the position stays
    // The first crossing is the nearer one when both lie on the same bearing from the start.
    leg.lat = first.lat;
    leg.lon = first.lon;
  }

  void CourseToRadial(RouteLeg& leg, bool flyOver) {
    if (flyOver) leg.procTurn |= 1u;
    Point start;
    if (IsLeg1(leg)) {
      const Point aircraft = Aircraft();
      if (Airborne()) {
        // Procedure courses are magnetic, so the true heading loses the variation first: heading
        // 95 with variation 5 is 90, which is within 30 degrees of a course of 110.
        const double magnetic = heading_ - ModelVariationDeg(aircraft.lat, aircraft.lon);
        if (std::fabs(SignedCourseDifference(magnetic, leg.procCourse, 0)) < 30.0) {
          route_.fromLat = route_.fromMarkLat = aircraft.lat;
          route_.fromLon = route_.fromMarkLon = aircraft.lon;
          // A named FROM leg would otherwise still be picked as the start below, in place of the
          // aircraft's position just stored.
          if (route_.fromLeg.name[0] != 0) route_.fromLeg = RouteLeg{};
        }
      }
      const RouteLeg& from = route_.fromLeg;
      start = from.name[0] != 0 && from.procTurn != 0 ? MovedByTurnLead(from, leg, 200.0f) : aircraft;
    } else {
      const RouteLeg& previous = *leg.prev;
      start = previous.procTurn != 0 ? MovedByTurnLead(previous, leg, 170.0f) : PreviousPosition(leg);
    }
    const double course1 = geo::Wrap0To360(ModelVariationDeg(start.lat, start.lon) + leg.procCourse);
    // procValue is a radial here, but a distance in nm in FixDme and an altitude in feet in
    // ClimbToAltitude. Each course takes the variation at its own origin.
    const double course2 = geo::Wrap0To360(ModelVariationDeg(leg.procLat, leg.procLon) + leg.procValue);
    double lat = 0.0, lon = 0.0, distance = 0.0;
    // The second try runs the course backwards, for a start from which the radial is not met
    // ahead.
    if (IntersectCourses(start.lat, start.lon, leg.procLat, leg.procLon, course1, course2, lat, lon, distance) == 0 &&
        IntersectCourses(start.lat, start.lon, leg.procLat, leg.procLon, geo::Wrap0To360(course1 + 180.0), course2, lat,
                         lon, distance) == 0)
      return;
    leg.lat = lat;
    leg.lon = lon;
  }

  double ClimbWeight() const {
    const PerfRecord& perf = parts_.perf;
    // The result is in thousands of lb. An entered gross weight wins; otherwise the model's
    // weights in lb are scaled and the fuel, already in thousands, is added.
    if (perf.grossWeight != 0.0f) return perf.grossWeight;
    const PerformanceModel* model = parts_.systems != nullptr ? parts_.systems->performanceData : nullptr;
    if (model == nullptr || model->emptyWeight == 0.0) return perf.fuel + 244.5;
    return (model->payloadTotal + model->emptyWeight) / 1000.0 + perf.fuel;
  }

  void ClimbToAltitude(RouteLeg& leg) {
    leg.procTurn |= 1u;
    double startAltitude = altitude_;
    double d0 = 0.0;
    Point start;
    if (IsLeg1(leg)) {
      start = {route_.originLat, route_.originLon};
      const AirportRunwayRecord& runway = route_.originRunway;
      if (runway.runwayLength != 0) {
        const double course = geo::Wrap0To360(ModelVariationDeg(runway.lat, runway.lon) + leg.procCourse);
        // The climb starts a runway length along the leg's course from the runway's position: 9120
        // ft / 6080 is 1.5 nm.
        ProjectGreatCircle(runway.lat, runway.lon, runway.runwayLength / 6080.0, course, start.lat, start.lon);
      }
      if (Airborne() && HasFmcPosition())
        d0 = GreatCircleDistance(start.lat, start.lon, parts_.fmcState.fmcLat, parts_.fmcState.fmcLon);
    } else {
      start = PreviousPosition(leg);
      // Without an altitude on the previous leg the sampled altitude stands.
      if (leg.prev->altitude > 0) startAltitude = leg.prev->altitude;
    }
    const double target = leg.procValue;
    double climb = 0.2;  // already at or above the target
    if (startAltitude < target) {
      double time = 0.0, fuel = 0.0;
      IntegrateClimb(parts_.perf, ClimbWeight(), startAltitude, target, &climb, &time, &fuel, parts_.systems, &leg,
                     &route_);
    }
    const double course = geo::Wrap0To360(ModelVariationDeg(start.lat, start.lon) + leg.procCourse);
    ProjectGreatCircle(start.lat, start.lon, d0 + climb, course, leg.lat, leg.lon);
    NameAltitudeLeg(leg, static_cast<int32_t>(target));
  }

  // "(5000)" or "(FL350)", cut to the name's room whatever the target.
  void NameAltitudeLeg(RouteLeg& leg, int32_t target) const {
    char text[32];
    // With a transition altitude of 18000, a target of 18000 already reads as FL180.
    if (parts_.perf.transitionAltitude <= target)
      std::snprintf(text, sizeof text, "(FL%03d)", target / 100);
    else
      std::snprintf(text, sizeof text, "(%d)", target);
    std::memset(leg.name, 0, sizeof leg.name);
    // Copying at most one byte less than the field leaves a zero from the memset as terminator.
    std::memcpy(leg.name, text, std::min(std::strlen(text), sizeof leg.name - 1));
  }

  void Vectors(RouteLeg& leg) {
    leg.procTurn |= 1u;
    // The origin stands in only on the ground; in the air without an FMC position the unset marker
    // passes through and the next test leaves the leg alone.
    Point start = IsLeg1(leg)
                      ? (!Airborne() && !HasFmcPosition() ? Point{route_.originLat, route_.originLon}
                                                          : Point{parts_.fmcState.fmcLat, parts_.fmcState.fmcLon})
                      : PreviousPosition(leg);
    if (start.lat == kNoPosition) return;
    const double course = geo::Wrap0To360(ModelVariationDeg(leg.procLat, leg.procLon) + leg.procCourse);
    ProjectGreatCircle(start.lat, start.lon, 2.0, course, leg.lat, leg.lon);
    // Stored after the course has used the old reference point, so the next update takes its
    // variation at this start.
    leg.procLat = start.lat;
    leg.procLon = start.lon;
  }

  const ConditionalLegParts parts_;
  RouteRecord& route_;
  float altitude_;
  float heading_;
};

}  // namespace

int CourseCircleIntersection(double lat1, double lon1, double lat2, double lon2, double centreLat, double centreLon,
                             double radiusNm, double& outLat1, double& outLon1, double& outLat2, double& outLon2) {
  const double r = geo::kNavDegreeAngles.RadiansPerDegree();
  double aLat = 0.0, aLon = 0.0, bLat = 0.0, bLon = 0.0;
  // The spherical routine works in radians with longitude of the opposite sign; the results are
  // negated back below.
  const int n = IntersectGreatCircleAndCircle(lat1 * r, -lon1 * r, lat2 * r, -lon2 * r, centreLat * r, -centreLon * r,
                                              radiusNm * kRadPerNm, aLat, aLon, bLat, bLon);
  // The outputs are left untouched when there is no crossing.
  if (n == 0) return 0;
  const Point a{aLat / r, -aLon / r};
  const Point b{bLat / r, -bLon / r};
  if (n == 1) {
    outLat1 = outLat2 = a.lat;
    outLon1 = outLon2 = a.lon;
    return 1;
  }
  float dA = 0.0f, cA = 0.0f, dB = 0.0f, cB = 0.0f, dP = 0.0f, cP = 0.0f;
  DistanceAndCourse(lat1, lon1, a.lat, a.lon, dA, cA);
  DistanceAndCourse(lat1, lon1, b.lat, b.lon, dB, cB);
  DistanceAndCourse(lat1, lon1, lat2, lon2, dP, cP);
  const bool same = std::fabs(cA - cB) < 0.0001f;
  // With both crossings on one bearing the nearer goes first: 10 nm before 30 nm. With P1 between
  // them, say at bearings 90 and 270, the one on P2's bearing goes first.
  const bool bFirst = (same && dB < dA) || (!same && std::fabs(cB - cP) < 0.0001f);
  const Point& first = bFirst ? b : a;
  const Point& second = bFirst ? a : b;
  outLat1 = first.lat;
  outLon1 = first.lon;
  outLat2 = second.lat;
  outLon2 = second.lon;
  return 1;
}

void UpdateConditionalLegs(const ConditionalLegParts& parts, RouteRecord& route, float altitudeFt, float trueHeading) {
  ConditionalLegs(parts, route, altitudeFt, trueHeading).Run();
}
