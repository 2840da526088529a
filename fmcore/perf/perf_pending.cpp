// Empty bodies of perf's functions that are declared but not built yet; each
// changes nothing until its own file replaces it here.
#include "fmcore/perf/alternates.h"

void InitializeAlternates() {}
void RequestAlternatesRecompute() {}
void StepShownAlternate(int32_t) {}
int32_t RefreshAlternates(uint32_t) { return 0; }
