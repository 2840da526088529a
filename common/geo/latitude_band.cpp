#include "common/geo/latitude_band.h"

int CompareLatitudeWithin(float key, float element, double toleranceDeg) {
  const double k = key;
  const double v = element;
  if (v - k > toleranceDeg) return -1;
  if (k - v > toleranceDeg) return 1;
  return 0;
}

int CompareLatitude(const void* key, const void* element) {
  return CompareLatitudeWithin(*static_cast<const float*>(key), *static_cast<const float*>(element), 3.0);
}

int LatitudeBandStart(const float* lats, int count, float keyDeg, double toleranceDeg) {
  if (lats == nullptr || count <= 0) return -1;
  int low = 0;
  int high = count - 1;
  int found = -1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int c = CompareLatitudeWithin(keyDeg, lats[mid], toleranceDeg);
    if (c == 0) {
      found = mid;
      break;
    }
    if (c < 0) high = mid - 1;
    else low = mid + 1;
  }
  if (found < 0) return -1;
  while (found > 0 && CompareLatitudeWithin(keyDeg, lats[found - 1], toleranceDeg) == 0) --found;
  return found;
}
