/*
 * Searches sorted latitudes with a three-way comparison in which everything within the tolerance
 * counts as equal. The bisection stops at whichever match it meets first, and LatitudeBandStart
 * then steps down from there to the lowest one. Both rely on ascending order.
 */
#include "common/geo/latitude_band.h"

#include <cstring>

namespace {

constexpr float kCompareLatitudeToleranceDeg = 3.0f;

// Copies the bytes out, so a latitude inside a record needs no particular alignment.
float LatitudeAt(const void* first, std::size_t index, std::size_t stride) {
    float v;
    std::memcpy(&v, static_cast<const unsigned char*>(first) + index * stride, sizeof v);
    return v;
}

}  // namespace

int CompareLatitudeWithin(float key, float element, float tolerance) {
    if (element - key > tolerance) return -1;
    if (key - element > tolerance) return 1;
    return 0;
}

int CompareLatitude(const void* key, const void* element) {
    float k;
    float v;
    std::memcpy(&k, key, sizeof k);
    std::memcpy(&v, element, sizeof v);
    return CompareLatitudeWithin(k, v, kCompareLatitudeToleranceDeg);
}

// Searches the half-open range [low, high), so a count of 0 skips the loop and gives -1.
long FindLatitudeWithin(const void* firstLatitude, std::size_t count, std::size_t strideBytes,
                        float key, float tolerance) {
    if (firstLatitude == nullptr) return -1;
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        const int c = CompareLatitudeWithin(key, LatitudeAt(firstLatitude, mid, strideBytes), tolerance);
        if (c < 0) {
            high = mid;
        } else if (c > 0) {
            low = mid + 1;
        } else {
            return static_cast<long>(mid);
        }
    }
    return -1;
}

// With latitudes 35, 38, 41, 42, 50, key 40 and tolerance 3, the bisection hits 41 at index 2; 38
// still matches and 35 does not, so the result is 1.
int LatitudeBandStart(const float* lats, int count, float key, float tolerance) {
    if (lats == nullptr || count <= 0) return -1;
    long found = FindLatitudeWithin(lats, static_cast<std::size_t>(count), sizeof(float), key, tolerance);
    if (found < 0) return -1;
    while (found > 0 && CompareLatitudeWithin(key, lats[found - 1], tolerance) == 0) --found;
    return static_cast<int>(found);
}
