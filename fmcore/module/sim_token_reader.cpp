#include "fmcore/module/sim_token_reader.h"

SimPositionDeg ReadSimPosition() {
  SimPositionDeg p;
  p.latDeg = simtoken::LatitudeDegFromRaw(ReadSimToken(simtoken::kLatitude));
  p.lonDeg = simtoken::LongitudeDegFromRaw(ReadSimToken(simtoken::kLongitude));
  return p;
}
