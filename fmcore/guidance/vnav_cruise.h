// The VNAV cruise phase: holds the cruise altitude and goes over to the
// descent at the top of descent.
#pragma once

struct VnavTick;

void FlyVnavCruise(VnavTick& t);
