// What the DEPARTURES and ARRIVALS pages share: the selection marks, the bottom
// line, and its keys (ERASE or INDEX, ROUTE).
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"

struct FmcModule;
struct PageWriter;

// "<ACT>" while route n (1 or 2) is the active route as it stands, "<SEL>"
// otherwise (also while it is modified); null on a page of another airport.
const char* SelectionMark(const FmcStateRecord& s, int32_t routeNumber);
// A mark in the large font at a cell.
void PutMark(const PageWriter& w, const char* mark, int column, int row);
// " < ERASE" while route n is modified, else " < INDEX"; "ROUTE > ".
void PutDepArrBottomLine(const PageWriter& w, const FmcStateRecord& s, int32_t routeNumber);
// The page's sub-page text: "%d/%d" and its spaces; "1/1" when nothing pages.
void PutPageCount(const PageWriter& w, int32_t page, int32_t pages, const char* spaces);

// 6L: ERASE of route n's modification (true), or back to DEP/ARR INDEX (false).
bool EraseOrIndex(FmcModule& m, int32_t routeNumber);
// 6R: RTE page 1 of the route shown, or of the active route (RTE 1 when none).
void OpenRoutePage(FmcModule& m, int32_t routeNumber);
