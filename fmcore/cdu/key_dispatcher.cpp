#include "fmcore/cdu/key_dispatcher.h"

#include <initializer_list>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/cdu_page_rules.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_queue.h"
#include "fmcore/cdu/line_select_keys.h"
#include "fmcore/cdu/pages/vnav_page.h"
#include "fmcore/cdu/page_keys.h"
#include "fmcore/cdu/scratchpad_edit.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/route/modification.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

void MarkUpdate(FmcModule& m) {
  if (m.cduUpdateFlag) *m.cduUpdateFlag = 1;
}

// The route a route page opens with when it is not taken from another page:
// the route flown, RTE 1 when none.
int32_t RouteOfActiveState(int32_t state) { return RouteOfState(state) == 2 ? 2 : 1; }

// The route the RTE or LEGS key opens its page with: the one the page left
// shows where its rules carry it over, else the route flown (RTE 1 when none).
int32_t RouteCarriedFrom(const FmcModule& m) {
  const FmcStateRecord& s = m.fmcState;
  const CduPageRules& rules = PageRulesFor(m.PageId);
  const int32_t shown = RouteShownOnPage(s, rules.route);
  switch (rules.carriesRoute) {
    case CarriesRoute::kAlways: return shown;
    case CarriesRoute::kWhenRoute:
      if (shown == 1 || shown == 2) return shown;
      break;
    case CarriesRoute::kNo: break;
  }
  return RouteOfActiveState(s.activeRouteState);
}

void OnRteKey(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (m.PageId == PAGE_RTE) return;
  if (m.PageId == PAGE_LEGS) s.rtePage = 1;
  s.rteRouteShown = RouteCarriedFrom(m);
  m.PageId = PAGE_RTE;
}

void OnLegsKey(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  s.legsPage = 1;
  s.holdAtPending = 0;
  if (m.PageId == PAGE_LEGS) return;
  s.legsRouteShown = RouteCarriedFrom(m);
  m.PageId = PAGE_LEGS;
}

void RunCharacter(FmcModule& m, char c) {
  if (c == '+') ReplaceLastScratchpadChar(m, '+');
  else AppendScratchpadChar(m, c);
}

}  // namespace

void RunFunctionKey(FmcModule& m, int32_t code) {
  FmcStateRecord& s = m.fmcState;
  switch (code) {
    case FK_INIT_REF: m.PageId = OnInitRefKey(m); break;
    case FK_RTE: OnRteKey(m); break;
    case FK_DEP_ARR: OnDepArrKey(m); break;
    case FK_CLR: ClearScratchpadChar(m); break;
    case FK_EXEC:
      RequestPathForExecutedDescentSchedule(m);
      ExecuteModification(m);
      RequestAlternatesRecompute(m.alternates);
      break;
    case FK_MENU: m.PageId = PAGE_MENU; break;
    case FK_PREV_PAGE: OnPrevPageKey(m); break;
    case FK_NEXT_PAGE: OnNextPageKey(m); break;
    case FK_NAV_RAD: m.PageId = PAGE_NAV_RADIO; break;
    case FK_DEL: PutDeleteInScratchpad(m); break;
    case FK_PROG:
      if (m.PageId != PAGE_PROGRESS) s.progressPage = 1;
      m.PageId = PAGE_PROGRESS;
      break;
    case FK_LEGS: OnLegsKey(m); break;
    case FK_VNAV:
      m.PageId = PAGE_VNAV;
      if (s.vnavPhase >= VNAV_CLIMB && s.vnavPhase <= VNAV_DESCENT) s.vnavPageShown = s.vnavPhase;
      break;
    case FK_HOLD: ApplyEntryResult(m, OnHoldKey(m.PageId, s, m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2))); break;
    case FK_SP: AppendScratchpadChar(m, ' '); break;
    case FK_PLUS: AppendScratchpadChar(m, '+'); break;
    case FK_MINUS: AppendScratchpadChar(m, '-'); break;
    case FK_RTE_PAGE2: m.PageId = PAGE_RTE_VIA_TO; break;
    case FK_CLR_ALL: ClearWholeScratchpad(m); break;
    case FK_INOP: PostScratchpadMessage(m, MSG_KEY_FUNCTION_INOP); break;
    case FK_FIX:
      if (m.PageId != PAGE_FIX_INFO) {
        m.fixInfoShown = 1;
        m.fixInfo[0].recomputeFixInfo = 1;
      }
      m.PageId = PAGE_FIX_INFO;
      break;
    default: break;
  }
}

namespace {

// One line-select key, or else the function key and then the character.
void TakePendingKeys(FmcModule& m) {
  CduKeyState& k = m.keys;
  for (int row = 1; row <= 6; ++row) {
    for (bool right : {false, true}) {
      int32_t& flag = k.lineSelect[LineSelectIndex(row, right)];
      if (!flag) continue;
      MarkUpdate(m);
      RunLineSelectKey(m, row, right);
      flag = 0;
      return;
    }
  }
  if (IsFunctionKeyCode(k.functionKey)) {
    const int32_t code = k.functionKey;
    MarkUpdate(m);
    k.functionKey = FK_NONE;
    RunFunctionKey(m, code);
  }
  if (IsCharacterKeyCode(k.charKey)) {
    const char c = k.charKey;
    MarkUpdate(m);
    k.charKey = 0;
    RunCharacter(m, c);
  }
}

}  // namespace

void DispatchCduKeys(FmcModule& m) {
  // Before: a slot may have been emptied outside the dispatcher (a function key
  // dropped without power). After: the next keys stand in their slots until the
  // next tick, as a single key would.
  MoveWaitingKeysIntoSlots(m);
  TakePendingKeys(m);
  MoveWaitingKeysIntoSlots(m);
}
