// The per-tick tidying of LEGS and RTE page state: work routes, offers and marks
// that belong to a page or a modification end when it does.
#pragma once

#include <cstdint>

#include "fmcore/state/fmc_module_state.h"

// pageShown: the CDU page on the screen (a CduPageId).
void UpdateLegsPageState(FmcModule& m, int32_t pageShown);
