#include "acsys/frame/panel_helpers.h"

#include "common/sim/calculator_expression.h"

namespace acsys {

int32_t EvaluateCalculatorInt(const char* expression) { return EvaluateCalculatorInteger(expression); }

void SetNamedVariable(const char* name, double value) {
  if (name == nullptr) return;
  const ID id = check_named_variable(name);
  if (id == static_cast<ID>(-1)) return;
  set_named_variable_value(id, value);
}

}  // namespace acsys
