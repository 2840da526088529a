/*
 * Applies scratchpad entries to the fix info record shown and returns what the CDU should do with
 * the text. A fix must be set first, from a copied leg or a database ident; until then the
 * radial/distance and abeam handlers do nothing. Setting a fix clears the lines and the abeam
 * point. Lines holding only a radial or a distance raise recomputeFixInfo and wait for a crossing
 * position, while the abeam point is computed at once. An empty scratchpad copies a known point
 * down.
 */
#include "fmcore/route/fix_info/fix_info_entries.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fmc/fixed_text.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/entry_text.h"
#include "fmcore/route/entry_parsing/radio_entry_checks.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/fix_info/fix_info_geometry.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/route/leg_entries/waypoint_placers.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

void ClearCrossing(FixInfoEntry& e) {
  e.lat = e.lon = FIX_INFO_NO_POSITION;
}

// "HQM106.8/057.3": the fix, the magnetic bearing (model variation at the fix)
// and the distance from the fix to a point.
EntryResult CopyDownPoint(const FixInfoRecord& r, double bearing, double distance) {
  // Eight name characters, a bearing and a distance below 1000 make 19 characters, within the 24 a
  // copy-down carries.
  char name[9] = {};
  fixedtext::Copy(name, fixedtext::View(r.fix.name));
  char text[64];
  std::snprintf(text, sizeof text, "%s%05.1f/%05.1f", name, bearing, distance);
  return EntryResult::CopiedDown(text, std::strlen(text));
}

EntryResult CopyDownCrossing(const FixInfoRecord& r, double lat, double lon) {
  float distance = 0.0f, courseRad = 0.0f;
  DistanceAndCourse(r.fix.lat, r.fix.lon, lat, lon, distance, courseRad);
  // Variation is subtracted from the true course and the result wrapped: course 5 with variation
  // 15 gives -10, shown as 350.
  const double bearing =
      geo::Wrap0To360OrZero(geo::kRouteEditAngles.ToDegrees(courseRad) - ModelVariationDeg(r.fix.lat, r.fix.lon));
  return CopyDownPoint(r, bearing, distance);
}

// A single match of the ident as a leg, built the way the route entries build it.
bool BuildMatchedLeg(const PlacerParts& parts, const char* ident, RouteLeg& leg) {
  RouteRecord scratch{};
  const bool built = AppendIdentWaypoint(parts, scratch, ident) == PLACE_DONE && scratch.legs != nullptr;
  // The leg is copied out before ClearRoute empties the temporary route, which runs whether or not
  // the placing worked.
  if (built) leg = *FirstLeg(scratch.legs);
  ClearRoute(scratch);
  return built;
}

}  // namespace

FixInfoRecord& ShownFixInfo(FmcModule& m) { return m.fixInfo[m.fixInfoShown == 2 ? 1 : 0]; }
const FixInfoRecord& ShownFixInfo(const FmcModule& m) { return m.fixInfo[m.fixInfoShown == 2 ? 1 : 0]; }

// The first nonzero count decides, with navaids ahead of airports and airports ahead of fixes;
// when none of these counts is set the answer is FIX_KIND_VOR.
int32_t FixKindOfMatches(const IdentMatchCounts& c) {
  if (c.navaidCounts[NAVAID_VOR] > 0) return FIX_KIND_VOR;
  if (c.navaidCounts[NAVAID_VORD] > 0) return FIX_KIND_VOR_DME;
  if (c.navaidCounts[NAVAID_DME] > 0) return FIX_KIND_DME;
  if (c.navaidCounts[NAVAID_VORT] > 0) return FIX_KIND_VORTAC;
  if (c.airportFound > 0) return FIX_KIND_AIRPORT;
  if (c.fixCount > 0) return FIX_KIND_FIX;
  return FIX_KIND_VOR;
}

EntryResult SetUpFixInfoFix(FixInfoRecord& r, const RouteLeg& fix) {
  r.fix = fix;
  // The copied leg may still hold links into the list it came from, so they are cut to leave a
  // standalone leg.
  r.fix.next = nullptr;
  r.fix.prev = nullptr;
  r.fixEntered = 1;
  r.word580 = -1.0f;
  r.word584 = -2;
  for (FixInfoEntry& e : r.entries) e.kind = FIX_ENTRY_NONE;
  r.abeam.kind = 0;
  r.recomputeFixInfo = 0;
  return EntryResult::Accepted();
}

bool ParseFixDistance(const char* text, int32_t* distance) {
  if (text == nullptr || text[0] != '/') return false;
  // Malformed text gives -1 and fails the lower bound together with zero; "/25" gives 25 and
  // "/512" is refused.
  const int32_t value = DigitsValue(EntryView(text + 1), 3);
  if (value < 1 || value > 511) return false;
  if (distance != nullptr) *distance = value;
  return true;
}

EntryResult EnterFixInfoFix(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  FixInfoRecord& r = ShownFixInfo(m);
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (sp.Empty()) return r.fixEntered ? EntryResult::CopiedDown(r.fix.name, sizeof r.fix.name) : EntryResult::Stay();
  if (s.copiedLegFromRte1 || s.copiedLegFromRte2) {
    RouteLeg fix = r.fix;  // the kind stays as it was
    std::memset(fix.name, 0, sizeof fix.name);
    fixedtext::Copy(fix.name, fixedtext::View(s.copiedLegName));
    fix.lat = s.copiedLegLat;
    fix.lon = s.copiedLegLon;
    // A copied leg is used once; were the flags left set, the next text entered would take this
    // leg again instead of being read.
    s.copiedLegFromRte1 = s.copiedLegFromRte2 = 0;
    return SetUpFixInfoFix(r, fix);
  }
  const std::string ident(sp.View());
  if (!IsIdentEntry(ident.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int total = CountIdentMatches(m.navDb, ident.c_str(), &m.identMatches[0]);
  if (total == 0) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  if (total > 1) {
    s.selectPurpose = m.fixInfoShown == 2 ? 10 : 9;
    return EntryResult::Accepted(PAGE_SELECT_WPT);
  }
  const IdentMatchCounts counts = m.identMatches[0];
  RouteLeg fix{};
  if (!BuildMatchedLeg(PlacerPartsOf(m), ident.c_str(), fix)) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  fix.legKind = FixKindOfMatches(counts);
  return SetUpFixInfoFix(r, fix);
}

EntryResult EnterFixInfoRadialDistance(FmcModule& m, int32_t line) {
  if (line < 1 || line > 3) return EntryResult::Stay();
  FixInfoRecord& r = ShownFixInfo(m);
  if (!r.fixEntered) return EntryResult::Stay();
  FixInfoEntry& e = r.entries[line - 1];
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (sp.IsDelete()) {
    ClearCrossing(e);
    e.kind = FIX_ENTRY_NONE;
    return EntryResult::Accepted();
  }
  if (sp.Empty()) {
    if ((e.kind == FIX_ENTRY_RADIAL || e.kind == FIX_ENTRY_DISTANCE) && HasCrossing(e))
      return CopyDownCrossing(r, e.lat, e.lon);
    if (e.kind == FIX_ENTRY_RADIAL_DISTANCE) return CopyDownPoint(r, e.radial, e.distance);
    return EntryResult::Stay();
  }
  const std::string text(sp.View());
  const size_t slash = text.find('/');
  const std::string radialText = text.substr(0, slash);
  // The slash stays on the distance because ParseFixDistance requires it: "250/25" splits into
  // "250" and "/25".
  const std::string distanceText = slash == std::string::npos ? std::string() : text.substr(slash);
  // Values go to locals first, so a refused text leaves the line as it was.
  int radial = 0;
  int32_t distance = 0;
  if (!radialText.empty() && ParseCourse(radialText.c_str(), &radial) &&
      (distanceText.empty() || ParseFixDistance(distanceText.c_str(), &distance))) {
    e.kind = distanceText.empty() ? FIX_ENTRY_RADIAL : FIX_ENTRY_RADIAL_DISTANCE;
    e.radial = radial;
    e.distance = distance;
    // A radial with a distance already fixes a point, so only single values ask for a recompute.
    if (e.kind == FIX_ENTRY_RADIAL) r.recomputeFixInfo = 1;
  } else if (radialText.empty() && ParseFixDistance(distanceText.c_str(), &distance)) {
    e.kind = FIX_ENTRY_DISTANCE;
    e.radial = 0;
    e.distance = distance;
    r.recomputeFixInfo = 1;
  } else {
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  }
  // The old crossing belongs to the previous entry and must not be copied down for the new one.
  ClearCrossing(e);
  return EntryResult::Accepted();
}

EntryResult EnterFixInfoAbeam(FmcModule& m) {
  FixInfoRecord& r = ShownFixInfo(m);
  if (!r.fixEntered) return EntryResult::Stay();
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (sp.IsDelete()) {
    ClearCrossing(r.abeam);
    r.abeam.kind = 0;
    return EntryResult::Accepted();
  }
  if (!sp.Empty()) return EntryResult::Stay();
  // A known abeam point is copied down; otherwise this press computes one, and the kind goes back
  // to 0 if no position results.
  if (r.abeam.kind == 1 && HasCrossing(r.abeam)) return CopyDownCrossing(r, r.abeam.lat, r.abeam.lon);
  r.abeam.kind = 1;
  ComputeFixInfo(m.fmcState, RouteFlown(m), r);
  if (HasCrossing(r.abeam)) return EntryResult::Stay();
  r.abeam.kind = 0;
  return EntryResult::Refused(MSG_INVALID_ENTRY);
}

void EraseFixInfo(FmcModule& m) {
  FixInfoRecord& r = ShownFixInfo(m);
  // The rest of the record is left in place; with the flag down the radial/distance and abeam
  // handlers return early.
  if (r.fixEntered == 1) r.fixEntered = 0;
}
