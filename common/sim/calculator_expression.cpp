#include "common/sim/calculator_expression.h"

#include <cstdlib>
#include <cstring>

#include "host/gauge/gauges.h"

namespace {

// One code path for both result kinds: false when the text does not compile,
// the copy cannot be made or the execution fails.
bool RunCalculatorExpression(const char* expression, FLOAT64* fvalue, SINT32* ivalue) {
  if (expression == nullptr) return false;
  PCSTRINGZ compiled = nullptr;
  UINT32 size = 0;
  if (!gauge_calculator_code_precompile(&compiled, &size, expression) || compiled == nullptr || size == 0) {
    return false;
  }
  // The compiled form belongs to the service; run a private copy of it.
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy == nullptr) return false;
  std::memcpy(copy, compiled, size);
  const int ran = execute_calculator_code(copy, fvalue, ivalue, nullptr);
  std::free(copy);
  return ran != 0;
}

}  // namespace

double EvaluateCalculatorExpression(const char* expression) {
  FLOAT64 value = 0.0;
  if (!RunCalculatorExpression(expression, &value, nullptr)) return 0.0;
  return value;
}

int32_t EvaluateCalculatorInteger(const char* expression) {
  SINT32 value = 0;
  if (!RunCalculatorExpression(expression, nullptr, &value)) return 0;
  return value;
}
