/*
 * Shows the active performance record and sends each line key to the entry function of its field.
 * Weights and fuel stay in thousands of pounds in PerfRecord and are converted only while being
 * drawn, so switching the unit changes no stored value here. Unset weights, cruise altitude and
 * cost index appear as boxes.
 */
#include "fmcore/cdu/pages/perf_init_page.h"

#include <cstdio>

#include "common/fmc/fmc_constants.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// A weight in the unit the simulator shows.
double Shown(const FmcModule& m, double thousandLb) {
  // The factor works on thousands as well: 500.0 thousand lb shows as about 226.8 thousand kg.
  return m.fuelInputs.weightInKg ? thousandLb * KG_PER_LB : thousandLb;
}

void PutWeight(const FmcModule& m, const PageWriter& w, float value, int row) {
  // Exactly zero stands for not entered, so a weight of 0 is never shown as a number.
  if (value == 0.0f) return w.PutBoxes(CDU_BOXES_DECIMAL, 3, 0, row);
  char text[32];
  std::snprintf(text, sizeof text, "%-5.1f", Shown(m, value));
  w.Put(text, 0, row, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void PutCruiseAltitude(const PerfRecord& p, const PageWriter& w) {
  if (p.cruiseAltitude == 0) return w.PutBoxes(CDU_BOXES, 5, 4, 2);
  char text[32];
  // Below the transition altitude the value is shown in feet, at or above it as a flight level:
  // with a transition altitude of 18000, 8000 prints as 8000 and 35000 as FL350.
  if (p.cruiseAltitude < p.transitionAltitude) std::snprintf(text, sizeof text, "%5.4d ", p.cruiseAltitude);
  else std::snprintf(text, sizeof text, "FL%03d ", p.cruiseAltitude / 100);
  w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void PutFuel(const FmcModule& m, const PageWriter& w, const PerfRecord& p) {
  const char* format = nullptr;
  switch (p.fuelSource) {
    case FUEL_CALC: format = "%-5.1f CALC"; break;
    case FUEL_SENSED: format = "%-5.1f SENSED"; break;
    case FUEL_MANUAL: format = "%-5.1f MANUAL"; break;
    // Returns before format is used, which leaves the line under the FUEL label blank.
    default: return;
  }
  char text[40];
  std::snprintf(text, sizeof text, format, Shown(m, p.fuel));
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

}  // namespace

void BuildPerfInitPage(const FmcModule& m, const PageWriter& w) {
  const PerfRecord& p = m.perfAct;
  char text[32];
  w.Put("PERF INIT", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("1/1    ", 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" GR WT", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("CRZ ALT ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutWeight(m, w, p.grossWeight, 2);
  PutCruiseAltitude(p, w);
  w.Put(" FUEL", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("COST INDEX ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutFuel(m, w, p);
  if (p.costIndex == COST_INDEX_NONE) {
    w.PutBoxes(CDU_BOXES, 4, 4, 4);
  } else {
    std::snprintf(text, sizeof text, "%d", p.costIndex);
    w.Put(text, 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  w.Put(" ZFW", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutWeight(m, w, p.zfw, 6);
  w.Put(" RESERVES", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutWeight(m, w, p.reserves, 8);
  w.Put("STEP SIZE ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  // ICAO is a marker value kept in stepSize, so it is tested before the number is printed.
  if (p.stepSize == STEP_SIZE_ICAO) std::snprintf(text, sizeof text, "ICAO");
  else std::snprintf(text, sizeof text, "%d", p.stepSize);
  w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put(" < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("TAKEOFF > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnPerfInitLineSelect(FmcModule& m, int row, bool right) {
  const EntryScratchpad sp = ModuleScratchpad(m);
  const int32_t kg = m.fuelInputs.weightInKg;
  PerfRecord& p = m.perfAct;
  // Folds row and side into one number, row * 2 plus 1 for the right side: 1L is 2, 1R is 3, 6R is
  // 13. 3R, 4R and 5L have no case and do nothing.
  switch (row * 2 + (right ? 1 : 0)) {
    case 2: ApplyEntryResult(m, EnterPerfGrossWeight(sp, p, kg)); break;
    case 3: ApplyEntryResult(m, EnterCruiseAltitude(p, m.perfMod, m.fmcState, sp, PAGE_PERF_INIT)); break;
    case 4: ApplyEntryResult(m, EnterPerfFuel(sp, p, m.fuelBurn, kg)); break;
    case 5: ApplyEntryResult(m, EnterPerfCostIndex(sp, p)); break;
    case 6: ApplyEntryResult(m, EnterPerfZfw(sp, p, kg)); break;
    case 8: ApplyEntryResult(m, EnterPerfReserves(sp, p, kg)); break;
    case 11: ApplyEntryResult(m, EnterPerfStepSize(sp, p)); break;
    case 12: m.PageId = PAGE_INIT_REF_INDEX; break;
    case 13: m.PageId = PAGE_TAKEOFF_REF; break;
    default: break;
  }
}
