// The per-tick tidying of LEGS and RTE page state: work routes, offers and marks
// that belong to a page or a modification end when it does.
#pragma once

#include "fmcore/state/fmc_module_state.h"

void UpdateLegsPageState(FmcModule& m);
