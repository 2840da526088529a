// The entries of RTE page 1: ORIGIN, DEST, RUNWAY, FLT NO and CO ROUTE of the
// route the page shows (n = 1 or 2). Each does nothing while a message is shown.
#pragma once

#include <cstdint>

#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"

struct FmcModule;

enum RteAirportField : int32_t { RTE_ORIGIN = 0, RTE_DESTINATION = 1 };

EntryResult EnterRteOriginDest(const EntryScratchpad& sp, FmcModule& m, int32_t n, RteAirportField which);
EntryResult EnterRteRunway(const EntryScratchpad& sp, FmcModule& m, int32_t n);
EntryResult EnterRteFlightNumber(const EntryScratchpad& sp, FmcModule& m);
EntryResult EnterRteCoRoute(const EntryScratchpad& sp, FmcModule& m, int32_t n);
