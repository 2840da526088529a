// A point a distance ahead of the aircraft along the flown route, the way the
// predictions measure their distances: from the present position to leg 1,
// then along the legs.
#pragma once

struct PredictionRun;

// False (nothing written) when `nm` is negative or runs past the last leg.
bool PointAheadOnRoute(const PredictionRun& run, double nm, double& lat, double& lon);
