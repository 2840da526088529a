// The per-tick tidying of LEGS and RTE page state: work routes, offers and marks
// that belong to a page or a modification end when it does.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/state/routes_of_state.h"

// pageShown: the CDU page on the screen (a CduPageId).
void UpdateLegsPageState(FmcStateRecord& s, RouteSlots& routes, int32_t pageShown);
