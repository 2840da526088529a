#include "acsys/frame/panel_helpers.h"

#include <cstdlib>
#include <cstring>

namespace acsys {

double ReadToken(GAUGE_TOKEN id) {
  MODULE_VAR var{};
  var.id = id;
  lookup_var(&var);
  return var.var_value.n;
}

int32_t EvaluateCalculatorInt(const char* expression) {
  PCSTRINGZ compiled = nullptr;
  UINT32 size = 0;
  if (!gauge_calculator_code_precompile(&compiled, &size, expression) || compiled == nullptr ||
      size == 0) {
    return 0;
  }
  // The compiled form belongs to the service; run a private copy of it.
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy == nullptr) return 0;
  std::memcpy(copy, compiled, size);
  SINT32 result = 0;
  execute_calculator_code(copy, nullptr, &result, nullptr);
  std::free(copy);
  return result;
}

void SetNamedVariable(const char* name, double value) {
  if (name == nullptr) return;
  const ID id = check_named_variable(name);
  if (id == static_cast<ID>(-1)) return;
  set_named_variable_value(id, value);
}

}  // namespace acsys
