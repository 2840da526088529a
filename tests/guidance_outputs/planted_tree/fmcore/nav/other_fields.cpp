// Planted for the test of the guidance outputs check: not built.
#include "common/systems/systems_record.h"
#include "fmcore/state/fmc_module_state.h"

void ClearsFlags(FmcModule& m) {
  m.systems->flightSavedFlag = 0;
  m.systems->speedTrend = 0;
}
