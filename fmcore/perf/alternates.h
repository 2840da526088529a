// The alternate airports of the active route: four airports with predicted
// arrival time and fuel, filled from the nearest airports unless the pilot
// entered them, and the DIVERT to one of them.
#pragma once

#include <cstdint>

// The shown alternate back to the first and the four alternates to their
// defaults (a state file from before the alternates were kept).
void InitializeAlternates();
// After EXEC or a new destination: the predictions are recomputed at once.
void RequestAlternatesRecompute();
// ALTN detail: the next (+1) or previous (-1) of the four airports, wrapping.
void StepShownAlternate(int32_t step);
// Each main tick while a route is active: refreshes the predictions when asked
// to, when none ran yet, or every 10 s. nowMs is the tick count; 1 when an
// immediate refresh ran (the tick ends there).
int32_t RefreshAlternates(uint32_t nowMs);
