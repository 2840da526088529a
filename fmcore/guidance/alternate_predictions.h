// The alternates' predicted arrival and fuel, by the climb, cruise and descent
// integrators, and their refresh from the main tick.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

struct FmcModule;

// eta and fuel of every alternate found in the database. No prediction (eta -1,
// fuel as it was) without performance model or air data, on a ground speed of 0
// or less, or when any step is not a finite number.
void PredictAlternates(FmcModule& m, const RouteRecord& route);
// Common entries, automatic fill, predictions and the order by arrival; nothing
// during a DIVERT. Returns the mode word.
int32_t ComputeAltnPredictions(FmcModule& m, const RouteRecord& route);
// Each main tick while a route is active: refreshes at once on a request (not on
// the ALTN detail page) or while none found a first alternate, else every 10 s
// or after a detail entry. nowMs is the tick count; pageShown the CDU page on
// the screen (a CduPageId), which the CDU knows; 1 when an immediate refresh ran
// (the tick ends there).
int32_t RefreshAlternates(FmcModule& m, uint32_t nowMs, int32_t pageShown);
