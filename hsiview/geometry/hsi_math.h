// The display's answers to domain errors of its math functions: where an
// argument is just outside the function's domain from rounding, a usable
// result instead of NaN.
#pragma once

namespace hsi {

// acos beyond +-1 gives acos(1 / x): an angle close to 0 or pi.
double Acos(double x);
// A negative base gives -pow(-x, y).
double Pow(double x, double y);
// atan2 as the library gives it (atan2(0, 0) is 0, no domain error here).
double Atan2(double y, double x);
// Square root of a value that rounding may have made slightly negative: 0 there.
double SqrtClamped(double x);

}  // namespace hsi
