// The systems module's three inertial reference units. An aligned unit (NAV)
// reports the aircraft's position and true heading as the simulator holds them;
// a unit that is aligning, or in any other mode, reports no solution. This is
// the one place where the IRS take the aircraft's position from the simulator.
#pragma once

#include <cstdint>
#include <functional>

#include "common/systems/irs_record.h"

namespace systems {

// Reads one of the simulator's token variables, in the simulator's own units.
using SimulatorVariables = std::function<double(int32_t token)>;

// The aircraft as the IRS sense it: degrees, north and east positive.
struct AircraftAttitude {
  bool placed = false;  // false while the simulator has no position (0/0)
  double latitude = 0.0;
  double longitude = 0.0;
  double trueHeading = 0.0;  // 0 to below 360
};

// Tokens 71 and 72 (latitude and longitude, raw units) and 86 (true heading).
AircraftAttitude ReadAircraft(const SimulatorVariables& variables);

class IrsUnits {
 public:
  // Forgets alignments in progress and held values.
  void Reset();
  // The unit starts aligning and is in NAV after alignMs of ticks (at once for 0);
  // it follows the aircraft again, whatever a script had set.
  void Align(IrsRecord& irs, int unit, uint64_t alignMs);
  // A mode set by hand ends an alignment in progress.
  void ModeSet(int unit);
  // A position or heading set by hand holds (a scripted IRS error) until the
  // unit is aligned again.
  void PositionSet(int unit);
  void HeadingSet(int unit);
  // Runs the alignments on and writes each unit's solution.
  void Tick(IrsRecord& irs, uint64_t elapsedMs, const AircraftAttitude& aircraft);

 private:
  struct Unit {
    bool aligning = false;
    uint64_t alignRemainingMs = 0;
    bool positionHeld = false;
    bool headingHeld = false;
  };
  Unit units_[IRS_COUNT];
};

}  // namespace systems
