// How the floating-point functions of the performance code answer domain errors.
// Each module links its own copy of common/, so the setting is per module: acsys
// selects its policy at module start; every other module keeps plain libm results.
#pragma once

namespace perf {

enum class MathDomainPolicy {
  kLibm,   // domain errors give the library's default (NaN)
  kAcsys,  // MathErrorHook supplies results (acos(1/x), signed powers)
};

void SetMathDomainPolicy(MathDomainPolicy policy);
MathDomainPolicy GetMathDomainPolicy();

// pow and acos as the performance code calls them: on a domain error the module's
// policy decides the result.
double Pow(double x, double y);
double Acos(double x);

}  // namespace perf

// The record a domain error hands to MathErrorHook.
struct MathErrorRecord {
  const char* name;  // "acos", "pow", ...
  double arg1;
  double arg2;
  double retval;  // set by the hook when it supplies the result
};

// acsys's answer to a domain error: 1 when it wrote retval, 0 to keep the default.
int MathErrorHook(MathErrorRecord* error);
