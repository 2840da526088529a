// The candidate window of station scans and map symbols: wraps across the
// antimeridian and widens with latitude, so neither drops a nearby place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/geo/longitude_window.h"

namespace {

TEST(LongitudeWindow, WrapsTheDifferenceIntoHalfACircle) {
    EXPECT_DOUBLE_EQ(WrapLongitudeDelta(0.0), 0.0);
    EXPECT_DOUBLE_EQ(WrapLongitudeDelta(359.0), -1.0);
    EXPECT_DOUBLE_EQ(WrapLongitudeDelta(-359.0), 1.0);
    EXPECT_DOUBLE_EQ(WrapLongitudeDelta(180.0), -180.0);
    EXPECT_DOUBLE_EQ(WrapLongitudeDelta(-180.0), -180.0);
    EXPECT_DOUBLE_EQ(WrapLongitudeDelta(725.0), 5.0);
}

// The wrap is the remainder of the shifted difference, bit for bit, near and
// far from the wrap's edges: a difference that needs no wrapping is rounded
// as one that does (through 180 and back), so the routes and the map built on
// it do not move.
TEST(LongitudeWindow, WrapIsTheRemainderToTheBit) {
    for (const double delta : {0.0, -0.0, 1e-17, -1e-17, 0.1, -0.1, 179.99999999999997, 180.0, -180.0,
                               -179.99999999999997, 359.9, -359.9, 360.0, 540.0, -540.0, 1e6 + 0.3}) {
        double reference = std::fmod(delta + 180.0, 360.0);
        if (reference < 0.0) reference += 360.0;
        reference -= 180.0;
        const double wrapped = WrapLongitudeDelta(delta);
        EXPECT_EQ(std::memcmp(&wrapped, &reference, sizeof wrapped), 0) << delta << ": " << wrapped << " for " << reference;
    }
}

struct WindowCase {
    const char* what;
    double centreLon;
    double lon;
    double lat;
    double halfWidth;
    bool within;
};

class LongitudeWindowCases : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LongitudeWindowCases, DecidesAsTheGeometrySays) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(WithinLongitudeWindow(c.centreLon, c.lon, c.lat, c.halfWidth), c.within) << c.what;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, LongitudeWindowCases,
    ::testing::Values(
        WindowCase{"equator, inside", 10.0, 15.9, 0.0, 6.0, true},
        WindowCase{"equator, outside", 10.0, 16.1, 0.0, 6.0, false},
        // 20 nm apart across 180 degrees at the equator.
        WindowCase{"across the antimeridian east to west", 179.9, -179.8, 0.0, 6.0, true},
        WindowCase{"across the antimeridian west to east", -179.9, 179.8, 0.0, 6.0, true},
        // At 60 N a degree of longitude is half as long: 6 degrees cover 12.
        WindowCase{"60 N, widened", 0.0, 11.9, 60.0, 6.0, true},
        WindowCase{"60 N, beyond the widened window", 0.0, 12.1, 60.0, 6.0, false},
        WindowCase{"70 S, widened", 20.0, 5.0, -70.0, 6.0, true},
        WindowCase{"at the pole every longitude", 0.0, 179.0, 90.0, 6.0, true},
        WindowCase{"near the pole capped to the whole circle", 0.0, -150.0, 89.9, 6.0, true},
        WindowCase{"non-finite longitude never", 0.0, kNaN, 10.0, 6.0, false},
        WindowCase{"non-finite latitude takes the whole circle", 0.0, 90.0, kNaN, 6.0, true}));

}  // namespace
