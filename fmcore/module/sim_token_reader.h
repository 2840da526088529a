// The one reader of the simulator's token variables in fmcore: a token is named
// by its row of the token table (common/sim/sim_tokens.h), never by a number.
#pragma once

#include "common/sim/sim_tokens.h"

// The token's value as the simulator hands it over (in the row's unit).
double ReadSimToken(const simtoken::TokenInfo& token);

// The aircraft position from tokens 71 and 72, in degrees (longitude -180..180).
struct SimPositionDeg {
  double latDeg = 0.0, lonDeg = 0.0;
};
SimPositionDeg ReadSimPosition();
