/*
 * Finds the two weight rows around a gross weight and interpolates six reference speeds between
 * them. The flaps setting only chooses the takeoff columns; the approach speeds come from the same
 * three columns in every case. The record form calls the array form.
 */
#include "common/perf/ref_speeds.h"

namespace {

constexpr int kRows = 11;
constexpr int kColumns = 10;

// Gross weight (1000 lb), then V1/VR/V2 for flaps 5, V1/VR/V2 for other flaps,
// VREF 20/25/30.
constexpr int32_t kRefSpeedTable[kRows][kColumns] = {
    {420, 166, 170, 175, 160, 163, 169, 179, 171, 179},
    {400, 161, 166, 171, 155, 158, 164, 174, 167, 172},
    {380, 155, 161, 167, 150, 154, 160, 169, 162, 166},
    {360, 150, 156, 163, 145, 149, 156, 164, 158, 159},
    {340, 144, 151, 158, 139, 144, 151, 159, 154, 151},
    {320, 138, 145, 153, 134, 139, 147, 154, 149, 145},
    {300, 132, 140, 148, 128, 133, 142, 149, 144, 140},
    {280, 126, 134, 143, 122, 128, 138, 144, 139, 135},
    {260, 120, 127, 138, 116, 122, 133, 139, 134, 130},
    {240, 113, 121, 133, 110, 116, 127, 134, 129, 124},
    {220, 106, 114, 127, 104, 109, 122, 128, 123, 119},
};

}  // namespace

void LookupRefSpeeds(int32_t speeds[6], int32_t flaps, int32_t grossWeightLb,
                     int32_t /*temperature*/, int32_t /*altitude*/) {
    // Row position in single precision, as the table was always read.
    const float c = static_cast<float>(420 - grossWeightLb / 1000) / 20.0f;
    // The integer division above drops the odd pounds, so 350,999 lb counts as 350. That gives c =
    // 3.5: rows 3 and 4 (360 and 340) with f = 0.5.
    int lower = 0;
    int upper = 0;
    float f = 0.0f;
    if (c < 0.0f) {
        lower = upper = 0;
    } else if (c >= static_cast<float>(kRows - 1)) {
        // The end row is used for both bounds because upper = lower + 1 would run past the table
        // at c = 10.
        lower = upper = kRows - 1;
    } else {
        lower = static_cast<int>(c);
        upper = lower + 1;
        f = c - static_cast<float>(lower);
    }
    const int takeoffColumn = flaps == 5 ? 1 : 4;
    const int columns[6] = {takeoffColumn, takeoffColumn + 1, takeoffColumn + 2, 7, 8, 9};
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(kRefSpeedTable[lower][columns[i]]);
        const float b = static_cast<float>(kRefSpeedTable[upper][columns[i]]);
        // Adding 0.5 before the cast rounds these positive speeds to the nearest knot: at 350,000
        // lb VREF 20 lies midway between 164 and 159, and 161.5 becomes 162.
        speeds[i] = static_cast<int32_t>(a + f * (b - a) + 0.5f);
    }
}

RefSpeeds LookupRefSpeeds(int32_t flaps, int32_t grossWeightLb) {
    int32_t s[6] = {};
    LookupRefSpeeds(s, flaps, grossWeightLb, 0, 0);
    return RefSpeeds{s[0], s[1], s[2], s[3], s[4], s[5]};
}
