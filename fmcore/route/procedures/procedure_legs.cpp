/*
 * Fills a work route with legs queried from the procedures library, then rewrites the names of
 * special legs and, for one leg type, the position. The loaders share one path: query unless
 * skipped or unavailable, name the whole list, return the leg count. The remaining functions check
 * a SID against a runway, match a fix between two routes and reverse a leg list.
 */
#include "fmcore/route/procedures/procedure_legs.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/route_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/julian_day.h"
#include "common/geo/magnetic_variation.h"
#include "common/procedures/proclib_interface.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/nav/route_files/arrival_runway.h"
#include "fmcore/route/leg_editing/comma_list.h"
#include "fmcore/route/leg_editing/leg_queries.h"

namespace {

int32_t LoadUnlessSkipped(GetXmlFileInfoProc proclib, int32_t op, RouteRecord& work, const char* airport, const char* procedure,
                          const char* transition, int32_t skip) {
  // Skipping leaves out only the query: legs already in the work route are still named, and the
  // count returned is the route's total, not the number added.
  if (skip == 0 && ProclibAvailable(proclib)) QueryProcedureLegs(proclib, op, work, airport, procedure, transition);
  NameProcedureLegs(work.legs);
  return work.legCount;
}

// Formats into a scratch buffer and keeps the 7 characters a leg name holds.
void SetLegName(RouteLeg& leg, const char* format, const char* fix, double value) {
  char scratch[64];
  std::snprintf(scratch, sizeof scratch, format, fix, value);
  std::snprintf(leg.name, sizeof leg.name, "%.7s", scratch);
}

void MakeRadialDistanceFix(RouteLeg& leg) {
  // The date and the model are constants, so a fix lands on the same spot whatever the current
  // day.
  const double variation = RadToDeg(MagneticVariation(DegToRad(leg.lat), DegToRad(leg.lon), 0.0,
                                                      JulianDay(89, 1, 1), IGRF_1995, nullptr));
  double course = variation + leg.procCourse;
  // Brings the sum back into 0 to 360 with one turn: a variation of 10 and a course of 355 give
  // 365, which becomes 5.
  if (course >= 360.0) {
    course -= 360.0;
  } else if (course < 0.0) {
    course += 360.0;
  }
  double lat = 0.0, lon = 0.0;
  ProjectGreatCircle(leg.lat, leg.lon, leg.procValue, course, lat, lon);
  // The original name is kept because the leg's own name is rewritten below, while refPlace must
  // still name the fix the distance is measured from.
  char fix[8];
  std::snprintf(fix, sizeof fix, "%s", leg.name);
  leg.lat = lat;
  leg.lon = lon;
  std::snprintf(leg.refPlace, sizeof leg.refPlace, "%s", fix);
  // The reference bearing is the procedure's course as loaded, without the variation that was
  // added for the projection.
  leg.refBearing = static_cast<float>(leg.procCourse);
  leg.refDistance = leg.procValue;
  SetLegName(leg, "%-4s%02.0f", fix, leg.procValue);
  // Clearing the type makes the conversion happen once. Another naming pass over the same list
  // would otherwise project the moved position again and add the distance to the name twice.
  leg.procLegType = PROC_NONE;
}

}  // namespace

int32_t LoadSidLegs(GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure, int32_t skip) {
  return LoadUnlessSkipped(proclib, PROCLIB_SID_LEGS, work, airport, procedure, nullptr, skip);
}

int32_t LoadStarLegs(GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure, int32_t skip) {
  return LoadUnlessSkipped(proclib, PROCLIB_STAR_LEGS, work, airport, procedure, nullptr, skip);
}

int32_t LoadApproachLegs(const NavDatabase& db, GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure, int32_t skip) {
  LoadUnlessSkipped(proclib, PROCLIB_APPROACH_LEGS, work, airport, procedure, nullptr, skip);
  // Set even when the query was skipped; a null airport gives an empty destination.
  std::snprintf(work.destination, sizeof work.destination, "%.4s", airport != nullptr ? airport : "");
  AttachArrivalRunway(db, work);
  return work.legCount;
}

int32_t LoadTransitionLegs(GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure,
                           const char* transition, int32_t skip, int32_t kind) {
  int32_t op = 0;
  switch (kind) {
    case TRANSITION_STAR: op = PROCLIB_STAR_TRANSITION_LEGS; break;
    case TRANSITION_SID: op = PROCLIB_SID_TRANSITION_LEGS; break;
    case TRANSITION_APPROACH: op = PROCLIB_APPROACH_TRANSITION_LEGS; break;
    case TRANSITION_SID_RUNWAY: op = PROCLIB_SID_RUNWAY_LEGS; break;
    case TRANSITION_STAR_RUNWAY: op = PROCLIB_STAR_RUNWAY_LEGS; break;
    default: break;
  }
  // An unknown kind leaves op at 0, so nothing is queried, but the legs already there are still
  // named.
  if (op != 0 && skip == 0 && ProclibAvailable(proclib)) QueryProcedureLegs(proclib, op, work, airport, procedure, transition);
  NameProcedureLegs(work.legs);
  return work.legCount;
}

void NameProcedureLegs(RouteLeg* leg) {
  // Starts from the first leg whichever leg was passed in, so the whole list is named.
  for (leg = FirstLeg(leg); leg != nullptr; leg = leg->next) {
    char fix[8];
    std::snprintf(fix, sizeof fix, "%s", leg->name);
    switch (leg->procLegType) {
      case PROC_FIX_DME:
        // Fix ABC at 5 becomes "ABC /05". A five-letter fix loses the last digit to the
        // 7-character limit: ABCDE at 12 becomes "ABCDE/1".
        SetLegName(*leg, "%-4s/%02.0f", fix, leg->procValue);
        break;
      case PROC_FIX_RADIAL:
        // Padding the fix to four places lines up the three digits: ABC with 45 becomes "ABC 045".
        SetLegName(*leg, "%-4s%03.0f", fix, leg->procValue);
        break;
      case PROC_INTERCEPT:
        std::snprintf(leg->name, sizeof leg->name, "(INTC)");
        break;
      case PROC_ALTITUDE:
        leg->procValue = static_cast<float>(leg->altitude);
        break;
      case PROC_VECTORS:
        std::snprintf(leg->name, sizeof leg->name, "VECTORS");
        break;
      case PROC_RADIAL_DISTANCE_FIX:
        MakeRadialDistanceFix(*leg);
        break;
      default:
        break;
    }
  }
}

int32_t SidServesRunway(GetXmlFileInfoProc proclib, const RouteRecord& route, const char* runway) {
  if (route.sidName[0] == '\0') return 1;
  if (!ProclibAvailable(proclib)) return 0;
  // One byte longer than the field, so a name that fills sidName without a terminator still fits
  // whole.
  char sid[sizeof route.sidName + 1];
  std::snprintf(sid, sizeof sid, "%.*s", static_cast<int>(sizeof route.sidName), route.sidName);
  char origin[8];
  std::snprintf(origin, sizeof origin, "%.4s", route.origin);
  char served[PROCLIB_TEXT_BYTES];
  QueryRunwayText(proclib, PROCLIB_SID_RUNWAYS, origin, sid, served);
  // The library's answer is either the word "All" or a comma-separated list in which the runway is
  // looked up.
  if (std::strcmp(served, "All") == 0) return 1;
  return IsInCommaList(runway != nullptr ? runway : "", served);
}

int32_t FindMatchingLeg(const RouteRecord& route, const RouteRecord& other, int32_t n) {
  // FindLeg takes a 16-bit number; without the upper bound, 65537 would be narrowed to 1 and match
  // the wrong leg.
  if (route.legs == nullptr || other.legs == nullptr || n < 1 || n > INT16_MAX) return 0;
  const RouteLeg* leg = FindLeg(route.legs, static_cast<int16_t>(n));
  if (leg == nullptr) return 0;
  for (const RouteLeg* o = FirstLeg(other.legs); o != nullptr; o = o->next)
    if (SameFix(*leg, *o)) return o->legNumber;
  return 0;
}

void ReverseRouteLegs(RouteRecord& route) {
  RouteLeg* leg = FirstLeg(route.legs);
  if (leg == nullptr) return;
  RouteLeg* newFirst = nullptr;
  while (leg != nullptr) {
    // Both links of the leg are swapped, so its old successor has to be saved first. A, B, C
    // becomes C, B, A, and newFirst ends on C.
    RouteLeg* next = leg->next;
    leg->next = leg->prev;
    leg->prev = next;
    newFirst = leg;
    leg = next;
  }
  int16_t number = 1;
  for (leg = newFirst; leg != nullptr; leg = leg->next) leg->legNumber = number++;
  // The old head is now the last leg, so the route must be pointed at the new one; the leg count
  // does not change.
  route.legs = newFirst;
}
