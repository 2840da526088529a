#include "acsys/tcas/traffic_picture.h"

namespace acsys {
namespace {

TrafficPicture::Position At(double latitude, double longitude, double altitudeFt) {
  return {static_cast<float>(latitude), static_cast<float>(longitude), static_cast<float>(altitudeFt)};
}

}  // namespace

void TakeTrafficPicture(const TrafficEntry (&entries)[TRAFFIC_ENTRY_COUNT], double ownLatitude,
                        double ownLongitude, double ownAltitudeFt, TrafficPicture* picture) {
  picture->own = At(ownLatitude, ownLongitude, ownAltitudeFt);
  for (int i = 0; i < TRAFFIC_ENTRY_COUNT; ++i) {
    const TrafficEntry& e = entries[i];
    picture->objectIds[i] = e.objectId;
    // An empty slot's stale values are no part of the picture.
    picture->targets[i] = e.objectId != 0 ? At(e.latitude, e.longitude, e.altitude) : TrafficPicture::Position{};
  }
}

}  // namespace acsys
