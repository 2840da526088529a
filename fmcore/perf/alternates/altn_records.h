// The alternates block's records: defaults, set-up, and the refresh request and
// shown-alternate stepping the keys ask for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fmcore/state/altn_block.h"

// A record's defaults; its airport, position and pilotEntered stay.
void InitAltnRecord(AltnRecord& r);
// The shown alternate back to the first and the four records to their defaults
// (the FMC cleared, or a state file from before the alternates were kept).
void InitializeAlternates(AltnBlock& b);
// The FMC cleared: the mode back to automatic as well, and a refresh due.
void ClearAlternates(AltnBlock& b);
// An airport code from a record of another module: at most four characters of a
// field of fieldSize bytes that need not be terminated; out is always terminated.
void CopyAirportCode(char (&out)[8], const char* field, size_t fieldSize);

// After EXEC or a new destination: the predictions are recomputed at once.
void RequestAlternatesRecompute(AltnBlock& b);
// ALTN detail: the next (+1) or previous (-1) of the four airports, wrapping.
void StepShownAlternate(AltnBlock& b, int32_t step);
