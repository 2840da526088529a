// Built with the alternate airports work (its ALTN block); until then nothing.
#include "fmcore/perf/alternates.h"

void RequestAlternatesRecompute() {}
void StepShownAlternate(int32_t) {}
