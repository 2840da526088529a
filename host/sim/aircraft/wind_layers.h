// Wind by altitude: layers of (altitude, direction the wind blows from, speed),
// linear between layers in its east and north components, constant above the
// highest and below the lowest. No layer: calm.
#pragma once

#include <vector>

namespace sim::aircraft {

struct WindLayer {
  double altitudeFt = 0.0;
  double fromDeg = 0.0;  // true
  double speedKt = 0.0;
};

// The velocity the air moves with, in knots.
struct WindVector {
  double eastKt = 0.0;
  double northKt = 0.0;
};

class WindLayers {
 public:
  // Replaces a layer at the same altitude; keeps the layers ordered by altitude.
  void Set(const WindLayer& layer);
  void Clear() { layers_.clear(); }
  WindVector At(double altitudeFt) const;
  const std::vector<WindLayer>& Layers() const { return layers_; }

 private:
  std::vector<WindLayer> layers_;
};

WindVector WindFrom(double fromDeg, double speedKt);

}  // namespace sim::aircraft
