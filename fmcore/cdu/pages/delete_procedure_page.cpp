/*
 * Runs the two screens for deleting a stored procedure: a menu for airport and kind, then a paged
 * list. ShowsList decides which one is drawn and which one receives the keys, so drawing and key
 * handling cannot disagree. The list borrows state that ARRIVALS also uses: approachList holds the
 * procedures, arrLeftCount their number, arrPage the sub-page and arrRightCount the selected item.
 */
#include "fmcore/cdu/pages/delete_procedure_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/procedures/procedure_deletion.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr const char* kListTitles[3] = {"%-4s DELETE SID", "%-4s DELETE STAR", "%-4s DELETE APP"};

// The range check also protects kListTitles, which is indexed by pendingSave - 5: 5 is SID, 6 STAR
// and 7 approach.
bool ShowsList(const FmcModule& m) {
  const int32_t p = m.fmcState.pendingSave;
  return p >= 5 && p <= 7 && m.pageLists.approachList != nullptr;
}

void BuildMenu(const FmcStateRecord& s, const PageWriter& w) {
  w.Put("DELETE PROCEDURE", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put(" ICAO CODE ", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  if (s.rte1SaveName[0] == '\0') w.PutBoxes(CDU_BOXES, 4, 0, 2);
  else w.PutField(s.rte1SaveName, 0, 2, CDU_ALIGN_LEFT);
  w.Put(" < DEL SID", 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" < DEL STAR ", 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" < DEL APP ", 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void BuildList(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  w.PutField(s.rte1SaveName, 2, 0, CDU_ALIGN_CENTER, kListTitles[s.pendingSave - 5]);
  // Rounds up, so 10 procedures give 2 pages and 11 give 3.
  const int32_t pages = (s.arrLeftCount + 4) / 5;
  char count[24];
  std::snprintf(count, sizeof count, "%d/%d   ", static_cast<int>(s.arrPage), pages);
  w.Put(count, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  for (int32_t row = 1; row <= 5; ++row) {
    // n counts through the whole list: row 2 of page 3 is item 12. The selection is compared with
    // n, so it keeps its place when paging.
    const int32_t n = row + (s.arrPage - 1) * 5;
    const ProcedureListNode* entry = ProcedureListItem(m.pageLists.approachList, n);
    if (entry == nullptr) break;
    w.PutField(entry->name, 0, 2 * row, CDU_ALIGN_LEFT);
    if (n == s.arrRightCount) w.Put("<SEL>", 4, 2 * row, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  if (s.arrRightCount > 0) {
    w.Put(" < DELETE", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    w.Put("CANCEL > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}

// 2L-4L on the menu: the airport's SIDs, STARs or approaches from the library.
void OpenList(FmcModule& m, int32_t pending) {
  FmcStateRecord& s = m.fmcState;
  // Without an airport the key does nothing, and the old list is left alone.
  if (s.rte1SaveName[0] == '\0') return;
  // The old list is freed and its pointer cleared before the query, since a failed query returns
  // early and would otherwise leave a dangling pointer.
  FreeProcedureList(m.pageLists.approachList);
  m.pageLists.approachList = nullptr;
  s.arrLeftCount = 0;
  ProcedureListNode* list = nullptr;
  if (m.proclibHandle != nullptr) {
    RefreshXmlFileInfoEntry(m.proclibHandle, m.getXmlFileInfoEntry);
    const std::string airport(s.rte1SaveName, strnlen(s.rte1SaveName, sizeof s.rte1SaveName));
    // The pending values 5, 6 and 7 become the kinds 1, 2 and 3. With no library handle the list
    // stays null and the key ends in the refusal below.
    list = GetProcedureList(m.getXmlFileInfoEntry, airport.c_str(), pending - 4, &s.arrLeftCount);
  }
  if (list == nullptr) {
    s.arrLeftCount = 0;
    return ApplyEntryResult(m, EntryResult::Refused(MSG_NO_VALID_PROCS));
  }
  m.pageLists.approachList = list;
  // A fresh list starts on page 1 with nothing selected, as an old item number would point at
  // another procedure.
  s.arrRightCount = 0;
  s.arrPage = 1;
  s.pendingSave = pending;
}

}  // namespace

void BuildDeleteProcedurePage(const FmcModule& m, const PageWriter& w) {
  if (ShowsList(m)) BuildList(m, w);
  else BuildMenu(m.fmcState, w);
}

void OnDeleteProcedureLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (right && row != 6) return;
  // A shown message blocks every key but those of row 6.
  if (row != 6 && s.messageShown) return;
  if (!ShowsList(m)) {
    if (row == 1) ApplyEntryResult(m, EnterDeleteProcAirport(sp, m));
    else if (row >= 2 && row <= 4) OpenList(m, row + 3);
    else if (row == 6 && !right) {
      s.arrRightCount = 0;
      s.pendingSave = 0;
    }
    return;
  }
  // Rows 1-5 pass their own number, 6L (DELETE) passes 0 and 6R (CANCEL) passes -1.
  ApplyEntryResult(m, DeleteProcedureFromFile(m, row == 6 ? (right ? -1 : 0) : row));
}
