/*
 * Clears the on-ground flag through a reference to the whole module.
 */
#include "fmcore/state/fmc_module_state.h"

void AboveNav(FmcModule& m) { m.fmcState.onGround = 0; }
