// The FIX INFO entries: the reference fix (typed, picked up from LEGS or chosen
// on SELECT DESIRED WAYPOINT), the three radial/distance lines, the abeam point
// and ERASE. Each works on the record of the FIX INFO sub-page shown.
#pragma once

#include <cstdint>

#include "common/fmc/fix_info_record.h"
#include "common/fmc/route_leg.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/ident_match_counts.h"

struct FmcModule;

// The record of the sub-page shown (a sub-page below 1 counts as 1).
FixInfoRecord& ShownFixInfo(FmcModule& m);
const FixInfoRecord& ShownFixInfo(const FmcModule& m);

// The FixKind an ident's match counts give: VOR, VOR-DME, DME, VORTAC, airport,
// fix, else VOR.
int32_t FixKindOfMatches(const IdentMatchCounts& counts);

// Makes `fix` the record's new fix (its links dropped): a fix entered, no
// radial, distance or abeam line, no recompute requested; the entry accepted.
EntryResult SetUpFixInfoFix(FixInfoRecord& record, const RouteLeg& fix);

// "/" and one to three digits, 1 to 511.
bool ParseFixDistance(const char* text, int32_t* distance);

EntryResult EnterFixInfoFix(FmcModule& m);                     // 1L
EntryResult EnterFixInfoRadialDistance(FmcModule& m, int32_t line);   // 2L-4L: line 1-3
EntryResult EnterFixInfoAbeam(FmcModule& m);                       // 5L
void EraseFixInfo(FmcModule& m);                               // 6L
