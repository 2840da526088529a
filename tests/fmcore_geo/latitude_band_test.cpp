// Latitude bisection of the navigation arrays: the comparator's sense and
// tolerance, and a search that finds an entry in the band or reports none.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/geo/latitude_band.h"

namespace {

TEST(LatitudeBand, CompareLatitudeMatchesWithinThreeDegrees) {
    struct Case { float key, element; int expected; };
    const Case cases[] = {
        {47.0f, 47.0f, 0}, {47.0f, 50.0f, 0}, {47.0f, 44.0f, 0},
        {47.0f, 50.5f, -1},  // element above the band: search lower
        {47.0f, 43.5f, 1},   // element below the band: search higher
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareLatitude(&c.key, &c.element), c.expected) << c.key << " vs " << c.element;
    }
}

struct Place {
    char ident[6];
    float lat;
    float lon;
};

TEST(LatitudeBand, FindsAnEntryOfTheBandInARecordArray) {
    std::vector<Place> places;
    for (int i = 0; i < 200; ++i) places.push_back(Place{"P", -80.0f + 0.8f * static_cast<float>(i), 0.0f});
    const long found = FindLatitudeWithin(&places[0].lat, places.size(), sizeof(Place), 47.3f, 0.6667f);
    ASSERT_GE(found, 0);
    EXPECT_LE(std::fabs(places[static_cast<std::size_t>(found)].lat - 47.3f), 0.6667f);
}

TEST(LatitudeBand, ReportsNoneOutsideTheArrayOrWhenEmpty) {
    const std::vector<float> lats = {10.0f, 11.0f, 12.0f, 30.0f, 31.0f};
    EXPECT_EQ(FindLatitudeWithin(lats.data(), lats.size(), sizeof(float), 20.0f, 3.0f), -1);
    EXPECT_EQ(FindLatitudeWithin(lats.data(), lats.size(), sizeof(float), -10.0f, 3.0f), -1);
    EXPECT_EQ(FindLatitudeWithin(lats.data(), 0, sizeof(float), 10.0f, 3.0f), -1);
    EXPECT_EQ(FindLatitudeWithin(nullptr, 5, sizeof(float), 10.0f, 3.0f), -1);
    const long hit = FindLatitudeWithin(lats.data(), lats.size(), sizeof(float), 32.5f, 3.0f);
    ASSERT_GE(hit, 3);
    EXPECT_LE(hit, 4);
}

}  // namespace
