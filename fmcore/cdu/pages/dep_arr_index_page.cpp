/*
 * Shows which airports of the two routes have departure and arrival pages to open, and turns the
 * line keys into codes for OnDepArrIndexKey. Drawing and keys are tied by position alone: text row
 * 2 belongs to key row 1, row 4 to 2, and so on. Moving a line therefore means changing the key
 * table as well.
 */
#include "fmcore/cdu/pages/dep_arr_index_page.h"

#include <cstring>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The origin line (and the destination line two rows down) of one route.
void PutRouteAirports(const PageWriter& w, const RouteRecord& r, int originRow) {
  if (r.origin[0] != '\0') {
    w.Put(" < DEP", 0, originRow, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    w.PutField(r.origin, 2, originRow, CDU_ALIGN_CENTER);
    w.Put("ARR > ", 4, originRow, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  // A route that returns to its origin, such as KSEA to KSEA, gets no second line, because the
  // origin line already offers ARR.
  if (r.destination[0] != '\0' && std::strncmp(r.origin, r.destination, 4) != 0) {
    w.PutField(r.destination, 2, originRow + 2, CDU_ALIGN_CENTER);
    w.Put("ARR > ", 4, originRow + 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}

}  // namespace

void BuildDepArrIndexPage(const FmcModule& m, const PageWriter& w) {
  const int32_t state = m.fmcState.activeRouteState;
  w.Put("DEP/ARR INDEX", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // A route under modification still carries the (ACT) label.
  const bool rte1 = state == RTE1_ACTIVE || state == RTE1_MODIFIED;
  const bool rte2 = state == RTE2_ACTIVE || state == RTE2_MODIFIED;
  w.Put(rte1 ? " RTE 1 (ACT) " : "RTE 1", 2, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutRouteAirports(w, m.Route(ROUTE_RTE1), 2);
  w.Put(rte2 ? " RTE 2 (ACT) " : " RTE 2 ", 2, 5, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutRouteAirports(w, m.Route(ROUTE_RTE2), 6);
  // The OTHER labels stand in the large font on their label line.
  w.Put("  DEP", 0, 11, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("OTHER", 2, 11, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("ARR  ", 4, 11, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("< - - -", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("- - - > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnDepArrIndexLineSelect(FmcModule& m, int row, bool right) {
  // Code 0 means no action. 2L and 4L stay 0 because the destination lines offer arrivals only,
  // and row 5 has no keys.
  int32_t code = 0;
  switch (row) {
    case 1: code = right ? 2 : 1; break;
    case 2: code = right ? 3 : 0; break;
    case 3: code = right ? 5 : 4; break;
    case 4: code = right ? 6 : 0; break;
    case 6: code = right ? 8 : 7; break;
    default: break;
  }
  if (code != 0) ApplyEntryResult(m, OnDepArrIndexKey(m, code));
}
