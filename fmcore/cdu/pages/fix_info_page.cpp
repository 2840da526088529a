/*
 * Keeps one reference fix up to date against the aircraft and the route flown, then draws it with
 * its lines. The load step has to run before the build: it finds the crossings again when due and
 * writes the fix's bearing and distance, the radial lines' distances and the distances to go into
 * the shown record. The build takes the module as const and formats what that record holds, so
 * what it prints is as fresh as the last load. Line selects hand the scratchpad work to the entry
 * functions and apply their results to the module.
 */
#include "fmcore/cdu/pages/fix_info_page.h"

#include <cstdio>

#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/fix_info/fix_info_entries.h"
#include "fmcore/route/fix_info/fix_info_geometry.h"
#include "fmcore/route/leg_entries/model_variation.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/routes_of_state.h"

namespace {

// Builds between two recomputes of the crossings while nothing asks for one.
constexpr int32_t kBuildsPerRecompute = 151;

// A course as FIX INFO shows it: into [0, 360), 0 for no number, and the
// full turn a tiny negative angle rounds to shown as 0 as well.
double CourseBelow360(double degrees) {
  const double folded = geo::Wrap0To360OrZero(degrees);
  return folded >= 360.0 ? 0.0 : folded;
}

// A latitude that is not a number fails both comparisons, so it counts as no position. The
// longitude is not looked at.
bool HasPosition(double lat) { return lat >= -90.0 && lat <= 90.0; }

void PutLabels(const FmcModule& m, const PageWriter& w) {
  w.Put("FIX INFO", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  char text[16];
  // A number other than 2 reads as page 1, so the build does not depend on the load having set it.
  std::snprintf(text, sizeof text, "%d/2    ", m.fixInfoShown == 2 ? 2 : 1);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  FIX", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("BRG/DIS  FR", 2, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("BRG/DIST", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("ETA", 1, 3, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("DTG", 3, 3, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("ALT", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("PRED", 3, 11, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("ETA-ALT", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
}

// ETA, distance to go and altitude of a line with a crossing.
void PutPrediction(const FmcModule& m, const PageWriter& w, const FixInfoEntry& e, int row) {
  char text[24];
  // Distance to go comes before the test below, so a crossing shows it even when there is no
  // usable time or altitude.
  std::snprintf(text, sizeof text, "%d", RoundToNearest(e.dtg));
  w.Put(text, 3, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  // Written as a negated comparison so that an altitude that is not a number is turned away
  // together with zero and negative ones.
  if (m.fmcState.vnavPhase <= VNAV_PHASE_NONE || !(e.altitude > 0.0f) || e.eta == FIX_INFO_NO_ETA) return;
  std::snprintf(text, sizeof text, "%04d z", static_cast<int>(HoursToHhmm(e.eta)));
  w.Put(text, 1, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  const int altitude = RoundToNearest(e.altitude);
  // Integer division drops the odd feet: with a transition altitude of 18000, 35049 reads FL350,
  // while 900 takes the other branch and reads 0900 behind one blank.
  if (altitude >= m.perfAct.transitionAltitude) std::snprintf(text, sizeof text, "FL%03d  ", altitude / 100);
  else std::snprintf(text, sizeof text, "%5.4d  ", altitude);
  w.Put(text, 4, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
}

void PutLine(const FmcModule& m, const PageWriter& w, const FixInfoRecord& r, const FixInfoEntry& e, int row) {
  char text[32];
  int32_t font = CDU_FONT_LARGE;
  // Without a crossing only the half the crew entered can be shown, and the other half stays
  // dashes.
  const bool crossing = HasCrossing(e);
  switch (e.kind) {
    case FIX_ENTRY_RADIAL:
      if (crossing) {
        // The radial is the entry here. The distance beside it was measured from the fix to the
        // crossing by the load step.
        std::snprintf(text, sizeof text, " %3.3d / %d", e.radial, e.distance);
        font = CDU_FONT_LARGE_FIRST + 6;
      } else {
        std::snprintf(text, sizeof text, " %3.3d / - -", e.radial);
      }
      break;
    case FIX_ENTRY_DISTANCE:
      if (crossing) {
        // The distance is the entry here, so the bearing from the fix to the crossing is worked
        // out for display and the measured distance is thrown away.
        float unused = 0.0f, courseRad = 0.0f;
        DistanceAndCourse(r.fix.lat, r.fix.lon, e.lat, e.lon, unused, courseRad);
        const double bearing =
            CourseBelow360(geo::kRouteEditAngles.ToDegrees(courseRad) - ModelVariationDeg(r.fix.lat, r.fix.lon));
        std::snprintf(text, sizeof text, " %3.3d / %d", RoundToNearest(bearing), e.distance);
        font = CDU_FONT_SMALL_FIRST + 4;
      } else {
        std::snprintf(text, sizeof text, " - - - / %d", e.distance);
      }
      break;
    // Both halves are entered, so the text needs no crossing, and such a line gets no prediction
    // below.
    case FIX_ENTRY_RADIAL_DISTANCE: std::snprintf(text, sizeof text, " %3.3d / %d", e.radial, e.distance); break;
    default: std::snprintf(text, sizeof text, " - - - / - -"); break;
  }
  w.Put(text, 0, row, font, CDU_ALIGN_LEFT);
  if (crossing && (e.kind == FIX_ENTRY_RADIAL || e.kind == FIX_ENTRY_DISTANCE)) PutPrediction(m, w, e, row);
}

// The abeam line. A requested point that the last recompute no longer found
// reads as the prompt, with no prediction; the request stays for the next one.
void PutAbeam(const FmcModule& m, const PageWriter& w, const FixInfoRecord& r) {
  const FixInfoEntry& a = r.abeam;
  if (a.kind == 0 || !HasCrossing(a)) {
    w.Put(" < ABEAM", 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    return;
  }
  float distance = 0.0f, courseRad = 0.0f;
  DistanceAndCourse(r.fix.lat, r.fix.lon, a.lat, a.lon, distance, courseRad);
  const double bearing = CourseBelow360(geo::kRouteEditAngles.ToDegrees(courseRad) - m.fmcState.magneticVariation);
  char text[32];
  std::snprintf(text, sizeof text, " %3.3d / %d", RoundToNearest(bearing), RoundToNearest(distance));
  w.Put(text, 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  PutPrediction(m, w, a, 10);
}

// Distance from the aircraft to a crossing.
float DistanceToGo(const FmcStateRecord& s, const FixInfoEntry& e) {
  return static_cast<float>(GreatCircleDistance(s.fmcLat, s.fmcLon, e.lat, e.lon));
}

}  // namespace

void LoadFixInfoPage(FmcModule& m) {
  // Must come before the record is picked, since the shown number selects it.
  if (m.fixInfoShown < 1) m.fixInfoShown = 1;
  FixInfoRecord& r = ShownFixInfo(m);
  if (!r.fixEntered) {
    // With no fix there is nothing to recompute, and the count starts from zero once one is
    // entered.
    m.fixInfoBuildCount = 0;
    return;
  }
  // The count goes up before the test, so the 151st load after a recompute triggers the next one.
  // A request does so at once, and either way the count restarts.
  if (++m.fixInfoBuildCount >= kBuildsPerRecompute || r.recomputeFixInfo) {
    r.recomputeFixInfo = 0;
    ComputeFixInfo(m.fmcState, RouteFlown(m), r);
    m.fixInfoBuildCount = 0;
  }
  const FmcStateRecord& s = m.fmcState;
  // Without an aircraft position the record keeps its earlier bearing and distances instead of
  // taking meaningless ones.
  if (!HasPosition(s.fmcLat)) return;
  float distance = 0.0f, courseRad = 0.0f;
  DistanceAndCourse(s.fmcLat, s.fmcLon, r.fix.lat, r.fix.lon, distance, courseRad);
  // The course runs from the aircraft to the fix, and the half turn makes it the bearing from the
  // fix. A true course of 200 with variation 10 gives 190, then 370, which folds to 010.
  r.fix.course = static_cast<float>(CourseBelow360(
      geo::kFixCourseAngles.ToDegrees(courseRad - geo::kFixCourseAngles.ToRadians(s.magneticVariation)) + 180.0));
  r.fix.distance = distance;
  for (FixInfoEntry& e : r.entries) {
    // Radial/distance lines are skipped because they show no prediction, and lines without a
    // crossing have no point to measure to.
    if (!HasCrossing(e) || (e.kind != FIX_ENTRY_RADIAL && e.kind != FIX_ENTRY_DISTANCE)) continue;
    e.dtg = DistanceToGo(s, e);
    // Only a radial line has its distance rewritten. On a distance line that field is the crew's
    // entry and must stay as it is.
    if (e.kind == FIX_ENTRY_RADIAL)
      e.distance = RoundToNearest(GreatCircleDistance(r.fix.lat, r.fix.lon, e.lat, e.lon));
  }
  if (r.abeam.kind != 0 && HasCrossing(r.abeam)) r.abeam.dtg = DistanceToGo(s, r.abeam);
}

void BuildFixInfoPage(const FmcModule& m, const PageWriter& w) {
  PutLabels(m, w);
  const FixInfoRecord& r = ShownFixInfo(m);
  // Until a fix is entered the page offers just the entry boxes under the labels, without lines,
  // abeam or erase prompt.
  if (!r.fixEntered) {
    w.PutBoxes(CDU_BOXES, 5, 0, 2);
    return;
  }
  w.PutField(r.fix.name, 0, 2, CDU_ALIGN_LEFT);
  char text[24];
  std::snprintf(text, sizeof text, "%3.3d/%d", RoundToNearest(r.fix.course), RoundToNearest(r.fix.distance));
  w.Put(text, 2, 2, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // Entries 0, 1 and 2 land on screen rows 4, 6 and 8, which are line select rows 2 to 4.
  for (int k = 0; k < 3; ++k) PutLine(m, w, r, r.entries[k], 4 + 2 * k);
  PutAbeam(m, w, r);
  w.Put(" < ERASE FIX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void OnFixInfoLineSelect(FmcModule& m, int row, bool right) {
  if (right) return;
  switch (row) {
    case 1: return ApplyEntryResult(m, EnterFixInfoFix(m));
    case 2:
    case 3:
    case 4: return ApplyEntryResult(m, EnterFixInfoRadialDistance(m, row - 1));
    case 5: return ApplyEntryResult(m, EnterFixInfoAbeam(m));
    case 6: return EraseFixInfo(m);
    default: return;
  }
}
