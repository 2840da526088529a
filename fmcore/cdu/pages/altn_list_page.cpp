/*
 * Lists the alternates, one to a line-select row, and takes the keys beside them. A left key
 * enters an airport on its row, a right key opens that row's detail page, and the last two right
 * keys serve the inhibited airports and the divert. The bottom lines and the divert key are shared
 * with the detail page, so both pages behave alike there.
 */
#include "fmcore/cdu/pages/altn_list_page.h"

#include <cstdio>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/altn_page_parts.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/perf/alternates/altn_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

void PutAlternate(const FmcModule& m, const PageWriter& w, int32_t i) {
  const AltnBlock& b = m.alternates;
  const AltnRecord& r = b.altn[i];
  // Alternates 0 to 3 land on screen rows 2, 4, 6 and 8, the lines of keys 1 to 4.
  const int row = 2 + 2 * i;
  char text[32];
  std::snprintf(text, sizeof text, " %.4s", r.icao);
  w.Put(text, 0, row, r.pilotEntered ? CDU_FONT_LARGE : CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  // In the divert modes neither marker is drawn; the bottom lines name the alternate instead.
  if (i == b.selectedAltn) {
    if (b.altnMode == ALTN_AUTO) w.Put("<A>", 1, row, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    else if (b.altnMode == ALTN_SELECTED) w.Put("<SEL>", 1, row, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  // Arrival and fuel predictions are shown only in flight.
  if (m.fmcState.onGround) return;
  if (AltnPredicted(r)) {
    std::snprintf(text, sizeof text, "%04.0f z", HoursToHhmm(r.eta));
    w.Put(text, 3, row, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    std::snprintf(text, sizeof text, " %3.1f", AltnShownFuel(m, r.fuel));
    w.Put(text, 4, row, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  } else if (r.fuel == ALTN_FUEL_EXHAUSTED) {
    w.Put("UNABLE FUEL ", 4, row, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  }
}

const char* OrDashes(const char* code) { return code[0] != 0 ? code : "- - - -"; }

}  // namespace

void BuildAltnListPage(const FmcModule& m, const PageWriter& w) {
  const AltnBlock& b = m.alternates;
  w.Put("ALTN", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("1/1    ", 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("ETA", 3, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("FUEL", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  for (int32_t i = 0; i < ALTN_COUNT; ++i) PutAlternate(m, w, i);
  w.Put("ALTN INHIBT ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // The codes are first copied to terminated buffers, at most four characters each, so an empty
  // one can be tested and replaced by dashes.
  char first[6] = {}, second[6] = {};
  std::snprintf(first, sizeof first, "%.4s", b.inhibit1);
  std::snprintf(second, sizeof second, "%.4s", b.inhibit2);
  char text[32];
  std::snprintf(text, sizeof text, "%s / %s ", OrDashes(first), OrDashes(second));
  w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  PutAltnBottomLines(m, w, false);
}

void OnAltnListLineSelect(FmcModule& m, int row, bool right) {
  if (!right && row >= 1 && row <= ALTN_COUNT) return ApplyEntryResult(m, EnterAltnAirport(m, row));
  if (right && row >= 1 && row <= ALTN_COUNT) {
    // The key row serves directly as shownAltn, since both count from 1.
    m.alternates.shownAltn = row;
    m.PageId = PAGE_ALTN_DETAIL;
    return;
  }
  if (right && row == 5) return ApplyEntryResult(m, EnterAltnInhibit(m));
  if (right && row == 6) OnAltnDivertNow(m);
}
