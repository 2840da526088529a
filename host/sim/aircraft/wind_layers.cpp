/*
 * Keeps wind layers sorted by altitude and interpolates between them. Set maintains the order and
 * the distinct altitudes that At relies on, and WindFrom turns each layer's direction into
 * components first.
 */
#include "host/sim/aircraft/wind_layers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim::aircraft {

WindVector WindFrom(double fromDeg, double speedKt) {
  // A wind from the north blows toward the south.
  const double toward = (fromDeg + 180.0) * std::numbers::pi / 180.0;
  // East is the sine and north the cosine: wind from 270 blows toward 90, so all its speed is
  // east.
  return {speedKt * std::sin(toward), speedKt * std::cos(toward)};
}

void WindLayers::Set(const WindLayer& layer) {
  auto at = std::lower_bound(layers_.begin(), layers_.end(), layer.altitudeFt,
                             [](const WindLayer& l, double alt) { return l.altitudeFt < alt; });
  if (at != layers_.end() && at->altitudeFt == layer.altitudeFt) {
    *at = layer;
  } else {
    layers_.insert(at, layer);
  }
}

WindVector WindLayers::At(double altitudeFt) const {
  if (layers_.empty()) return {};
  if (altitudeFt <= layers_.front().altitudeFt) return WindFrom(layers_.front().fromDeg, layers_.front().speedKt);
  if (altitudeFt >= layers_.back().altitudeFt) return WindFrom(layers_.back().fromDeg, layers_.back().speedKt);
  // The altitude now lies between the first and last layers, so there are at least two and the
  // search stops by the last.
  size_t i = 1;
  while (layers_[i].altitudeFt < altitudeFt) ++i;
  const WindLayer& lo = layers_[i - 1];
  const WindLayer& hi = layers_[i];
  // Never divides by zero, because Set replaces a layer of equal altitude.
  const double f = (altitudeFt - lo.altitudeFt) / (hi.altitudeFt - lo.altitudeFt);
  const WindVector a = WindFrom(lo.fromDeg, lo.speedKt);
  const WindVector b = WindFrom(hi.fromDeg, hi.speedKt);
  return {a.eastKt + (b.eastKt - a.eastKt) * f, a.northKt + (b.northKt - a.northKt) * f};
}

}  // namespace sim::aircraft
