// Optimum and maximum cruise altitudes by gross weight and trip distance, and the
// distance to the point where a step climb can be made. Fixed tables of the
// aircraft; altitudes in hundreds of feet.
#pragma once

// A trip distance the caller does not know.
inline constexpr float kNoTripDistanceNm = 9999.0f;
// Distance returned when the weight is above the step's limit and the fuel flow
// is 0 or less: the aircraft never gets light enough, so the step lies beyond
// any route.
inline constexpr float kStepNeverReachedNm = 99999.0f;

// Fills the optimum and maximum altitude (hundreds of ft) for a gross weight (lb)
// and trip distance (nm). onGround is the simulator's on-ground flag: on the
// ground a trip under 300 nm takes the short-trip table (both outputs alike),
// else the second long table; in the air the first.
void LookupOptMaxAltitude(float grossWeightLb, float tripDistanceNm, float* optimum,
                          float* maximum, int onGround);

// Distance (nm) flown at a fuel flow (1000 lb/h) and ground speed (kt) until the
// weight is down to what a climb from the cruise altitude by one step allows;
// 0 when the step can be made now.
float StepClimbDistance(float grossWeightLb, float fuelFlowKlbPerHour, float groundSpeedKt,
                        int cruiseAltitudeFt, int stepSizeFt);
