// The one way every gauge module reads a simulator variable: by its row of the
// token table (common/sim/sim_tokens.h), or by a token id a module's own table holds.
#pragma once

#include <cstdint>

#include "common/sim/sim_tokens.h"

// The variable's value after a refresh through lookup_var, in the unit the
// simulator hands it over.
double ReadSimVariable(int32_t tokenId);

inline double ReadSimToken(const simtoken::TokenInfo& token) { return ReadSimVariable(token.id); }
