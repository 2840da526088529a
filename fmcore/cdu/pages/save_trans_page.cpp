/*
 * Lists the procedures of one airport, marks the picked one and saves its transition or runway
 * legs. pendingSave decides the title, the airport and whether a name is needed; arrRightCount
 * holds the number of the picked entry and gates both the bottom prompts and the bottom keys. Rows
 * 1-5 on the left pick, 6L takes the name, and 6R saves and returns to SAVE ROUTE.
 */
#include "fmcore/cdu/pages/save_trans_page.h"

#include <cstdio>
#include <cstring>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/save_list_rows.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/saving/procedure_saving.h"
#include "fmcore/route/saving/route_saving.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Runway legs need no typed name, so these two items skip the name line and can be saved as soon
// as a procedure is picked.
bool SavesRunwayLegs(const FmcStateRecord& s) {
  return s.pendingSave == SAVE_SID_RUNWAY_LEGS || s.pendingSave == SAVE_STAR_RUNWAY_LEGS;
}

bool HasTransitionName(const FmcStateRecord& s) { return strnlen(s.transSaveName, sizeof s.transSaveName) >= 2; }

}  // namespace

void BuildSaveTransPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const RouteRecord& route = ActiveSaveRoute(m.routes, m.fmcState);
  const bool sids = s.pendingSave == SAVE_SID_TRANSITION || s.pendingSave == SAVE_SID_RUNWAY_LEGS;
  const char* format = sids ? "%-4.4s SAVE SID TRANS"
                       : s.pendingSave == SAVE_APPROACH_TRANSITION ? "%-4.4s SAVE APP TRANS"
                                                                   : "%-4.4s SAVE STAR TRANS";
  char title[32];
  // Departure items belong to the origin, the others to the destination.
  std::snprintf(title, sizeof title, format, sids ? route.origin : route.destination);
  w.Put(title, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  PutSubPageCount(w, s.arrPage, s.arrLeftCount);
  PutListRows(w, m.pageLists.approachList, s.arrPage,
              [&s](const ProcedureListNode&, int32_t n) { return n == s.arrRightCount; });
  if (s.arrRightCount <= 0) return;
  if (SavesRunwayLegs(s)) return w.Put("SAVE TO DISK > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (s.pendingSave < SAVE_SID_TRANSITION || s.pendingSave > SAVE_APPROACH_TRANSITION) return;
  if (HasTransitionName(s)) w.PutField(s.transSaveName, 0, 12, CDU_ALIGN_LEFT, "TRNAME %s");
  else w.Put("TRNAME --------", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (HasTransitionName(s)) w.Put("SAVE TO DISK > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnSaveTransLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (row <= 5) {
    if (!right && !s.messageShown) ApplyEntryResult(m, SelectSaveTransItem(m, row));
    return;
  }
  if (!right) {
    if (s.arrRightCount > 0) ApplyEntryResult(m, EnterSaveRouteName(sp, m));
    return;
  }
  // With nothing picked, 6R does nothing at all, not even leave the page.
  if (s.messageShown || s.arrRightCount < 1) return;
  if (SavesRunwayLegs(s) || s.transSaveName[0] != '\0') {
    // A refused save keeps the choice on the page to try again.
    const ProcedureSave save = PerformProcedureSave(m, nullptr);
    ApplyEntryResult(m, save.entry);
    if (save.outcome == ProcedureSaveResult::kRefused) return;
  }
  // Reached after a save that was not refused, and also with no name typed, when 6R simply leaves
  // without saving.
  m.PageId = PAGE_SAVE_ROUTE;
}
