/*
 * Puts a pending divert back to ALTN_AUTO and leaves other altnMode values alone.
 */
#include "fmcore/route/modification_altn_mode.h"

void EndDivertModification(AltnBlock& b) {
  if (b.altnMode == ALTN_DIVERT_MOD) b.altnMode = ALTN_AUTO;
}
