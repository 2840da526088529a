// The threat rules of the TCAS logic stand-in (README.md): range, relative
// altitude and their closure rates give each intruder's threat level.
#pragma once

#include <cstdint>

namespace tcaslogic {

struct Encounter {
  double rangeNm = 0;
  double relativeAltitudeFt = 0;  // intruder above the own aircraft: positive
  double rangeRateNmPerS = 0;     // negative while closing
  double altitudeGapRateFtPerS = 0;  // rate of |relative altitude|; negative while closing
  double intruderClimbFpm = 0;
  bool known = false;  // rates from a previous cycle
  int32_t previousThreat = 0;  // this intruder's level in the previous cycle
};

struct OwnState {
  int32_t operatingMode = 1;  // 0 TA/RA, 1 standby, 2 TA only
  double radioAltitudeFt = 0;
};

// 0 other, 1 proximate, 2 traffic advisory, 3 resolution advisory.
int32_t ThreatLevel(const Encounter& e, const OwnState& own);
// +1 climbing, -1 descending, 0 level (beyond 500 ft/min).
int32_t VerticalSense(const Encounter& e);

}  // namespace tcaslogic
