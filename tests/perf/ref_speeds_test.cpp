// Reference speeds by gross weight: exact rows, interpolation with rounding up
// at the half knot, the flap columns and the clamped ends of the table.
#include <gtest/gtest.h>

#include <array>

#include "common/perf/ref_speeds.h"

namespace {

struct RefSpeedCase {
    int32_t flaps;
    int32_t weightLb;
    std::array<int32_t, 6> speeds;
};

class RefSpeedTable : public ::testing::TestWithParam<RefSpeedCase> {};

TEST_P(RefSpeedTable, FillsTheSixSpeeds) {
    const RefSpeedCase& c = GetParam();
    int32_t s[6] = {-1, -1, -1, -1, -1, -1};
    LookupRefSpeeds(s, c.flaps, c.weightLb, 15, 433);
    EXPECT_EQ((std::array<int32_t, 6>{s[0], s[1], s[2], s[3], s[4], s[5]}), c.speeds);
    const RefSpeeds r = LookupRefSpeeds(c.flaps, c.weightLb);
    EXPECT_EQ((std::array<int32_t, 6>{r.v1, r.vr, r.v2, r.vref20, r.vref25, r.vref30}), c.speeds);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefSpeedTable,
    ::testing::Values(
        // The 300 row, flaps 5.
        RefSpeedCase{5, 300000, {132, 140, 148, 149, 144, 140}},
        // Halfway between 320 and 300, other flaps: 144.5, 151.5, 146.5, 142.5 round up.
        RefSpeedCase{15, 310000, {131, 136, 145, 152, 147, 143}},
        // Heavier than the first row and lighter than the last take the end rows.
        RefSpeedCase{5, 450000, {166, 170, 175, 179, 171, 179}},
        RefSpeedCase{20, 200000, {104, 109, 122, 128, 123, 119}},
        // Exactly on the ends.
        RefSpeedCase{5, 420000, {166, 170, 175, 179, 171, 179}},
        RefSpeedCase{5, 220000, {106, 114, 127, 128, 123, 119}},
        // Weights below the next thousand truncate: 309,999 lb reads as 309,000.
        RefSpeedCase{5, 309999, {135, 142, 150, 151, 146, 142}}));

}  // namespace
