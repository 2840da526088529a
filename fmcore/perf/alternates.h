// What the CDU keys ask of the alternate airports work: a recomputation after
// EXEC and the ALTN detail page's shown airport.
#pragma once

#include <cstdint>

// AltnBlock.recomputeAltn := 1: the predictions are recomputed at once.
void RequestAlternatesRecompute();
// ALTN detail: the next (+1) or previous (-1) of the four airports, wrapping.
void StepShownAlternate(int32_t step);
