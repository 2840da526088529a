// The ident match counts live with the other stored records in common/fmc.
#pragma once

#include "common/fmc/ident_match_counts.h"
