// Bisection over latitude-sorted navigation arrays (ascending latitude), as the
// nearest-airport search, the navaid scan and the map symbols use it: a match is
// any entry within a tolerance of the key latitude, and the callers walk outward
// from the entry found.
#pragma once

#include <cstddef>

// -1 when element - key > tolerance, 1 when key - element > tolerance, else 0.
int CompareLatitudeWithin(float key, float element, float tolerance);

// The comparator of the guidance and navaid searches: a match within 3 degrees.
// Both arguments point to float latitudes; the key comes first.
int CompareLatitude(const void* key, const void* element);

// Index of some entry whose latitude lies within tolerance of key, or -1. The
// latitudes are floats `strideBytes` apart starting at `firstLatitude` (an
// array of records holding a latitude field, or a plain float array).
long FindLatitudeWithin(const void* firstLatitude, std::size_t count, std::size_t strideBytes,
                        float key, float tolerance);

// The lowest index of the band of entries within tolerance of key in a plain
// latitude-sorted float array: a match found by bisection, then the walk down to
// the band's first entry (index 0 included); -1 when no entry is that near, when
// lats is null or count is not positive.
int LatitudeBandStart(const float* lats, int count, float key, float tolerance);
