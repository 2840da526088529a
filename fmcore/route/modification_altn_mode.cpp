#include "fmcore/route/modification_altn_mode.h"

void EndDivertModification(FmcModule& m) {
  if (m.alternates.altnMode == ALTN_DIVERT_MOD) m.alternates.altnMode = ALTN_AUTO;
}
