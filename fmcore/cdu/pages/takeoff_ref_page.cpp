/*
 * Draws the two takeoff sub-pages from the active performance record and routes line keys to the
 * entry functions that change it. Both halves treat a takeoffRefPage other than 2 as sub-page 1,
 * so a key acts on what is shown. Values not yet entered are drawn as dashes or boxes, and the
 * units of weight and shift follow one weightInKg flag. The performance init state picks both the
 * prompt at 6R and the page it opens.
 */
#include "fmcore/cdu/pages/takeoff_ref_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/takeoff_ref_entries.h"
#include "fmcore/route/flight_queries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr int32_t kAccelHeightDefault = 1000;
constexpr double kStandardLimitTogw = 408.0;

double Shown(const FmcModule& m, double thousandLb) {
  return m.fuelInputs.weightInKg ? thousandLb * KG_PER_LB : thousandLb;
}

// The active route the runway belongs to: RTE 1 for states 1 and 3, RTE 2 for 2 and 4.
const RouteRecord* TakeoffRoute(const FmcModule& m) {
  // A route number of 0 yields null, which RunwayPositionText draws as dashes.
  const int32_t route = RouteOfState(m.fmcState.activeRouteState);
  if (route == 0) return nullptr;
  return &m.Route(route == 1 ? ROUTE_RTE1 : ROUTE_RTE2);
}

// An entered speed hides the computed one; a computed one is marked with >. Zero means no value in
// both.
void PutSpeed(const PageWriter& w, int32_t speed, int32_t ref, int row) {
  char text[16];
  if (speed != 0) std::snprintf(text, sizeof text, "%d ", speed);
  else if (ref != 0) std::snprintf(text, sizeof text, "%d > ", ref);
  else std::snprintf(text, sizeof text, "- - - ");
  w.Put(text, 4, row, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

std::string RunwayPositionText(const FmcModule& m, const PerfRecord& p) {
  const RouteRecord* route = TakeoffRoute(m);
  const std::string runway(p.takeoffRunway, strnlen(p.takeoffRunway, sizeof p.takeoffRunway));
  char text[40];
  if (route == nullptr || runway.empty()) {
    std::snprintf(text, sizeof text, " - - - / - - - -");
  } else if (p.positionShift == POSITION_SHIFT_NONE) {
    // One dash fewer tells that the runway is not the departure runway of the route.
    std::snprintf(text, sizeof text, IsRouteDepartureRunway(*route, p.takeoffRunway) ? "%s / - - - -" : "%s / - - -",
                  runway.c_str());
  } else {
    // The shift is kept in feet and cut to whole metres for show: 1000 ft gives 304.8, drawn as
    // +0304. The format asks for a sign and at least four digits.
    const int32_t shift = m.fuelInputs.weightInKg ? static_cast<int32_t>(p.positionShift * 0.3048) : p.positionShift;
    std::snprintf(text, sizeof text, "%s / %+5.4d", runway.c_str(), shift);
  }
  return std::string(text) + (m.fuelInputs.weightInKg ? " M" : " FT");
}

void BuildSubPage1(const FmcModule& m, const PageWriter& w) {
  const PerfRecord& p = m.perfAct;
  char text[40];
  const bool refsShown = p.refV1 != 0 && p.refVr != 0 && p.refV2 != 0;
  // Writes into the shared text buffer, so it must run before a line's own text is prepared there.
  // REF appears in the label just when PutSpeed falls back to the computed speed.
  auto label = [&](const char* name, int32_t speed, int32_t ref, int row) {
    std::snprintf(text, sizeof text, speed != 0 || ref == 0 ? "%s " : "REF %s ", name);
    w.Put(text, 4, row, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  };
  w.Put(" FLAPS", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  label("V1", p.v1, p.refV1, 1);
  if (p.takeoffFlaps == 0) {
    w.PutBoxes(CDU_BOXES, 2, 0, 2);
  } else {
    std::snprintf(text, sizeof text, " %d\xB0", p.takeoffFlaps);
    w.Put(text, 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  PutSpeed(w, p.v1, p.refV1, 2);
  w.Put(" THRUST", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  label("VR", p.vr, p.refVr, 3);
  if (p.assumedTemp == SELECTED_TEMP_NONE) {
    // The literal is split because c is a hex digit: written in one piece, it would become part of
    // the \xB0 escape.
    std::snprintf(text, sizeof text, " - -\xB0" "c TO");
  } else {
    std::snprintf(text, sizeof text, p.assumedTempFahrenheit ? " %d\xB0 D-TO" : " %d\xB0" "c D-TO", p.assumedTemp);
  }
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  PutSpeed(w, p.vr, p.refVr, 4);
  w.Put("CG TRIM", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  label("V2", p.v2, p.refV2, 5);
  if (p.cg == 0.0f) {
    w.Put(" - -%", 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  } else if (p.zfw == m.referencePages.cgEntryZfw) {
    std::snprintf(text, sizeof text, " %2.0f%% %3.1f", static_cast<double>(p.cg), static_cast<double>(p.stabTrim));
    w.Put(text, 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  } else {
    // Reached when zfw differs from its value at the last CG key press: the trim shown then no
    // longer belongs to this weight, so the CG stands alone, in small type and with a < mark.
    std::snprintf(text, sizeof text, " < %2.0f%%", static_cast<double>(p.cg));
    w.Put(text, 0, 6, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  }
  PutSpeed(w, p.v2, p.refV2, 6);
  w.Put(" RWY/POS", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("TOGW ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  if (p.grossWeight != 0.0f) {
    w.Put("GR WT", 2, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    std::snprintf(text, sizeof text, "%-5.1f", Shown(m, p.grossWeight));
    w.Put(text, 2, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  w.Put(RunwayPositionText(m, p).c_str(), 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (p.takeoffGrossWeight == 0.0f) std::snprintf(text, sizeof text, "- - - . - ");
  else std::snprintf(text, sizeof text, "%-5.1f ", Shown(m, p.takeoffGrossWeight));
  w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("PRE - FLT", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  // The init state indexes this array, so it must stay within 0-2; the 6R key reads the same
  // state.
  static constexpr const char* kPrompts[] = {"ROUTE>", "PERF INIT>", "COMPLETE"};
  w.Put(kPrompts[GetPerfInitState(m.fmcState, m.perfAct)], 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (refsShown && (p.v1 == 0 || p.vr == 0 || p.v2 == 0)) {
    w.Put("    REF", 2, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    const int32_t refs[3] = {p.refV1, p.refVr, p.refV2};
    for (int i = 0; i < 3; ++i) {
      std::snprintf(text, sizeof text, "    %03d", refs[i]);
      w.Put(text, 2, 2 + 2 * i, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    }
  }
}

void BuildSubPage2(const FmcModule& m, const PageWriter& w) {
  const PerfRecord& p = m.perfAct;
  char text[48];
  w.Put("ACCEL HT ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  std::snprintf(text, sizeof text, "%d FT ", p.accelHeight);
  // Small type marks the default; a height of 1000 ft typed in looks the same.
  w.Put(text, 4, 4, p.accelHeight == kAccelHeightDefault ? CDU_FONT_SMALL : CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put(" WIND", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  // COURSE_NONE also serves as the empty mark for wind speeds.
  if (p.windDirection == COURSE_NONE || p.windSpeed == COURSE_NONE)
    std::snprintf(text, sizeof text, " - - - / - - KT");
  else
    std::snprintf(text, sizeof text, " %03d\xB0 /%02d KT", p.windDirection, p.windSpeed);
  w.Put(text, 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" RWY WIND", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("STD LIM TOGW ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (p.headwind != COURSE_NONE && p.crosswind != COURSE_NONE) {
    // The sign carries the side and abs drops it: headwind -5 and crosswind 8 read as 5KT T and
    // 8KT R.
    std::snprintf(text, sizeof text, " %dKT %s %dKT %s", std::abs(p.headwind), p.headwind < 0 ? "T " : "H ",
                  std::abs(p.crosswind), p.crosswind < 0 ? "L" : "R");
    w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  std::snprintf(text, sizeof text, "%-5.1f", Shown(m, kStandardLimitTogw));
  w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put(" SLOPE/COND", 0, 9, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("REF OAT ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // A level runway counts as uphill, and a slope of -0.5 on a wet runway reads D0.5 / WET.
  std::snprintf(text, sizeof text, p.runwaySlope >= 0 ? " U%03.1f%s" : " D%03.1f%s",
                std::fabs(static_cast<double>(p.runwaySlope)), p.runwayWet ? " / WET" : " / DRY");
  w.Put(text, 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (p.oat == REF_OAT_NONE) std::snprintf(text, sizeof text, "- -\xB0" "c ");
  else std::snprintf(text, sizeof text, p.oatFahrenheit ? "%3.2d\xB0 " : "%3.2d\xB0" "c ", p.oat);
  w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

SelectedTempInputs SelectedTempInputsOf(const FmcModule& m) {
  // Filled by position, so the order must follow the struct. The zeros and the null model are what
  // remains when a systems record is absent.
  SelectedTempInputs in{static_cast<double>(m.fmcState.altitudeRounded), m.referencePages.tokens.outsideAirTempC,
                        0, 0, 0, 0, nullptr};
  if (m.antiIce != nullptr) {
    in.wingAntiIce = m.antiIce->wingAntiIce != 0;
    in.engineAntiIce = m.antiIce->engineAntiIceLeft != 0 || m.antiIce->engineAntiIceRight != 0;
  }
  if (m.bleedAir != nullptr) {
    in.secondBleed = m.bleedAir->bleedState2 > 0;
    in.firstBleed = m.bleedAir->bleedState1 > 0;
  }
  if (m.systems != nullptr) in.model = m.systems->performanceData;
  return in;
}

}  // namespace

void BuildTakeoffRefPage(const FmcModule& m, const PageWriter& w) {
  const int32_t page = m.fmcState.takeoffRefPage == 2 ? 2 : 1;
  char text[16];
  std::snprintf(text, sizeof text, "%d/2    ", page);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("TAKEOFF REF", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put(" < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (page == 1) BuildSubPage1(m, w);
  else BuildSubPage2(m, w);
}

void OnTakeoffRefLineSelect(FmcModule& m, int row, bool right) {
  const EntryScratchpad sp = ModuleScratchpad(m);
  PerfRecord& p = m.perfAct;
  const int32_t kg = m.fuelInputs.weightInKg;
  // Left keys are even and right keys odd: 1L is 2, 4R is 9, 6R is 13.
  const int key = row * 2 + (right ? 1 : 0);
  // The bottom keys are handled before the sub-page is looked at, so they work alike on both.
  if (key == 12) {
    m.PageId = PAGE_INIT_REF_INDEX;
    return;
  }
  if (key == 13) {
    // State 2, shown as COMPLETE, opens nothing.
    const int32_t state = GetPerfInitState(m.fmcState, m.perfAct);
    if (state == 0) m.PageId = PAGE_RTE;
    else if (state == 1) m.PageId = PAGE_PERF_INIT;
    return;
  }
  if (m.fmcState.takeoffRefPage == 2) {
    // Row 4 has no key here because runway wind and limit weight are shown but not entered.
    switch (key) {
      case 5: ApplyEntryResult(m, EnterTakeoffAccelHeight(sp, p)); break;
      case 6: ApplyEntryResult(m, EnterTakeoffWind(sp, p)); break;
      case 10: ApplyEntryResult(m, EnterTakeoffSlopeCondition(sp, p)); break;
      case 11: ApplyEntryResult(m, EnterTakeoffRefOat(sp, p)); break;
      default: break;
    }
    return;
  }
  switch (key) {
    case 2: ApplyEntryResult(m, EnterTakeoffFlaps(sp, p)); break;
    case 3: ApplyEntryResult(m, EnterTakeoffVSpeed(sp, p, TAKEOFF_V1)); break;
    case 4: ApplyEntryResult(m, EnterTakeoffSelectedTemp(sp, p, SelectedTempInputsOf(m))); break;
    case 5: ApplyEntryResult(m, EnterTakeoffVSpeed(sp, p, TAKEOFF_VR)); break;
    case 6:
      ApplyEntryResult(m, EnterTakeoffCg(sp, p));
      // Kept for BuildSubPage1, which shows the trim only while zfw still equals this copy. It is
      // taken after the entry, so zfw is read as the entry left it.
      m.referencePages.cgEntryZfw = p.zfw;
      break;
    case 7: ApplyEntryResult(m, EnterTakeoffVSpeed(sp, p, TAKEOFF_V2)); break;
    // TakeoffRoute can hand over null here when no route number is active.
    case 8: ApplyEntryResult(m, EnterTakeoffRunwayPosition(sp, p, TakeoffRoute(m), m.navDb, kg)); break;
    case 9: ApplyEntryResult(m, EnterTakeoffGrossWeight(sp, p, kg)); break;
    default: break;
  }
}
