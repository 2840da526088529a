// Where things are on the generated world: regions weighted roughly as the world's
// airports are (most between 25 and 60 degrees north), with clusters around
// invented population centres inside each region.
#pragma once

#include <string>
#include <vector>

#include "world_rng.h"

namespace worldgen {

struct Region {
  double latLo, latHi, lonLo, lonHi;
  double weight;
  std::vector<std::string> icaoPrefixes;  // one or two letters
  double variation;                       // magnetic variation, degrees east
};

struct Place {
  double lat;
  double lon;
  int region;
};

class PlaceSampler {
 public:
  explicit PlaceSampler(WorldRng& rng);
  // A place near one of the centres of a region picked by weight.
  Place Sample();
  // A place anywhere between 60 S and 70 N (oceanic fixes).
  Place SampleAnywhere();
  const Region& RegionOf(const Place& p) const { return regions_[p.region]; }
  int RegionCount() const { return static_cast<int>(regions_.size()); }
  const Region& RegionAt(int index) const { return regions_[index]; }

 private:
  struct Centre {
    double lat, lon, spread;
  };
  WorldRng& rng_;
  std::vector<Region> regions_;
  std::vector<std::vector<Centre>> centres_;
  double totalWeight_ = 0;
};

double WrapLongitude(double lon);
// Moves a position by a distance in nm along a true course (flat-earth step,
// good enough for runway lengths and airway legs).
void StepAlong(double& lat, double& lon, double courseDeg, double nm);

}  // namespace worldgen
