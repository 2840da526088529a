/*
 * Lets the crew pick the runways that a saved SID or STAR serves, name it and save it. Both pages
 * run through the same Build and OnLineSelect, and a ChoicePage constant selects the list, name
 * field, page number and texts. The choices live in the selected fields of the list nodes, which
 * the save then receives. arrRightCount gates the name line and 6R on both pages, the SID one
 * included.
 */
#include "fmcore/cdu/pages/choose_runways_page.h"

#include <cstdio>
#include <cstring>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/save_list_rows.h"
#include "fmcore/route/saving/procedure_saving.h"
#include "fmcore/route/saving/route_saving.h"
#include "fmcore/route/saving/runway_choice.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// What differs between the two pages.
struct ChoicePage {
  bool sid;
  const char* title;  // of the airport
  const char* nameLabel;
};

// The titles are format strings for the airport code; the precision of 4 stops the read at the end
// of a code without a terminator.
constexpr ChoicePage kSidPage{true, "CHOOSE %-4.4s SID RWYS", "SID NAME "};
constexpr ChoicePage kStarPage{false, "CHOOSE %-4.4s STAR RWYS", "STAR NAME "};

const char* NameField(const FmcStateRecord& s, const ChoicePage& p) { return p.sid ? s.procSaveName : s.arrivalSaveName; }

// A name needs at least two characters to be shown. The size of procSaveName bounds the scan for
// either field.
bool HasName(const char* field) { return strnlen(field, sizeof FmcStateRecord{}.procSaveName) >= 2; }

void Build(const FmcModule& m, const PageWriter& w, const ChoicePage& p) {
  const FmcStateRecord& s = m.fmcState;
  const RouteRecord& route = ActiveSaveRoute(m.routes, m.fmcState);
  char title[40];
  std::snprintf(title, sizeof title, p.title, p.sid ? route.origin : route.destination);
  w.Put(title, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  const int32_t page = p.sid ? s.depPage : s.arrPage;
  PutSubPageCount(w, page, p.sid ? s.depLeftCount : s.arrLeftCount);
  PutListRows(w, p.sid ? m.pageLists.sidList : m.pageLists.starList, page,
              [](const ProcedureListNode& entry, int32_t) { return entry.selected != 0; });
  const char* field = NameField(s, p);
  if (s.arrRightCount > 0) {
    // One byte longer than the field and zero filled, so a name that fills the whole field still
    // ends in a terminator.
    char name[sizeof s.procSaveName + 1] = {};
    std::memcpy(name, field, sizeof s.procSaveName);
    char text[40];
    std::snprintf(text, sizeof text, "%s%s", p.nameLabel, HasName(field) ? name : "--------");
    w.Put(text, 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  if (HasName(field) || s.arrRightCount == 0) w.Put("SAVE TO DISK > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnLineSelect(FmcModule& m, int row, bool right, const ChoicePage& p) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (row <= 5) {
    // Runways stand on the left only, and no choice is toggled while a message is shown.
    if (right || s.messageShown) return;
    ApplyEntryResult(m, p.sid ? ToggleSidRunwayChoice(m, row) : ToggleStarRunwayChoice(m, row));
    return;
  }
  if (!right) {
    if (s.arrRightCount > 0) ApplyEntryResult(m, EnterSaveRouteName(sp, m));
    return;
  }
  if (s.messageShown || s.arrRightCount < 1) return;
  if (NameField(s, p)[0] != '\0') {
    ProcedureListNode* choices = p.sid ? m.pageLists.sidList : m.pageLists.starList;
    // A refused save keeps the runways chosen on the page to try again.
    const ProcedureSave save = PerformProcedureSave(m, choices);
    ApplyEntryResult(m, save.entry);
    if (save.outcome == ProcedureSaveResult::kRefused) return;
  }
  m.PageId = PAGE_SAVE_ROUTE;
}

}  // namespace

// These wrappers are the one place where the two pages part; a change in Build or OnLineSelect
// affects both.
void BuildChooseSidRunwaysPage(const FmcModule& m, const PageWriter& w) { Build(m, w, kSidPage); }
void BuildChooseStarRunwaysPage(const FmcModule& m, const PageWriter& w) { Build(m, w, kStarPage); }
void OnChooseSidRunwaysLineSelect(FmcModule& m, int row, bool right) { OnLineSelect(m, row, right, kSidPage); }
void OnChooseStarRunwaysLineSelect(FmcModule& m, int row, bool right) { OnLineSelect(m, row, right, kStarPage); }
