// What the DEPARTURES and ARRIVALS pages share: the selection marks, the
// procedure columns, the bottom line, and its keys (ERASE or INDEX, ROUTE).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fmc/fmc_state_record.h"
#include "common/procedures/proclib_interface.h"

struct FmcModule;
struct PageWriter;

// "<ACT>" while route n (1 or 2) is the active route as it stands, "<SEL>"
// otherwise (also while it is modified); null on a page of another airport.
const char* SelectionMark(const FmcStateRecord& s, int32_t routeNumber);
// A mark in the large font at a cell.
void PutMark(const PageWriter& w, const char* mark, int column, int row);
// A procedure column: the left one of both pages, the approaches of ARRIVALS.
struct ProcedureColumn {
  bool right;                             // the right column (text from 4, mark at 3)
  bool chosen;                            // a procedure of a route's page is chosen
  std::string_view procedure;             // the route's one ("" on another airport's page)
  std::string_view transition;            // the chosen transition ("" while none)
  const ProcedureListNode* transitions;   // under the chosen procedure, four to a sub-page
  int32_t page;
  int32_t count;                          // the page's count of the column
};
// The chosen procedure on 1L (1R) with its mark, TRANS and under it the chosen
// transition (marked) or those to choose from; "-NONE-" when it has none.
void PutChosenProcedure(const PageWriter& w, const ProcedureColumn& c, const char* mark);
// The left column: the chosen procedure, else the procedures listed, five to a
// sub-page, the route's one marked; "-NONE-" on 1L without a list.
void PutLeftProcedureColumn(const PageWriter& w, const ProcedureColumn& c, const ProcedureListNode* procedures,
                            const char* mark);
// A list name is the route's: the field (up to its end) holds that name.
bool SameName(const char* listed, std::string_view field);

// " < ERASE" while route n is modified, else " < INDEX"; "ROUTE > ".
void PutDepArrBottomLine(const PageWriter& w, const FmcStateRecord& s, int32_t routeNumber);
// The page's sub-page text: "%d/%d" and its spaces; "1/1" when nothing pages.
void PutPageCount(const PageWriter& w, int32_t page, int32_t pages, const char* spaces);

// 6L: ERASE of route n's modification (true), or back to DEP/ARR INDEX (false).
bool EraseOrIndex(FmcModule& m, int32_t routeNumber);
// 6R: RTE page 1 of the route shown, or of the active route (RTE 1 when none).
void OpenRoutePage(FmcModule& m, int32_t routeNumber);
