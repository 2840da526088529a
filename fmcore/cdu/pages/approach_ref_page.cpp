/*
 * Draws the approach reference data held in m.approachRef and passes its line keys on to the entry
 * code. The builder takes the module as const and writes through the PageWriter, so a changed
 * value shows at the next build. The key handler gives an entry function the record and the
 * scratchpad, then hands the EntryResult to ApplyEntryResult. Zero marks a missing weight and
 * VREF_NONE a missing speed.
 */
#include "fmcore/cdu/pages/approach_ref_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/perf/approach_ref_entries.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

void BuildApproachRefPage(const FmcModule& m, const PageWriter& w) {
  const ApproachRefRecord& rec = m.approachRef;
  char text[48];
  w.Put("APPROACH REF", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("1/1    ", 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  GROSS WT", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("FLAPS    ", 3, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("VREF    ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (rec.grossWeight == 0.0f) {
    w.PutBoxes(CDU_BOXES_DECIMAL, 3, 0, 2);
  } else {
    // The record keeps the weight in pounds and converts it for display alone: 500.0 shows as
    // about 226.8 when weights are in kg.
    const double shown = m.fuelInputs.weightInKg ? rec.grossWeight * KG_PER_LB : rec.grossWeight;
    std::snprintf(text, sizeof text, "  %-5.1f", shown);
    w.Put(text, 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  w.Put("20\xB0      ", 3, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("25\xB0      ", 3, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("30\xB0      ", 3, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  // vref20 answers for all three speeds, so they must be set and cleared together. They land on
  // rows 2, 4 and 6, beside their flap labels.
  if (rec.vref20 != VREF_NONE) {
    const int32_t vrefs[3] = {rec.vref20, rec.vref25, rec.vref30};
    for (int i = 0; i < 3; ++i) {
      std::snprintf(text, sizeof text, "%03dKT   ", vrefs[i]);
      w.Put(text, 4, 2 + 2 * i, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
  }
  const AirportRunwayRecord& rwy = rec.runway;
  // The runway counts as present when the first byte of its record is nonzero, so this test
  // depends on which field the struct begins with.
  const bool hasRunway = reinterpret_cast<const uint8_t*>(&rwy)[0] != 0;
  if (hasRunway) {
    // strnlen bounds the copy because the code may fill its array with no terminator.
    std::snprintf(text, sizeof text, "  %4s", std::string(rwy.icao, strnlen(rwy.icao, sizeof rwy.icao)).c_str());
    w.Put(text, 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    // The length is stored in feet: 10000 becomes " 10000FT3048M".
    std::snprintf(text, sizeof text, " %05dFT%4.4dM", rwy.runwayLength, RoundToNearest(rwy.runwayLength * 0.3048));
    w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  w.Put("FLAP/SPEED  ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (rec.vref == VREF_NONE) std::snprintf(text, sizeof text, "- - /- - -  ");
  else std::snprintf(text, sizeof text, "%2.1d\xB0/%03dKT  ", rec.selectedFlaps, rec.vref);
  w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (hasRunway && rwy.ilsFrequency != 0.0f) {
    std::snprintf(text, sizeof text, "  ILS%-3s", std::string(rwy.runway, strnlen(rwy.runway, sizeof rwy.runway)).c_str());
    w.Put(text, 0, 9, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    w.Put("FRONT COURSE ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    std::snprintf(text, sizeof text, " %6.2f", static_cast<double>(rwy.ilsFrequency));
    w.Put(text, 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    std::snprintf(text, sizeof text, "%03d\xB0  ", rwy.ilsCourse);
    w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  w.Put(" < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void OnApproachRefLineSelect(FmcModule& m, int row, bool right) {
  const EntryScratchpad sp = ModuleScratchpad(m);
  ApproachRefRecord& rec = m.approachRef;
  if (!right) {
    if (row == 1) {
      const EntryResult weight = EnterApproachGrossWeight(rec, sp, m.fuelInputs.weightInKg);
      ApplyEntryResult(m, weight);
      // A restart is requested only after an accepted entry that leaves weightEntered set; a
      // refused one must not trigger it.
      if (weight.Accepts() && rec.weightEntered != 0) m.referencePages.approachWeightRestart = 1;
    } else if (row == 6) {
      m.PageId = PAGE_INIT_REF_INDEX;
    }
    return;
  }
  // 1R to 3R match the flap 20, 25 and 30 lines, and the row number picks the VREF to copy.
  if (row >= 1 && row <= 3) ApplyEntryResult(m, CopyFlapVrefToScratchpad(row, rec, sp));
  else if (row == 4) ApplyEntryResult(m, EnterApproachFlapSpeed(rec, sp));
}
