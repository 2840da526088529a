// Built with the alternate airports work (its ALTN block); until then nothing.
#include "fmcore/cdu/alternate_key_actions.h"

void RequestAlternatesRecompute() {}
void StepShownAlternate(int32_t) {}
