// APPROACH REF: the runway of interest (the origin's early in the flight, the
// destination's later), the gross weight entry that holds for 30 s, the VREF
// copy-downs and the FLAP/SPD entry. All of it works on the ApproachRefRecord
// that the displays read.
#pragma once

#include <cstdint>

#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/nav_database_state.h"

// Fills the runway copy when it is empty. route: the route flown, or null.
void SelectApproachRefRunway(ApproachRefRecord& rec, const FmcStateRecord& s, const RouteRecord* route,
                             const NavDatabase& db);
// index 1, 2, 3: flaps 20, 25, 30.
EntryResult CopyFlapVrefToScratchpad(int32_t index, const ApproachRefRecord& rec, const EntryScratchpad& sp);
EntryResult EnterApproachFlapSpeed(ApproachRefRecord& rec, const EntryScratchpad& sp);
// A weight accepted (the result accepts and rec.weightEntered is set): the caller
// then starts the 30 s timer afresh.
EntryResult EnterApproachGrossWeight(ApproachRefRecord& rec, const EntryScratchpad& sp, int32_t weightInKg);
