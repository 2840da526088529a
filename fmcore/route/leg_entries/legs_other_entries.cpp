// The LEGS entries beside the waypoints: constraints, the intercept course, the
// direct-to offers and the PLAN map step.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/leg_entries/constraint_entries.h"
#include "fmcore/route/leg_entries/legs_entries.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Null for any other number, so NumberedRoute is asked for 1 or 2 alone and callers must test the
// result before use.
RouteRecord* ShownRoute(RouteSlots& routes, const FmcStateRecord& s) {
  const int32_t n = s.legsRouteShown;
  return n == 1 || n == 2 ? &NumberedRoute(routes, n) : nullptr;
}

// The intercept course is magnetic: the FROM point lies 300 nm back from leg 1
// on its true reciprocal.
void PlaceInterceptFromPoint(RouteRecord& route, int32_t& offsetPathDirty) {
  const RouteLeg* first = FindLeg(route.legs, 1);
  if (first == nullptr) return;
  // Course 350 with a variation of 15 gives a true course of 5, and the FROM point then lies on
  // 185 from leg 1.
  const double trueCourse = geo::Wrap0To360OrZero(route.interceptCourse + ModelVariationDeg(first->lat, first->lon));
  ProjectRhumbLine(first->lat, first->lon, 300.0, geo::Wrap0To360OrZero(trueCourse + 180.0), route.fromLat,
                   route.fromLon);
  offsetPathDirty = 1;
}

// The offers refuse any text; with a message shown they do nothing.
EntryResult TextRefused(const FmcStateRecord& s) {
  return s.messageShown ? EntryResult::Stay() : EntryResult::Refused(MSG_INVALID_ENTRY);
}

bool IsProcedureKind(int32_t kind) {
  return kind == LEG_STAR || kind == LEG_SID || kind == LEG_APPROACH || kind == LEG_RUNWAY || kind == LEG_SID_RUNWAY ||
         kind == LEG_STAR_RUNWAY;
}

// Positions must be equal to the last bit, so a waypoint of the same name at another place does
// not match. A discontinuity in a is never a match.
bool SameLegExactly(const RouteLeg& a, const RouteLeg& b) {
  return a.discontinuity == 0 && std::strncmp(a.name, b.name, sizeof a.name) == 0 && a.legKind == b.legKind &&
         a.lat == b.lat && a.lon == b.lon;
}

// passed points into the backup route, so that route must not change until the last point has been
// inserted.
struct AbeamPoint {
  const RouteLeg* passed;
  double lat, lon;
};

// Points abeam the legs of the flown route up to the direct-to waypoint, on the
// course from the FROM point to it.
std::vector<AbeamPoint> AbeamPointsOf(const RouteRecord& backup, const RouteRecord& route, const RouteLeg& target) {
  float distance = 0.0f, courseRad = 0.0f;
  DistanceAndCourse(route.fromLat, route.fromLon, target.lat, target.lon, distance, courseRad);
  const double c = courseRad * 57.29578;
  std::vector<AbeamPoint> points;
  for (const RouteLeg* w = FirstLeg(backup.legs); w != nullptr; w = w->next) {
    // The walk ends at the leg that is now flown to directly. If the backup does not hold it, the
    // walk runs through the whole route.
    if (SameLegExactly(*w, target)) break;
    if (w->discontinuity != 0 && !IsProcedureKind(w->legKind)) continue;
    float d = 0.0f, bearingRad = 0.0f;
    DistanceAndCourse(route.fromLat, route.fromLon, w->lat, w->lon, d, bearingRad);
    // h tells on which side of the course the leg lies. With course 90 and bearing 60 it is 30, so
    // the leg is to the left and 180 leads from it to the course; bearing 120 gives 330, and the
    // way back is 0.
    const double h = geo::Wrap0To360OrZero(c - bearingRad * 57.29578);
    const double perpendicular = geo::Wrap0To360OrZero(h < 180.0 ? c + 90.0 : c - 90.0);
    AbeamPoint p{w, 0.0, 0.0};
    double along = 0.0;
    // A leg whose perpendicular does not meet the course gets no point, so there can be fewer
    // points than legs passed.
    if (IntersectCourses(route.fromLat, route.fromLon, w->lat, w->lon, c, perpendicular, p.lat, p.lon, along))
      points.push_back(p);
  }
  return points;
}

void InsertAbeamPoint(RouteRecord& work, const AbeamPoint& p, int32_t k) {
  const RouteLeg& w = *p.passed;
  char place[8] = {};
  // Such a leg carries a made-up name, so the new point is named after the place the leg itself
  // refers to.
  if (w.legKind == LEG_PLACE_BEARING_DISTANCE || w.legKind == LEG_PLACE_BEARING_PLACE_BEARING)
    std::snprintf(place, sizeof place, "%.7s", std::string(w.refPlace, strnlen(w.refPlace, 8)).c_str());
  else
    std::snprintf(place, sizeof place, "%.7s", std::string(w.name, strnlen(w.name, sizeof w.name)).c_str());
  char name[8] = {};
  // The number is asked of the work route, which already holds the points inserted before this
  // one.
  FormatGeneratedName(name, place, NextGeneratedNameNumber(place, work));
  RouteLeg* leg = InsertLegBefore(work, p.lat, p.lon, w.navFrequency, name, static_cast<int16_t>(k));
  if (leg == nullptr) return;
  leg->legKind = LEG_PLACE_BEARING_DISTANCE;
  if (w.legKind == LEG_AIRWAY) std::memcpy(leg->via, w.via, sizeof leg->via);
  std::memcpy(leg->refPlace, place, sizeof place);
  float distance = 0.0f, courseRad = 0.0f;
  DistanceAndCourse(w.lat, w.lon, p.lat, p.lon, distance, courseRad);
  // The bearing from the passed leg to the new point is true, and taking off the variation at that
  // leg makes it magnetic, the reverse of the sum in PlaceInterceptFromPoint.
  leg->refBearing = static_cast<float>(
      geo::Wrap0To360OrZero(geo::kRouteEditAngles.ToDegrees(courseRad) - ModelVariationDeg(w.lat, w.lon)));
  leg->refDistance = distance;
}

}  // namespace

EntryResult EnterLegsConstraint(const EntryScratchpad& sp, FmcModule& m, int32_t line) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord* route = ShownRoute(m.routes, m.fmcState);
  if (s.messageShown || route == nullptr || line < 1 || line > 5) return EntryResult::Stay();
  const int32_t p = line + (s.legsPage - 1) * 5;
  RouteLeg* leg = p >= 1 && p <= route->legCount ? FindLeg(route->legs, static_cast<int16_t>(p)) : nullptr;
  if (leg == nullptr) return EntryResult::Stay();
  if (sp.IsDelete()) {
    // A delete on a leg without constraints is accepted but starts no modification.
    if (leg->constraintFlags != NO_CONSTRAINT) {
      StartModificationIfActive(m.fmcState, m.routes, s.legsRouteShown);
      leg->constraintFlags = NO_CONSTRAINT;
      leg->speed = 0.0f;
      leg->altitude = 0;
      leg->altitudeKind = ALT_AT;
    }
    return EntryResult::Accepted();
  }
  if (sp.Empty()) {
    char text[32];
    FormatConstraintCopyDown(*leg, m.perfAct.transitionAltitude, text, sizeof text);
    return text[0] != '\0' ? EntryResult::CopiedDown(text, sizeof text) : EntryResult::Stay();
  }
  const std::string entry(sp.View());
  if (!IsConstraintEntry(entry.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // This comes after the form check, so a refused text leaves the route unmodified, and before the
  // leg is written, so the call still sees the route without the new constraint. The leg pointer
  // is used again afterwards, so the call must not move the shown route's legs.
  StartModificationIfActive(m.fmcState, m.routes, s.legsRouteShown);
  ApplyConstraintEntry(*leg, entry.c_str());
  return EntryResult::Accepted();
}

EntryResult EnterLegsInterceptCourse(const EntryScratchpad& sp, FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord* route = ShownRoute(m.routes, m.fmcState);
  if (s.messageShown || route == nullptr) return EntryResult::Stay();
  if (sp.Empty()) {
    if (route->interceptCourse == COURSE_NONE) return EntryResult::Refused(MSG_INVALID_ENTRY);
    // The first press with an empty scratchpad confirms the course already there; once it counts
    // as entered, a further press copies it down.
    if (s.interceptEntered == 0) {
      s.interceptEntered = 1;
      PlaceInterceptFromPoint(*route, m.offsetPathDirty);
      return EntryResult::Stay();
    }
    char text[8];
    std::snprintf(text, sizeof text, "%03d", route->interceptCourse % 1000);
    return EntryResult::CopiedDown(text, sizeof text);
  }
  // A delete is accepted without touching the course or the FROM point.
  if (sp.IsDelete()) return EntryResult::Accepted();
  const std::string_view entry = sp.View();
  // All three digits are required: 090 is taken, while 90 and 360 are refused.
  const int32_t course = entry.size() == 3 ? DigitsValue(entry, 3) : -1;
  if (course < 0 || course > 359) return EntryResult::Refused(MSG_INVALID_ENTRY);
  route->interceptCourse = course;
  s.interceptEntered = 1;
  PlaceInterceptFromPoint(*route, m.offsetPathDirty);
  return EntryResult::Accepted();
}

EntryResult CreateAbeamPoints(const EntryScratchpad& sp, FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord* route = ShownRoute(m.routes, m.fmcState);
  if (route == nullptr) return EntryResult::Stay();
  if (!sp.Empty()) return TextRefused(s);
  // The offer works once: a second press would otherwise build the work route again.
  if (s.abeamPointsMade) return EntryResult::Stay();
  const RouteLeg* target = FindLeg(route->legs, 1);
  if (target == nullptr) return EntryResult::Stay();
  // Leg 1 of the shown route is the direct-to target, while the legs it leaves out are still in
  // the backup.
  const std::vector<AbeamPoint> points = AbeamPointsOf(m.Route(ROUTE_MOD_BACKUP), *route, *target);
  // All points or none: a route that cannot take them all stays as it is.
  if (!RouteHasRoomFor(*route, static_cast<int32_t>(points.size()))) return EntryResult::Refused(MSG_ROUTE_FULL);
  // Set after the room check, so a refusal for a full route leaves the offer open.
  s.abeamPointsMade = 1;
  route->legsChanged = 0;
  RouteRecord& work = m.Route(ROUTE_DIRECT_TO_WORK);
  ClearRoute(work);
  CopyRoute(*route, work);
  int32_t k = 1;
  // The points go in from the front in the order their legs were flown: with three points they
  // become legs 1 to 3 and the target moves to leg 4.
  for (const AbeamPoint& p : points) InsertAbeamPoint(work, p, k++);
  if (RouteHasLegs(work)) {
    // One pass after the last insertion is enough, as each insertion changes the legs around it.
    // The leg made active is then the first abeam point, or the target itself if there are no
    // points.
    RecomputeLegGeometry(work, m.offsetPathDirty);
    FindLeg(work.legs, 1)->activeFlag = 1;
  }
  return EntryResult::Stay();
}

EntryResult CopyRouteToInactive(const EntryScratchpad& sp, FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  const int32_t n = s.legsRouteShown;
  if (n != 1 && n != 2) return EntryResult::Stay();
  if (!sp.Empty()) return TextRefused(s);
  if (s.routeCopyDone) return EntryResult::Stay();
  // The copy goes to the route that is not shown, whose old contents are cleared first. Its source
  // is the backup and not the shown route, which already carries the modification.
  RouteRecord& other = NumberedRoute(m.routes, n == 1 ? 2 : 1);
  ClearRoute(other);
  CopyRoute(m.Route(ROUTE_MOD_BACKUP), other);
  ClearPredictedSpeedAltitudes(other);
  s.routeCopyDone = 1;
  return EntryResult::Stay();
}

void StepLegsPlanCentre(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  RouteRecord* route = ShownRoute(m.routes, m.fmcState);
  if (route == nullptr) return;
  int32_t& step = s.legsStep[s.legsRouteShown - 1];
  // From leg 3 with a discontinuity at 4 the step goes to 5. Past the last leg no next leg is
  // found, one is added, and the range check brings the step back to 1.
  const RouteLeg* next = FindLeg(route->legs, static_cast<int16_t>(step + 1));
  step += next != nullptr && next->discontinuity != 0 ? 2 : 1;
  if (step > route->legCount || step < 1) step = 1;
  // Five legs share a sub-page, so step 5 is on page 1 and step 6 on page 2.
  s.legsPage = (step + 4) / 5;
}
