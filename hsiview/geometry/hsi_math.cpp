/*
 * Gives finite arguments outside a function's usual domain a number instead of NaN.
 */
#include "hsiview/geometry/hsi_math.h"

#include <cmath>

namespace hsi {

double Acos(double x) {
  // An x of 1.25 is taken as 0.8, its reciprocal.
  if (std::fabs(x) > 1.0 && std::isfinite(x)) return std::acos(1.0 / x);
  return std::acos(x);
}

double Pow(double x, double y) {
  // A base of -4 with exponent 0.5 gives -2.
  if (x < 0.0 && std::isfinite(x) && std::isfinite(y) && y != std::trunc(y)) return -std::pow(-x, y);
  return std::pow(x, y);
}

double Atan2(double y, double x) { return std::atan2(y, x); }

double SqrtClamped(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

}  // namespace hsi
