// The magnetic variation the route entries use: the 1995 field model on 1 January
// 1989 at sea level, in degrees east.
#pragma once

double ModelVariationDeg(double latDeg, double lonDeg);
