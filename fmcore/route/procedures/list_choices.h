// What the DEPARTURES and ARRIVALS list keys share: each procedure kind (SID,
// STAR, approach) as a row of a table, the route's procedure put in again with
// its runway part, and the choice of a procedure or of a transition under it,
// put into the route at once (a modification of the active route).
#pragma once

#include <cstdint>
#include <span>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/procedure_page_lists.h"

struct FmcModule;

// A terminated copy of the route's name of a procedure (the longest field holds 16).
using ProcedureName = char[17];

// One procedure kind: its fields on its page and how its legs go into the route.
struct ProcedureKind {
  ProcedureListNode* ProcedurePageLists::*list;
  ProcedureListNode* ProcedurePageLists::*transitionList;
  // How many the list holds; with a procedure chosen, its transitions and
  // `countedRows` rows more.
  int32_t FmcStateRecord::*count;
  int32_t countedRows;
  int32_t FmcStateRecord::*selected;
  int16_t FmcStateRecord::*page;
  // The route its page works on (1 or 2; else another airport's page), the
  // page's lists, loaded before a key acts, and the airport it comes from.
  int16_t FmcStateRecord::*routeShown;
  void (*loadLists)(FmcModule& m);
  void (*airport)(FmcModule& m, char (&airport)[8]);
  // The route's field of its name and the page's of its chosen transition.
  std::span<char> (*name)(RouteRecord& route);
  std::span<char> (*transition)(FmcStateRecord& s);
  // Its legs out of the route before it goes in again.
  void (*takeOut)(RouteRecord& route, bool activeRoute);
  // Its legs from the library into an empty work route: how many came.
  int32_t (*load)(FmcModule& m, RouteRecord& work, const char* airport, const char* name);
  // The work route joined to the route: SPLICE_ROUTE_FULL when it does not fit.
  int32_t (*splice)(RouteRecord& work, RouteRecord& route);
  // Its runway part behind the splice: false when the route would pass its limit.
  bool (*runwayPart)(FmcModule& m, RouteRecord& route);
  // Its transitions: LoadTransitionLegs' kind, their splice, and what must still
  // fit after it (false: the route would pass its limit).
  int32_t transitionKind;
  int32_t (*spliceTransition)(RouteRecord& work, RouteRecord& route);
  bool (*transitionFits)(FmcModule& m, RouteRecord& route, bool activeRoute);
  // The page's lists, freed after a choice.
  void (*freeLists)(ProcedurePageLists& lists);
};

extern const ProcedureKind kSidKind;
extern const ProcedureKind kStarKind;
extern const ProcedureKind kApproachKind;

// The route's procedure of the kind again, from the airport's library, with
// its runway part: false when the route would pass its limit; *loaded says
// whether legs came back.
bool PutProcedure(FmcModule& m, const ProcedureKind& kind, RouteRecord& route, const char* airport, bool* loaded);

// Procedure n of the kind's list (1 on) in place of the route's one.
EntryResult ChooseProcedure(FmcModule& m, const ProcedureKind& kind, int32_t routeNumber, int32_t n);
// Transition n of the kind's transition list under the route's procedure; the
// page names it also when none of its legs came while namedWithoutLegs.
EntryResult ChooseTransition(FmcModule& m, const ProcedureKind& kind, int32_t routeNumber, int32_t n,
                             bool namedWithoutLegs);

// The sub-page a list key (1-10) of the kind's page acts on, the page's lists
// loaded; 0 when the key does nothing (another airport's page, another key).
int32_t ListKeyPage(FmcModule& m, const ProcedureKind& kind, int32_t key);
// 1L-5L (key 1-5) on sub-page `page`: a procedure of the list, five to a
// sub-page, until one is chosen; then from 2L a transition, four to a sub-page.
EntryResult OnProcedureColumnKey(FmcModule& m, const ProcedureKind& kind, int32_t key, int32_t page);

// The page's airport (FmcStateRecord.depArrAirport) as a terminated text.
void PageAirport(const FmcStateRecord& s, char (&airport)[8]);
