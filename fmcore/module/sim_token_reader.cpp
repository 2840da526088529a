#include "fmcore/module/sim_token_reader.h"

#include "host/gauge/gauges.h"

double ReadSimToken(const simtoken::TokenInfo& token) {
  MODULE_VAR var{};
  var.id = static_cast<GAUGE_TOKEN>(token.id);
  lookup_var(&var);
  return var.var_value.n;
}

SimPositionDeg ReadSimPosition() {
  SimPositionDeg p;
  p.latDeg = simtoken::LatitudeDegFromRaw(ReadSimToken(simtoken::kLatitude));
  p.lonDeg = simtoken::LongitudeDegFromRaw(ReadSimToken(simtoken::kLongitude));
  return p;
}
