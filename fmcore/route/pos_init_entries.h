// POS INIT entries: SET IRS POS and SET IRS HDG, which align the IRS through
// per-unit biases in the IrsRecord, and REF AIRPORT; and the IRS positions the
// POS pages show, worked out from those biases. The simulator position here is
// read on the entry scale of tokens 71/72 (90 degrees in 10001750 units of
// latitude, 360 in 281474976000000 of longitude), which differs slightly from
// the main tick's.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/systems/irs_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/nav_database_state.h"

// The simulator position on the entry scale, in degrees.
double EntryLatitudeDeg(double latitudeRaw);
double EntryLongitudeDeg(double longitudeRaw);

// An IRS's latitude: its bias (99999, unset, is stored back as 0) plus the
// simulator latitude, folded over the pole.
double IrsLatitude(IrsRecord& irs, int unit, double simLatDeg);
// An IRS's longitude: its east-west bias (nm) over the cosine of its latitude
// plus the simulator longitude, shifted by 180 across a pole and folded into
// -180..180. Where the cosine is below 1e-9 the bias is left out, so the result
// stays finite at the pole.
double IrsLongitude(IrsRecord& irs, int unit, double simLatDeg, double simLonDeg);

// Three digits, or five with "." fourth (163, 163.5): 0 to 360, 360 given as 0.
int ParseHeadingEntry(const char* text, float* heading);

// What SET IRS POS needs besides the scratchpad.
struct IrsPositionInputs {
  IrsRecord& irs;
  const NavDatabase& db;
  const RouteRecord* routeFlown;  // null: no origin check
  double simLatDeg, simLonDeg;    // entry scale
  int32_t& originWarningGiven;
};

// POS INIT 5R: accepted when the position was taken (s.setIrsLat and setIrsLon
// hold it). Away from the route's origin (more than 6 nm) on the ground the
// first try is IRS POS/ORIGIN DISAGREE; the same entry again is taken.
EntryResult EnterPosIrsPosition(const EntryScratchpad& sp, FmcStateRecord& s, const IrsPositionInputs& in);
// POS INIT 5L: the heading into every IRS in mode 2, against the simulator's
// magnetic heading (token 81); s shows it from now (irsHeadingShown, irsHeadingTime).
EntryResult EnterPosIrsHeading(const EntryScratchpad& sp, FmcStateRecord& s, IrsRecord& irs, double magneticHeadingDeg);
// POS INIT 2L (on the ground): the reference airport and its position, into
// s.refAirport.
EntryResult EnterPosRefAirport(const EntryScratchpad& sp, FmcStateRecord& s, const NavDatabase& db);
