// The magnetic variation the route entries use: the 1995 field model on 1 January
// 1989 at sea level, in degrees east; and courses folded into 0..360.
#pragma once

double ModelVariationDeg(double latDeg, double lonDeg);
double FoldDegrees(double degrees);
