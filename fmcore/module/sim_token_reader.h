// fmcore's reads of the simulator's token variables: a token is named by its row
// of the token table (common/sim/sim_tokens.h), never by a number.
#pragma once

#include "common/sim/sim_token_read.h"

// The aircraft position from tokens 71 and 72, in degrees (longitude -180..180).
struct SimPositionDeg {
  double latDeg = 0.0, lonDeg = 0.0;
};
SimPositionDeg ReadSimPosition();
