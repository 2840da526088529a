#include "fmcore/route/modification_altn_mode.h"

void EndDivertModification(FmcModule& m) {
  if (m.altnMode == ALTN_DIVERT_MOD) m.altnMode = ALTN_AUTO;
}
