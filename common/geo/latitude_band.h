// Bisection over a latitude-sorted float array: the comparator that takes two
// latitudes within a tolerance as equal, and the start of the band of entries
// within that tolerance of a key, which the station scans and the map symbols walk.
#pragma once

// -1 when element - key > toleranceDeg, 1 when key - element > toleranceDeg, else 0.
int CompareLatitudeWithin(float key, float element, double toleranceDeg);

// The bisection comparator of the navigation arrays: key first, then an element,
// both pointing at float latitudes; equal within 3 degrees.
int CompareLatitude(const void* key, const void* element);

// The lowest index of the entries within toleranceDeg of keyDeg in lats (sorted
// by ascending latitude), found by bisection and a walk down from the match;
// -1 when no entry is that near, when lats is null or count is not positive.
int LatitudeBandStart(const float* lats, int count, float keyDeg, double toleranceDeg);
