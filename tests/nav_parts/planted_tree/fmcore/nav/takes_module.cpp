#include "fmcore/nav/takes_module.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/tick_states.h"

void TakesModule(FmcModule& m) { m.fmcState.onGround = 1; }
int ReadsModule(const FmcModule &m) { return m.fmcState.onGround; }
// FmcModule in a line comment is allowed.
/* FmcModule in a one-line block comment is allowed */
void TakesParts(FmcStateRecord& s) { s.onGround = 1; }
struct FmcModuleLike {};
