/*
 * Lists the legs of one route, five to a page, with course, distance and speed/altitude, and
 * handles the keys beside them. The build reads the module and draws legs, prompts and title as
 * separate steps. The bottom right prompt and its key depend on the same state: a pending HOLD AT
 * comes first, then the intercept course, the PLAN map step, RTE DATA and last the activation. The
 * prompts and the key handler repeat that order separately, so a change to one must be made in the
 * other.
 */
#include "fmcore/cdu/pages/legs_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_keys.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/leg_speed_altitude.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/constraint_font.h"
#include "fmcore/route/leg_entries/legs_entries.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The value of efisModeCapt at which the page marks the map's centre leg and offers STEP.
constexpr int kPlanMode = 6;

// Drawing treats any value but 2 as RTE 1, while the key handler ignores keys unless the value is
// exactly 1 or 2.
int32_t Shown(const FmcStateRecord& s) { return s.legsRouteShown == 2 ? 2 : 1; }

const RouteRecord& ShownRoute(const FmcModule& m, int32_t n) { return m.Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1); }

bool ShownModified(const FmcStateRecord& s, int32_t n) { return s.activeRouteState == ModifiedStateOf(n); }
// The shown route is the active one and not modified.
bool ShownActive(const FmcStateRecord& s, int32_t n) { return s.activeRouteState == n; }

// Shared by the prompt and the key, so that 6R takes an intercept course exactly when the page
// offers one.
bool InterceptOffered(const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  return ShownModified(s, n) && route.legsChanged != 0;
}

std::string CourseText(double degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%03.0f\xB0", geo::FoldOnceBelow360(degrees));
  return text;
}

std::string DistanceText(double nm) {
  char text[24];
  // An infinite or undefined distance is printed as 0 instead of as text such as inf or nan.
  std::snprintf(text, sizeof text, "%6.0fNM", std::isfinite(nm) ? nm : 0.0);
  return text;
}

// Course and distance above leg L at position i.
void PutCourseAndDistance(const FmcModule& m, const PageWriter& w, const RouteRecord& route, const RouteLeg& leg,
                          int32_t i, int row, int32_t n) {
  const FmcStateRecord& s = m.fmcState;
  const bool first = i == 1;
  const RouteLeg* prev = leg.prev;
  std::string course;
  // A procedure leg flown on a heading shows that heading in place of a computed course. The
  // remainder keeps at most three digits in the text.
  if (leg.procLegType > 0 && leg.procHeading == 1) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d\xB0 HDG", leg.procCourse % 1000);
    course = text;
  } else if (first) {
    // The first leg has a course only on the active, unmodified route. It is the intercept course
    // if one is set, else the magnetic course from the route's from-position to the leg.
    if (ShownActive(s, n)) {
      float d = 0.0f, c = 0.0f;
      DistanceAndCourse(route.fromLat, route.fromLon, leg.lat, leg.lon, d, c);
      course =
          CourseText(route.interceptCourse != COURSE_NONE ? route.interceptCourse
                                                          : geo::kRouteEditAngles.ToDegrees(c) - s.magneticVariation);
    }
  } else if (prev != nullptr) {
    // A leg's inbound course is stored with the leg before it, so the variation is taken there as
    // well: 90 degrees true with variation 10 reads 080.
    course = CourseText(geo::kRouteEditAngles.ToDegrees(prev->course) - ModelVariationDeg(prev->lat, prev->lon));
  }
  if (!course.empty()) w.Put(course.c_str(), 1, row, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // A vectors leg, or the leg after one, has no fixed track length, so its distance is left out.
  const bool vectors = leg.procLegType == PROC_VECTORS || (!first && prev != nullptr && prev->procLegType == PROC_VECTORS);
  if (vectors) return;
  // The first leg uses the live distance to the active waypoint; later ones use the length stored
  // with the leg before.
  const double distance = first ? s.distanceToActive : prev != nullptr ? prev->distance : 0.0;
  w.Put(DistanceText(distance).c_str(), 2, row, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
}

// The PLAN map's centre leg as this page keeps it: within the route and off a
// discontinuity.
int32_t PlanCentre(const FmcStateRecord& s, const RouteRecord& route, int32_t n) {
  // The step is kept for each route, RTE 1 at index 0 and RTE 2 at index 1.
  int32_t step = s.legsStep[n - 1];
  if (step < 1 || step > route.legCount) step = 1;
  const RouteLeg* leg = FindLeg(route.legs, static_cast<int16_t>(step));
  // In PLAN mode a discontinuity cannot be the centre, so the mark moves to the entry after it:
  // step 3 on a discontinuity becomes 4.
  if (s.efisModeCapt == kPlanMode && leg != nullptr && leg->discontinuity != 0) ++step;
  return step;
}

void PutLegs(const FmcModule& m, const PageWriter& w, const RouteRecord& route, int32_t n) {
  const FmcStateRecord& s = m.fmcState;
  const int32_t page = s.legsPage < 1 ? 1 : s.legsPage;
  const int32_t centre = PlanCentre(s, route, n);
  bool discontinuityAbove = false;
  for (int k = 1; k <= 5; ++k) {
    // Leg positions count from 1 across pages: the third line of page 2 is leg 8.
    const int32_t i = 5 * (page - 1) + k;
    const RouteLeg* leg = i <= route.legCount ? FindLeg(route.legs, static_cast<int16_t>(i)) : nullptr;
    if (leg == nullptr) {
      // Dashes mark the place right after the last leg. The top line gets them as well, so a page
      // without legs still has an entry line.
      if (i == route.legCount + 1 || k == 1) w.Put(" - - - - - - -", 0, 2 * k, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
      return;
    }
    // A discontinuity takes a line of its own with boxes, and is remembered for the header of the
    // next line.
    if (leg->discontinuity != 0) {
      w.Put("     THEN", 0, 2 * k - 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
      w.PutBoxes(CDU_BOXES, 5, 0, 2 * k);
      discontinuityAbove = true;
      continue;
    }
    // The first line has no line above it on this page, so it looks at the previous leg itself,
    // which may stand at the end of the page before.
    const bool afterDiscontinuity = k == 1 ? leg->prev != nullptr && leg->prev->discontinuity != 0 : discontinuityAbove;
    discontinuityAbove = false;
    if (afterDiscontinuity) {
      w.Put(" - - ROUTE DISCONTINUITY - - ", 2, 2 * k - 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    } else if (leg->isHold != 0) {
      w.Put("HOLD AT", 1, 2 * k - 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      // Only a hold that is the first leg of the active route shows a distance, taken from the
      // hold path rather than from the leg.
      if (i == 1 && ShownActive(s, n))
        w.Put(DistanceText(m.holdPath.distanceToFix).c_str(), 2, 2 * k - 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    } else {
      PutCourseAndDistance(m, w, route, *leg, i, 2 * k - 1, n);
    }
    w.PutField(leg->name, 0, 2 * k, CDU_ALIGN_LEFT, " %s");
    char speedAltitude[40];
    FormatLegSpeedAltitude(*leg, speedAltitude, sizeof speedAltitude, m.perfAct);
    w.Put(speedAltitude, 4, 2 * k, ConstraintFontCode(*leg, speedAltitude), CDU_ALIGN_RIGHT);
    if (s.efisModeCapt == kPlanMode && centre == i) w.Put("<CTR>", 2, 2 * k, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  }
}

void PutIntercept(const PageWriter& w, const FmcStateRecord& s, const RouteRecord& route) {
  // Boxes show that the intercept course is still to be chosen.
  if (route.interceptCourse == COURSE_NONE) return w.PutBoxes(CDU_BOXES, 3, 4, 12);
  char text[16];
  const int course = route.interceptCourse % 1000;
  if (s.interceptEntered) std::snprintf(text, sizeof text, "%03d ", course);
  else std::snprintf(text, sizeof text, "%03d > ", course);
  // A course already entered is large and loses its arrow; one that is only proposed is small and
  // keeps it.
  w.Put(text, 4, 12, s.interceptEntered ? CDU_FONT_LARGE : CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

void PutPrompts(const FmcModule& m, const PageWriter& w, const RouteRecord& route, int32_t n) {
  const FmcStateRecord& s = m.fmcState;
  const bool intercept = InterceptOffered(s, route, n);
  if (s.holdAtPending) {
    w.Put("HOLD AT", 2, 11, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    w.PutBoxes(CDU_BOXES, 5, 0, 12);
    const RouteLeg* first = FindLeg(route.legs, 1);
    // PPOS is withheld when the first leg is already an active hold.
    const bool activeHold = first != nullptr && first->isHold && first->activeFlag && first->discontinuity == 0;
    if (ShownActive(s, n) && !activeHold) w.Put("PPOS > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  } else {
    const char* left = IsModifiedState(s.activeRouteState) ? " < ERASE" : n == 1 ? " < RTE 2 LEGS" : " < RTE 1 LEGS";
    w.Put(left, 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    if (intercept) PutIntercept(w, s, route);
    else if (s.efisModeCapt == kPlanMode) w.Put("STEP > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    else if (IsRouteActive(s, n)) w.Put("RTE DATA > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    else w.Put("ACTIVATE > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  if (intercept) w.Put("INTC CRS ", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  else if (s.efisModeCapt == kPlanMode) w.Put("MAP CTR ", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // These prompts take over 4R and 5R, and the key handler tests the same two conditions before it
  // diverts those keys.
  if (ShownModified(s, n) && s.directToPrompts) {
    w.Put(s.abeamPointsMade ? "ABEAM PTS " : "- - - - - - - - - -", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    w.Put(s.abeamPointsMade ? "SELECTED > " : "ABEAM PTS > ", 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    // After the copy the arrow is gone and the text reports completion.
    if (s.routeCopyDone) {
      w.Put("RTE COPY ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      w.Put("COMPLETE ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    } else {
      w.Put("RTE COPY > ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
  }
}

void PutTitle(const FmcModule& m, const PageWriter& w, const RouteRecord& route, int32_t n) {
  const FmcStateRecord& s = m.fmcState;
  char text[32];
  const char* prefix = ShownActive(s, n) ? "ACT " : ShownModified(s, n) ? "MOD " : "";
  std::snprintf(text, sizeof text, "%sRTE %d LEGS", prefix, n);
  w.Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // The page count comes from the leg count at five legs a page, and a page number below 1 reads
  // as 1.
  std::snprintf(text, sizeof text, "%d/%d    ", s.legsPage < 1 ? 1 : s.legsPage, SubPageCount(route.legCount, 5, true));
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

}  // namespace

void BuildLegsPage(const FmcModule& m, const PageWriter& w) {
  const int32_t n = Shown(m.fmcState);
  const RouteRecord& route = ShownRoute(m, n);
  PutLegs(m, w, route, n);
  PutPrompts(m, w, route, n);
  PutTitle(m, w, route, n);
}

void OnLegsLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  if (s.legsRouteShown != 1 && s.legsRouteShown != 2) return;
  const int32_t n = s.legsRouteShown;
  const EntryScratchpad sp = ModuleScratchpad(m);
  const bool offers = ShownModified(s, n) && s.directToPrompts != 0;
  // The order matters: left keys go first as waypoint entries, then 4R and 5R while their prompts
  // are offered. Only what is left over on rows 1 to 5 is a speed/altitude entry.
  if (row <= 5 && !right) return ApplyEntryResult(m, EnterLegsWaypoint(sp, m, row));
  if (row == 4 && offers) return ApplyEntryResult(m, CreateAbeamPoints(sp, m));
  if (row == 5 && offers) return ApplyEntryResult(m, CopyRouteToInactive(sp, m));
  if (row <= 5) return ApplyEntryResult(m, EnterLegsConstraint(sp, m, row));
  if (!right) {
    // While HOLD AT is pending, 6L takes the hold fix and neither erases nor switches route. A
    // showing message blocks it.
    if (s.holdAtPending) {
      if (!s.messageShown) ApplyEntryResult(m, EnterLegsHoldAt(m));
    } else if (ShownModified(s, n)) {
      EraseRouteModification(m, n);
    } else {
      // Without a modification of the shown route, 6L switches to the other route and starts at
      // its first page.
      s.legsRouteShown = n == 1 ? 2 : 1;
      s.legsPage = 1;
    }
    return;
  }
  if (s.holdAtPending) return ApplyEntryResult(m, HoldAtPresentPosition(m));
  // Tested before PLAN mode, as in the prompts, so an offered intercept course wins over STEP.
  if (InterceptOffered(s, NumberedRoute(m.routes, n), n)) {
    if (!s.messageShown) ApplyEntryResult(m, EnterLegsInterceptCourse(sp, m));
  } else if (s.efisModeCapt == kPlanMode) {
    StepLegsPlanCentre(m);
  } else if (IsRouteActive(s, n)) {
    m.PageId = PAGE_RTE_DATA;
  } else {
    // Reached when the shown route is not the active one, which is when the page offers ACTIVATE.
    RequestRouteActivation(m.fmcState, m.routes, n);
  }
}
