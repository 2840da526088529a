#include "fmcore/cdu/page_data.h"

#include <cstring>
#include <initializer_list>

#include "fmcore/nav/leg_list.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

bool PageIsOneOf(int32_t pageId, std::initializer_list<int32_t> pages) {
  for (int32_t p : pages)
    if (pageId == p) return true;
  return false;
}

template <size_t N>
void ClearText(char (&text)[N]) {
  std::memset(text, 0, N);
}

// The SAVE pages and the pages they lead to keep the names typed there. The
// transition's name stays with the route it was saved from.
void ReleaseSaveNames(FmcModule& m) {
  if (PageIsOneOf(m.PageId, {PAGE_SAVE_ROUTE, PAGE_SAVE_TRANS, PAGE_CHOOSE_SID_RWYS, PAGE_CHOOSE_STAR_RWYS,
                             PAGE_DELETE_PROCEDURE}))
    return;
  FmcStateRecord& s = m.fmcState;
  s.pendingSave = 0;
  ClearText(s.rte1SaveName);
  ClearText(s.rte2SaveName);
  ClearText(s.procSaveName);
  ClearText(s.arrivalSaveName);
}

void ReleaseSelectCandidates(FmcModule& m) {
  if (m.PageId == PAGE_SELECT_WPT) return;
  RouteRecord& candidates = m.Route(ROUTE_SELECT_CANDIDATES);
  if (RouteHasLegs(candidates)) ClearRoute(candidates);
  m.fmcState.selectPage = 1;
}

// Leaving DEPARTURES (or the page it leads to) drops its lists and the choices
// made there; a later visit marks the route's procedures by name again.
void ReleaseDepartureLists(FmcModule& m) {
  if (!PageIsOneOf(m.PageId, {PAGE_DEPARTURES, PAGE_CHOOSE_SID_RWYS})) EndDeparturesVisit(m.pageLists, m.fmcState);
}

void ReleaseArrivalLists(FmcModule& m) {
  if (!PageIsOneOf(m.PageId, {PAGE_ARRIVALS, PAGE_SAVE_TRANS, PAGE_CHOOSE_STAR_RWYS, PAGE_DELETE_PROCEDURE}))
    EndArrivalsVisit(m.pageLists, m.fmcState);
}

}  // namespace

void ReleasePageData(FmcModule& m) {
  ReleaseSaveNames(m);
  ReleaseSelectCandidates(m);
  ReleaseDepartureLists(m);
  ReleaseArrivalLists(m);
}
