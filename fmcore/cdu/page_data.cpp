#include "fmcore/cdu/page_data.h"

#include <cstring>
#include <initializer_list>

#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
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

void ReleaseDepartureLists(FmcModule& m) {
  if (PageIsOneOf(m.PageId, {PAGE_DEPARTURES, PAGE_CHOOSE_SID_RWYS})) return;
  ProcedurePageLists& l = m.pageLists;
  if (!l.sidList && !l.departureRunwayList && !l.sidTransitionList) return;
  FreeProcedureList(l.sidList);
  FreeRunwayList(l.departureRunwayList);
  FreeProcedureList(l.sidTransitionList);
  l.sidList = l.sidTransitionList = nullptr;
  l.departureRunwayList = nullptr;
  FmcStateRecord& s = m.fmcState;
  s.sidTransition[0] = 0;
  s.sidSelected = 0;
  s.depRunwaySelected = 0;
}

void ReleaseArrivalLists(FmcModule& m) {
  if (PageIsOneOf(m.PageId, {PAGE_ARRIVALS, PAGE_SAVE_TRANS, PAGE_CHOOSE_STAR_RWYS, PAGE_DELETE_PROCEDURE})) return;
  ProcedurePageLists& l = m.pageLists;
  if (!l.starList && !l.starTransitionList && !l.approachList && !l.approachTransitionList) return;
  FreeProcedureList(l.starList);
  FreeProcedureList(l.starTransitionList);
  FreeProcedureList(l.approachList);
  FreeProcedureList(l.approachTransitionList);
  l.starList = l.starTransitionList = l.approachList = l.approachTransitionList = nullptr;
  FmcStateRecord& s = m.fmcState;
  s.starTransition[0] = 0;
  s.approachTransition[0] = 0;
  s.starSelected = 0;
  s.approachSelection = 0;
}

}  // namespace

void ReleasePageData(FmcModule& m) {
  ReleaseSaveNames(m);
  ReleaseSelectCandidates(m);
  ReleaseDepartureLists(m);
  ReleaseArrivalLists(m);
}
