// The scan of the stations around the aircraft: the two stations received on the
// VOR receivers and the four nearest, written into the six nearby-navaid entries.
#pragma once

#include "common/systems/nav_database_arrays.h"

struct NavRadioRecord;
struct AutoflightRecord;

namespace acsys {

struct NavaidScanInputs {
  double latDeg = 0, lonDeg = 0;  // own position
  double radioAltitudeFt = 0;
  double altitudeFt = 0;      // token 74
  double magVarDeg = 0;       // token 82
  int32_t efisModeCapt = 0;   // EfisMode of each side
  int32_t efisModeFo = 0;
  const NavRadioRecord* navRadio = nullptr;    // the FMC's tuning; null before it runs
  const AutoflightRecord* autoflight = nullptr;
};

// Rebuilds entries from the arrays.
void ScanNavaids(const NavDatabaseArrays& arrays, const NavaidScanInputs& in,
                 NearbyNavaid entries[NEARBY_NAVAID_COUNT]);

// Slant range from a ground distance and a height above it.
double SlantRangeNm(double groundNm, double heightFt);

}  // namespace acsys
