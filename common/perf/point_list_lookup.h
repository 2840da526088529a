#pragma once

struct PerformancePointList;

// y of a point list at x: the first y at or below the first x, the last y at or
// above the last x, linear in between. emptyValue when the list has no points.
double PointListValue(const PerformancePointList& list, double x, double emptyValue);

// Number of points that may be used: the count clipped to 0..50.
int PointListCount(const PerformancePointList& list);
