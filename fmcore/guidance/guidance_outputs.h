// What one guidance cycle produces for the systems module's autoflight, the
// displays and the CDU: the LNAV steering, the VNAV targets, phase and
// sub-modes, the descent path's angles, the descent constraint, the T/D
// distance, the recalculation request the cycle takes or raises, and the six
// nearest airports the predictions find. Each field is the systems record's
// field of the same name and type. A cycle starts from the values last
// published, so a field it does not write keeps its value, and a later step
// of the cycle reads what an earlier one wrote here; the module publishes the
// whole into the systems record once, when the cycle ends.
#pragma once

#include <cstdint>

#include "common/systems/nearest_airport.h"

struct GuidanceOutputs {
  int32_t lnavStatus = 0;  // LnavStatusValue
  float lnavCourse = 0.0f;
  int32_t constraintAltitude = 0;
  int32_t lnavValid = 0;
  int32_t vnavTargetSpeed = 0;
  int32_t commandedSpeed = 0;
  int32_t vnavTargetAltitude = 0;
  int32_t vnavVerticalSpeed = 0;
  int32_t verticalDeviation = 0;
  int32_t vnavRecalcRequest = 0;
  double todDistance = 0.0;
  int32_t vnavPhaseCode = 0;        // VnavPhaseCodeValue
  int32_t autothrottleSubmode = 0;  // AutothrottleSubmodeValue
  int32_t pitchSubmode = 0;         // PitchSubmodeValue
  float currentPathAngle = 0.0f;
  float requiredPathAngle = 0.0f;
  float requiredVerticalSpeed = 0.0f;
  NearestAirport nearestAirports[NEAREST_AIRPORT_COUNT] = {};
};
