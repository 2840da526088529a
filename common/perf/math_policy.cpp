/*
 * Screens pow and acos for arguments with no real result and lets one global setting choose the
 * answer: NaN, or whatever MathErrorHook supplies. The setting is a plain variable without
 * locking, so set it before other threads start calculating.
 */
#include "common/perf/math_policy.h"

#include <cmath>
#include <cstring>

namespace perf {
namespace {

MathDomainPolicy g_policy = MathDomainPolicy::kLibm;

double DomainError(const char* name, double a, double b, double fallback) {
  if (g_policy == MathDomainPolicy::kAcsys) {
    MathErrorRecord error{name, a, b, fallback};
    if (MathErrorHook(&error) != 0) return error.retval;
  }
  return fallback;
}

}  // namespace

void SetMathDomainPolicy(MathDomainPolicy policy) { g_policy = policy; }
MathDomainPolicy GetMathDomainPolicy() { return g_policy; }

double Pow(double x, double y) {
  // A negative finite base with a finite non-integer exponent has no real power.
  if (x < 0.0 && std::isfinite(x) && std::isfinite(y) && y != std::trunc(y)) {
    return DomainError("pow", x, y, std::nan(""));
  }
  return std::pow(x, y);
}

double Acos(double x) {
  // A NaN fails this comparison and goes on to std::acos, so it never reaches the hook.
  if (std::fabs(x) > 1.0) return DomainError("acos", x, 0.0, std::nan(""));
  return std::acos(x);
}

}  // namespace perf

int MathErrorHook(MathErrorRecord* error) {
  if (error == nullptr || error->name == nullptr) return 0;
  if (std::strcmp(error->name, "acos") == 0) {
    if (std::fabs(error->arg1) > 1.0) {
      // An argument of 2 gives acos(0.5), about 1.047.
      error->retval = std::acos(1.0 / error->arg1);
      return 1;
    }
    return 0;
  }
  if (std::strcmp(error->name, "pow") == 0 && error->arg1 < 0.0) {
    // The sign is taken out first: pow(-4, 0.5) becomes -pow(4, 0.5), which is -2.
    error->retval = -std::pow(-error->arg1, error->arg2);
    return 1;
  }
  return 0;
}
