/*
 * Interpolates in a list of points whose x values ascend, holding the end values outside it.
 */
#include "common/perf/point_list_lookup.h"

#include "common/acsys/performance_model.h"

int PointListCount(const PerformancePointList& list) {
  if (list.count <= 0) return 0;
  return list.count > PerformancePointList::kMaxPoints ? PerformancePointList::kMaxPoints
                                                       : list.count;
}

double PointListValue(const PerformancePointList& list, double x, double emptyValue) {
  const int n = PointListCount(list);
  if (n == 0) return emptyValue;
  const PerformancePoint* p = list.points;
  // The negated test also sends a NaN x to the first y.
  if (!(x > p[0].x)) return p[0].y;
  if (x >= p[n - 1].x) return p[n - 1].y;
  for (int i = 1; i < n; ++i) {
    if (x <= p[i].x) {
      const double span = p[i].x - p[i - 1].x;
      // Earlier keys did not reach x, so the span is positive unless a key is NaN; then the upper
      // y is returned.
      if (!(span > 0.0)) return p[i].y;
      return p[i - 1].y + (p[i].y - p[i - 1].y) * (x - p[i - 1].x) / span;
    }
  }
  return p[n - 1].y;
}
