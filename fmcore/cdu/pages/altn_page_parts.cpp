/*
 * Holds what the ALTN list and detail pages share: the test for a usable prediction, the fuel
 * unit, the bottom lines and the DIVERT NOW key. The divert mode drives both the drawing and the
 * key, so the prompt and what the key does must change together.
 */
#include "fmcore/cdu/pages/altn_page_parts.h"

#include <cstdio>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/perf/alternates/altn_divert.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr double kKgPerLb = 0.45359237;
constexpr const char* kShortDashes = "- - - - - - - - - - - - - - - - - -";
constexpr const char* kLongDashes = "- - - - - - - - - - - - - - - - - - - - - - - - -";

}  // namespace

bool AltnPredicted(const AltnRecord& r) { return r.eta != ALTN_ETA_NONE && r.fuel > 0.0f; }

double AltnShownFuel(const FmcModule& m, float fuelKlb) {
  // Stored fuel is in thousands of pounds and is converted only for display: 10.0 shows as about
  // 4.5 in kilograms.
  return m.fuelInputs.weightInKg ? fuelKlb * kKgPerLb : fuelKlb;
}

void PutAltnBottomLines(const FmcModule& m, const PageWriter& w, bool detailPage) {
  const AltnBlock& b = m.alternates;
  const int32_t selected = b.selectedAltn >= 0 && b.selectedAltn < ALTN_COUNT ? b.selectedAltn : 0;
  char icao[sizeof b.altn[0].icao + 1] = {};
  std::snprintf(icao, sizeof icao, "%.4s", b.altn[selected].icao);
  char text[32];
  // Once the divert is active there is nothing left to erase or start, so the right side stays
  // empty and only the detail page keeps its way back.
  if (b.altnMode == ALTN_DIVERT_ACT) {
    w.Put(kLongDashes, 0, 11, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    if (detailPage) w.Put(" < ALTN", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    return;
  }
  w.Put(kShortDashes, 0, 11, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  if (b.altnMode == ALTN_DIVERT_MOD) {
    std::snprintf(text, sizeof text, "DIVERT %s ", icao);
    w.Put(text, 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    w.Put(" < ERASE", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    w.Put("SELECTED ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    return;
  }
  std::snprintf(text, sizeof text, "%s ", icao);
  w.Put(text, 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (detailPage) w.Put(" < ALTN", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("DIVERT NOW > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnAltnDivertNow(FmcModule& m) {
  AltnBlock& b = m.alternates;
  // A pending or active divert makes the key do nothing, so it cannot be started twice.
  if (b.altnMode == ALTN_DIVERT_MOD || b.altnMode == ALTN_DIVERT_ACT) return;
  // The 0-based selection becomes the 1-based shownAltn, so the detail page opens on the alternate
  // being diverted to.
  b.shownAltn = (b.selectedAltn >= 0 && b.selectedAltn < ALTN_COUNT ? b.selectedAltn : 0) + 1;
  m.PageId = PAGE_ALTN_DETAIL;
  ApplyEntryResult(m, DivertToAlternate(m));
}
