// How a route modification's end touches the ALTN mode word (AltnBlock::altnMode).
#pragma once

#include "fmcore/state/altn_mode.h"
#include "fmcore/state/altn_block.h"

// A modification that ends without EXEC ends a DIVERT it carried; the pilot's own
// ALTN selection (mode 1) is not the modification's to undo.
void EndDivertModification(AltnBlock& b);
