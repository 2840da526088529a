#include "common/sim/sim_token_read.h"

#include "host/gauge/gauges.h"

double ReadSimVariable(int32_t tokenId) {
  MODULE_VAR var{};
  var.id = static_cast<GAUGE_TOKEN>(tokenId);
  lookup_var(&var);
  return var.var_value.n;
}
