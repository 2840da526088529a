// Takeoff and approach reference speeds by gross weight, from the aircraft's
// fixed reference speed table.
#pragma once

#include <cstdint>

// The six speeds a lookup fills, in knots.
struct RefSpeeds {
    int32_t v1 = 0;
    int32_t vr = 0;
    int32_t v2 = 0;
    int32_t vref20 = 0;
    int32_t vref25 = 0;
    int32_t vref30 = 0;
};

// Fills speeds[0..2] with V1, VR, V2 (the flaps 5 columns when flaps is 5,
// else the other-flaps columns) and speeds[3..5] with VREF for flaps 20, 25
// and 30, interpolated by weight between the table's 20,000 lb rows (weights
// outside 220,000-420,000 lb take the end row) and rounded to whole knots.
// temperature and altitude are taken for the callers' sake and not used.
void LookupRefSpeeds(int32_t speeds[6], int32_t flaps, int32_t grossWeightLb,
                     int32_t temperature, int32_t altitude);

// The same lookup returned as a record.
RefSpeeds LookupRefSpeeds(int32_t flaps, int32_t grossWeightLb);
