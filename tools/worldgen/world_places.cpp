/*
 * Scatters positions over weighted regions and moves positions along a course. The sampler draws
 * its population centres once, on construction, then each sample picks a region, one of its
 * centres and a Gaussian offset. All draws come from the caller's generator, which must outlive
 * the sampler.
 */
#include "world_places.h"

#include <algorithm>
#include <cmath>

namespace worldgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<Region> WorldRegions() {
  return {
      {25, 49, -125, -67, 0.40, {"K"}, 12},                     // contiguous US
      {43, 70, -140, -53, 0.06, {"C"}, 18},                     // Canada
      {55, 71, -168, -130, 0.02, {"PA"}, 20},                   // Alaska
      {36, 62, -10, 30, 0.14, {"EG", "ED", "LF", "LE", "LI", "EH", "EB", "ES", "EN", "EF",
                               "EP", "LK", "LO", "LS", "EI", "LP", "LH", "LR"}, 2},
      {45, 70, 30, 180, 0.04, {"U"}, 10},                       // Russia
      {20, 46, 100, 146, 0.06, {"Z", "RJ", "RK", "RC"}, -5},    // East Asia
      {5, 40, 35, 100, 0.05, {"O", "V"}, 1},                    // Middle East, South Asia
      {-35, 35, -17, 50, 0.05, {"F", "D", "H", "G"}, -3},       // Africa
      {-55, 12, -81, -35, 0.08, {"S"}, -12},                    // South America
      {8, 25, -110, -60, 0.03, {"M", "T"}, 2},                  // Central America
      {-45, -10, 113, 178, 0.06, {"Y", "NZ"}, 10},              // Australia, New Zealand
      {-10, 20, 95, 140, 0.01, {"W", "RP"}, 0},                 // South-east Asia
  };
}

}  // namespace

// The result lies in [-180, 180), so 180 itself becomes -180.
double WrapLongitude(double lon) {
  while (lon >= 180.0) lon -= 360.0;
  while (lon < -180.0) lon += 360.0;
  return lon;
}

void StepAlong(double& lat, double& lon, double courseDeg, double nm) {
  double c = courseDeg * kPi / 180.0;
  double dLat = nm * std::cos(c) / 60.0;
  // The floor limits the longitude step near the poles: 60 nm due east moves 20 degrees at most.
  double cosLat = std::max(0.05, std::cos(lat * kPi / 180.0));
  lat = std::clamp(lat + dLat, -89.9, 89.9);
  lon = WrapLongitude(lon + nm * std::sin(c) / 60.0 / cosLat);
}

PlaceSampler::PlaceSampler(WorldRng& rng) : rng_(rng), regions_(WorldRegions()) {
  for (const Region& r : regions_) {
    totalWeight_ += r.weight;
    std::vector<Centre> cs;
    // Truncated: weight 0.05 gives 10 + 7 = 17 centres.
    int n = 10 + static_cast<int>(r.weight * 150);
    for (int i = 0; i < n; ++i)
      cs.push_back({rng_.Uniform(r.latLo, r.latHi), rng_.Uniform(r.lonLo, r.lonHi),
                    rng_.Uniform(0.5, 3.0)});
    centres_.push_back(std::move(cs));
  }
}

Place PlaceSampler::Sample() {
  double pick = rng_.Uniform() * totalWeight_;
  int ri = 0;
  // Picking 0.45 leaves 0.05 after the first region's 0.40, which falls within the second's 0.06.
  // The index bound lets the last region absorb any rounding remainder.
  while (ri + 1 < static_cast<int>(regions_.size()) && pick >= regions_[ri].weight) {
    pick -= regions_[ri].weight;
    ++ri;
  }
  const Region& r = regions_[ri];
  const auto& cs = centres_[ri];
  const Centre& c = cs[rng_.Range(0, static_cast<int>(cs.size()) - 1)];
  double lat = std::clamp(c.lat + rng_.Gauss() * c.spread, r.latLo - 2.0, r.latHi + 2.0);
  double lon = c.lon + rng_.Gauss() * c.spread * 1.3;
  // Clamp before wrapping: a box ending at 180 allows 182, which then becomes -178; wrapped first,
  // it would be clamped to the western edge.
  lon = std::clamp(lon, r.lonLo - 2.0, r.lonHi + 2.0);
  return {std::clamp(lat, -85.0, 85.0), WrapLongitude(lon), ri};
}

Place PlaceSampler::SampleAnywhere() {
  // Only the region index is kept from this draw, so RegionOf works but need not match the new
  // position.
  Place p = Sample();
  p.lat = rng_.Uniform(-60.0, 70.0);
  p.lon = rng_.Uniform(-180.0, 180.0);
  return p;
}

}  // namespace worldgen
