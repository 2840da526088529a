/*
 * Resets the cache field by field, since an empty entry is not all zeros.
 */
#include "hsiview/route/route_leg_cache.h"

void ClearRouteLegCache(RouteLegCache& cache) {
  for (int i = 0; i < ROUTE_LEG_CACHE_SIZE; ++i) {
    cache.x[i] = cache.y[i] = 0;
    // DrawRoutePath ends the offset path before the first entry holding this mark, and tests
    // offsetX alone.
    cache.offsetX[i] = NO_OFFSET_POINT;
    cache.offsetY[i] = 0;
    cache.leg[i] = nullptr;
    cache.predictedTime[i] = 0;
    cache.altitude[i] = cache.altitudeAbove[i] = cache.altitudeKind[i] = 0;
    cache.tas[i] = 0;
    cache.constraintFlags[i] = 0;
    // An entry no leg filled breaks the line rather than joining (0, 0).
    cache.discontinuity[i] = 1;
    cache.holdFlag[i] = cache.legKind[i] = cache.procLegType[i] = 0;
    cache.flyOver[i] = cache.turnDirection[i] = 0;
    cache.course[i] = 0;
  }
  // With no points counted, DrawRoutePath returns without drawing.
  cache.count = 0;
  cache.offsetFirst = 0;
  cache.activeWaypointIndex = 0;
}
