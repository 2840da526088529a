// The APPROACH REF record brought up to date while the page is shown: the
// runway of interest, the FMC gross weight unless the pilot's holds, and the
// three VREFs whenever they are due afresh.
#pragma once

#include "common/fmc/approach_ref_record.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/nav_database_state.h"

// What the record is brought up to date from: the active performance data, the
// state record, the route flown (null when none) and the navigation database.
struct ApproachRefSources {
  const PerfRecord& perf;
  const FmcStateRecord& state;
  const RouteRecord* flown;
  const NavDatabase& navDb;
};

// altitudeM: the simulator's altitude in metres (token 73).
void UpdateApproachRef(ApproachRefRecord& rec, const ApproachRefSources& from, double altitudeM);
