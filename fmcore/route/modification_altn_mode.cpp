#include "fmcore/route/modification_altn_mode.h"

namespace {
int32_t g_altnMode = ALTN_AUTO;
}

int32_t& AltnModeWord() { return g_altnMode; }

void EndDivertModification() {
  if (g_altnMode == ALTN_DIVERT_MOD) g_altnMode = ALTN_AUTO;
}
