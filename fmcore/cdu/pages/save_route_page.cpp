/*
 * Draws a three-page menu of save choices and answers its line keys. The drawing half only reads
 * the state record: the sub-page picks up to four entries, and the chosen item decides which name
 * line appears below them. The key half passes the work to the saving functions and hands their
 * results to ApplyEntryResult. An item is chosen first on rows 1-4, then named on 5L, then written
 * with 6L.
 */
#include "fmcore/cdu/pages/save_route_page.h"

#include <cstdio>
#include <cstring>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/saving/procedure_saving.h"
#include "fmcore/route/saving/route_saving.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The position in this table is the item number that pendingSave holds, counted from 1 and four to
// a page, so the order must stay in step with the SAVE_ values; SAVE STAR TRANS, second on page 2,
// is (2 - 1) * 4 + 1 + 1 = 6. A null entry leaves its row blank.
constexpr const char* kItems[3][4] = {
    {" < SAVE RTE1", " < SAVE RTE2", " < SAVE LEGS AS SID", " < SAVE LEGS AS STAR/APP"},
    {" < SAVE SID TRANS", " < SAVE STAR TRANS", " < SAVE APP TRANS", " < SAVE RWY/SID LEGS"},
    {" < SAVE RWY/STAR LEGS", nullptr, nullptr, nullptr},
};

// Route names shorter than two characters are not yet a name.
bool HasName(const char* field, size_t size) { return strnlen(field, size) >= 2; }

// The name line of items 1-4 and, once the name is there, SAVE TO DISK.
void PutNameLine(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const RouteRecord& route = ActiveSaveRoute(m.routes, m.fmcState);
  const char* field = s.rte1SaveName;
  char label[40] = {};
  switch (s.pendingSave) {
    case SAVE_RTE2: field = s.rte2SaveName; break;
    case SAVE_LEGS_AS_SID:
      field = s.procSaveName;
      std::snprintf(label, sizeof label, "%4.4s- SID NAME ", route.origin);
      break;
    case SAVE_LEGS_AS_ARRIVAL:
      field = s.arrivalSaveName;
      std::snprintf(label, sizeof label, HasRunwayLeg(route) ? "%4.4s- APPROACH NAME " : "%4.4s- STAR NAME ",
                    route.destination);
      break;
    default: break;
  }
  // The name fields are all read with the length of rte1SaveName, so none may be shorter.
  const size_t size = sizeof s.rte1SaveName;
  // One byte more than the field and zero filled, so a name that fills its field still ends in a
  // terminator for the %s below.
  char name[sizeof s.rte1SaveName + 1] = {};
  std::memcpy(name, field, size);
  const char* shown = HasName(field, size) ? name : "--------";
  char text[64];
  if (s.pendingSave <= SAVE_RTE2) std::snprintf(text, sizeof text, "\\FLIGHTPLANS\\%s.RTE", shown);
  else std::snprintf(text, sizeof text, "%s%s", label, shown);
  w.Put(text, 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (HasName(field, size)) w.Put(" < SAVE TO DISK ", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

}  // namespace

void BuildSaveRoutePage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  // A sub-page outside 1-3 falls back to 1, which keeps the index into kItems in range.
  const int32_t page = s.saveRoutePage >= 1 && s.saveRoutePage <= 3 ? s.saveRoutePage : 1;
  w.Put("SAVE ROUTE", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  char count[8];
  std::snprintf(count, sizeof count, "%d/3", page);
  w.Put(count, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  for (int32_t i = 0; i < 4; ++i) {
    if (kItems[page - 1][i] == nullptr) continue;
    w.Put(kItems[page - 1][i], 0, 2 + 2 * i, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    if (s.pendingSave == (page - 1) * 4 + i + 1) w.Put("<SEL>", 4, 2 + 2 * i, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  }
  if (page == 1 && s.pendingSave >= SAVE_RTE1 && s.pendingSave <= SAVE_LEGS_AS_ARRIVAL) PutNameLine(m, w);
  w.Put("MENU > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnSaveRouteLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (row == 6) {
    // The way back to the menu stays open while a message is shown; saving waits until it is
    // cleared.
    if (right) m.PageId = PAGE_MENU;
    else if (!s.messageShown && s.pendingSave <= SAVE_RTE2) ApplyEntryResult(m, PerformRouteSave(m));
    else if (!s.messageShown) ApplyEntryResult(m, PerformProcedureSave(m, nullptr).entry);
    return;
  }
  if (s.messageShown) return;
  // Text typed before an item is chosen is dropped.
  if (row <= 2 && !sp.Empty()) return ApplyEntryResult(m, EntryResult::Accepted());
  if (row <= 4) return ApplyEntryResult(m, OnSaveRouteKey(m, row));
  if (row == 5 && !right) ApplyEntryResult(m, EnterSaveRouteName(sp, m));
}
