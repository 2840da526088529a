/*
 * Stores legs of the active route as procedures in an airport's file through the procedures
 * library. An item key checks the route and records pendingSave; for most items it also loads a
 * list from which the crew picks runways or a procedure. The save then turns pendingSave, the
 * stored names and the route into two library calls, the declaration first and the legs second.
 * Only when both return 1 does pendingSave go back to SAVE_NONE. arrRightCount has two uses: the
 * number of selected entries on the runway pages, the number of the picked entry on SAVE TRANS.
 */
#include "fmcore/route/saving/procedure_saving.h"

#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/leg_editing/leg_queries.h"
#include "fmcore/route/saving/route_saving.h"
#include "fmcore/route/saving/runway_choice.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/scratchpad_messages.h"
#include "host/win/windows.h"

namespace {

// ActiveSaveRoute takes every state but RTE1_ACTIVE as RTE 2, so the item key asks here first
// whether a route is active at all.
bool RouteIsActive(const FmcStateRecord& s) { return s.activeRouteState == RTE1_ACTIVE || s.activeRouteState == RTE2_ACTIVE; }

template <size_t N>
bool Has(const char (&field)[N]) {
  return field[0] != '\0';
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(fixedtext::View(field));
}

// The procedure list of SAVE TRANS: SIDs of the origin for items 5 and 8,
// STARs of the destination for 6 and 9, approaches of the destination for 7.
EntryResult LoadSaveTransList(FmcModule& m, const RouteRecord& route) {
  FmcStateRecord& s = m.fmcState;
  ProcedurePageLists& lists = m.pageLists;
  // The old list is freed and the pointer cleared before anything can fail, so a missing library
  // or an empty answer leaves no pointer to freed entries.
  FreeProcedureList(lists.approachList);
  lists.approachList = nullptr;
  s.arrLeftCount = 0;
  const bool sids = s.pendingSave == SAVE_SID_TRANSITION || s.pendingSave == SAVE_SID_RUNWAY_LEGS;
  // List kinds are 1 for SIDs, 2 for STARs and 3 for approaches. Item 9 is neither a SID item nor
  // item 7, so it gets 2 and the destination's STARs.
  const int32_t kind = sids ? 1 : s.pendingSave == SAVE_APPROACH_TRANSITION ? 3 : 2;
  const std::string airport = sids ? Text(route.origin) : Text(route.destination);
  if (m.proclibHandle != nullptr) {
    RefreshXmlFileInfoEntry(m.proclibHandle, m.getXmlFileInfoEntry);
    lists.approachList = GetProcedureList(m.getXmlFileInfoEntry, airport.c_str(), kind, &s.arrLeftCount);
  }
  if (lists.approachList == nullptr) {
    s.arrLeftCount = 0;
    return EntryResult::Refused(MSG_NO_VALID_PROCS);
  }
  return EntryResult::Show(PAGE_SAVE_TRANS);
}

// The runway choices of CHOOSE SID RWYS (sidList, depLeftCount) or CHOOSE STAR
// RWYS (starList, arrLeftCount), "<All>" selected.
EntryResult LoadRunwayChoices(FmcModule& m, bool sid, const char* airport) {
  FmcStateRecord& s = m.fmcState;
  // References to the fields in the module state, so the free and the rebuild below replace the
  // page's own list and count.
  ProcedureListNode*& list = sid ? m.pageLists.sidList : m.pageLists.starList;
  int32_t& count = sid ? s.depLeftCount : s.arrLeftCount;
  FreeProcedureList(list);
  list = BuildRunwayChoiceList(m.navDb, airport, &count);
  if (list == nullptr) return EntryResult::Refused(MSG_NO_VALID_PROCS);
  // "<All>" is the one entry selected in a new list, and Toggle counts on from this 1, for SID
  // runways as well.
  s.arrRightCount = 1;
  return EntryResult::Show(sid ? PAGE_CHOOSE_SID_RWYS : PAGE_CHOOSE_STAR_RWYS);
}

// The two calls of one save and the texts they carry.
struct SaveCall {
  // The texts are copies owned by this struct, so the pointers OrNull takes from them hold through
  // both library calls.
  std::string airport;
  std::string name;
  std::string second;  // transition name or runway designator; "" goes as null
  std::string runways;  // runway text; "" goes as null
  // The operation codes of the two calls: declare goes out with a null route, legs with the route
  // itself.
  int32_t declare = 0;
  int32_t legs = 0;
};

// Maps the pending item to its airport, texts and operation codes. Transition items put the
// transition name in `second`, runway-legs items the route's runway designator. Only a SID or STAR
// saved from the legs carries a runway text.
SaveCall CallFor(const FmcStateRecord& s, const RouteRecord& route, ProcedureListNode* runwayChoices) {
  SaveCall c;
  const std::string origin = Text(route.origin), destination = Text(route.destination);
  switch (s.pendingSave) {
    case SAVE_LEGS_AS_SID:
      c = {origin, Text(s.procSaveName), "", RunwayChoiceText(runwayChoices), PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID};
      break;
    case SAVE_LEGS_AS_ARRIVAL:
      // One item covers two kinds of arrival: with a runway leg in the route it is written as an
      // approach, without one as a STAR for the chosen runways.
      if (HasRunwayLeg(route))
        c = {destination, Text(s.arrivalSaveName), "", "", PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH};
      else
        c = {destination, Text(s.arrivalSaveName), "", RunwayChoiceText(runwayChoices), PROCLIB_DECLARE_STAR,
             PROCLIB_WRITE_STAR};
      break;
    case SAVE_SID_TRANSITION:
      c = {origin, Text(s.procSaveName), Text(s.transSaveName), "", PROCLIB_DECLARE_SID_TRANSITION,
           PROCLIB_WRITE_SID_TRANSITION};
      break;
    case SAVE_STAR_TRANSITION:
      c = {destination, Text(s.procSaveName), Text(s.transSaveName), "", PROCLIB_DECLARE_STAR_TRANSITION,
           PROCLIB_WRITE_STAR_TRANSITION};
      break;
    case SAVE_APPROACH_TRANSITION:
      c = {destination, Text(s.procSaveName), Text(s.transSaveName), "", PROCLIB_DECLARE_APPROACH_TRANSITION,
           PROCLIB_WRITE_APPROACH_TRANSITION};
      break;
    case SAVE_SID_RUNWAY_LEGS:
      c = {origin, Text(s.procSaveName), Text(route.originRunway.runway), "", PROCLIB_DECLARE_SID_RUNWAY_LEGS,
           PROCLIB_WRITE_SID_RUNWAY_LEGS};
      break;
    case SAVE_STAR_RUNWAY_LEGS:
      c = {destination, Text(s.procSaveName), Text(route.destRunway.runway), "", PROCLIB_DECLARE_STAR_RUNWAY_LEGS,
           PROCLIB_WRITE_STAR_RUNWAY_LEGS};
      break;
    default: break;
  }
  return c;
}

// The pointer is good only as long as the string passed in lives, so this must not be given a
// temporary whose result is kept.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

const RouteRecord& ActiveSaveRoute(const RouteSlots& routes, const FmcStateRecord& s) {
  return routes[s.activeRouteState == RTE1_ACTIVE ? ROUTE_RTE1 : ROUTE_RTE2];
}

EntryResult OnProcedureSaveKey(FmcModule& m, int32_t item) {
  FmcStateRecord& s = m.fmcState;
  if (item < SAVE_LEGS_AS_SID || item > SAVE_STAR_RUNWAY_LEGS) return EntryResult::Stay();
  if (!RouteIsActive(s)) return EntryResult::Refused(MSG_NO_ACTIVE_ROUTE);
  const RouteRecord& route = ActiveSaveRoute(m.routes, m.fmcState);
  // Items 3, 5 and 8 belong to the origin; the others belong to the destination, and item 9 needs
  // the origin filled in as well.
  const bool fromOrigin = item == SAVE_LEGS_AS_SID || item == SAVE_SID_TRANSITION || item == SAVE_SID_RUNWAY_LEGS;
  if (item == SAVE_STAR_RUNWAY_LEGS) {
    if (!Has(route.origin) || !Has(route.destination)) return EntryResult::Refused(MSG_ORIGIN_AND_DEST_REQD);
    if (!Has(route.destRunway.runway)) return EntryResult::Refused(MSG_ARR_RWY_REQUIRED);
  } else if (fromOrigin) {
    if (!Has(route.origin)) return EntryResult::Refused(MSG_ORIGIN_REQD);
    if (item == SAVE_SID_RUNWAY_LEGS && !Has(route.originRunway.runway)) return EntryResult::Refused(MSG_DEP_RWY_REQUIRED);
  } else if (!Has(route.destination)) {
    return EntryResult::Refused(MSG_DEST_REQD);
  }
  // Set only once the checks have passed, so a key they refuse leaves the earlier pending item
  // alone. It must be set before the lists load, as LoadSaveTransList reads it to pick airport and
  // kind.
  s.pendingSave = item;
  s.arrRightCount = 0;
  switch (item) {
    case SAVE_LEGS_AS_SID:
      s.depPage = 1;
      return LoadRunwayChoices(m, true, Text(route.origin).c_str());
    case SAVE_LEGS_AS_ARRIVAL:
      if (HasRunwayLeg(route)) return EntryResult::Stay();  // an approach: its name is entered here
      s.arrPage = 1;
      return LoadRunwayChoices(m, false, Text(route.destination).c_str());
    default:
      s.arrPage = 1;
      return LoadSaveTransList(m, route);
  }
}

ProcedureSave PerformProcedureSave(FmcModule& m, ProcedureListNode* runwayChoices) {
  constexpr ProcedureSave kNotSaved{ProcedureSaveResult::kNotSaved, EntryResult::Stay()};
  FmcStateRecord& s = m.fmcState;
  if (s.pendingSave < SAVE_LEGS_AS_SID || s.pendingSave > SAVE_STAR_RUNWAY_LEGS) return kNotSaved;
  if (m.proclibHandle == nullptr) return kNotSaved;
  // Taken afresh at each save: the library may have been reloaded since.
  auto write = reinterpret_cast<GetXmlWriteProc>(GetProcAddress(m.proclibHandle, "GetXMLWrite"));
  if (write == nullptr) return kNotSaved;
  const RouteRecord& route = ActiveSaveRoute(m.routes, m.fmcState);
  // In the test below, || stops at the first failure: a bad airport code makes no call, and the
  // legs are sent only after the declaration returned 1.
  const SaveCall c = CallFor(s, route, runwayChoices);
  // A route loaded from a file may hold anything as its airport; only a code
  // names a file the library may write.
  if (!IsIcaoCode(c.airport.c_str()) ||
      write(c.airport.c_str(), OrNull(c.name), OrNull(c.second), OrNull(c.runways), c.declare, nullptr) != 1 ||
      write(c.airport.c_str(), OrNull(c.name), OrNull(c.second), OrNull(c.runways), c.legs, &route) != 1) {
    return {ProcedureSaveResult::kRefused, EntryResult::Refused(MSG_PROBLEM_WITH_DB_FILE)};
  }
  // The arrival name has its own field; the other items clear procSaveName, which holds the typed
  // SID name or the procedure picked on SAVE TRANS. This comes after the refusal above, so a
  // failed save keeps its names.
  if (s.pendingSave == SAVE_LEGS_AS_ARRIVAL) {
    std::memset(s.arrivalSaveName, 0, sizeof s.arrivalSaveName);
  } else {
    std::memset(s.procSaveName, 0, sizeof s.procSaveName);
    if (s.pendingSave != SAVE_LEGS_AS_SID) s.arrPage = 0;
  }
  s.pendingSave = SAVE_NONE;
  return {ProcedureSaveResult::kSaved, EntryResult::Stay()};
}

EntryResult SelectSaveTransItem(FmcModule& m, int32_t row) {
  FmcStateRecord& s = m.fmcState;
  // Entries are numbered from 1, five to a page: row 3 of page 2 is 3 + 1 * 5 = 8. A number past
  // the end finds no entry and changes nothing.
  const int32_t n = row + (s.arrPage - 1) * 5;
  const ProcedureListNode* entry = ProcedureListItem(m.pageLists.approachList, n);
  if (entry == nullptr) return EntryResult::Stay();
  s.arrRightCount = n;
  fixedtext::Copy(s.procSaveName, entry->name, sizeof entry->name);
  return EntryResult::Accepted();
}
