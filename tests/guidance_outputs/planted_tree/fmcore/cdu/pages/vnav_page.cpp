// Planted for the test of the guidance outputs check: not built.
#include "common/systems/systems_record.h"
#include "fmcore/state/fmc_module_state.h"

void RequestsRecalculation(FmcModule& m) {
  m.systems->vnavRecalcRequest = 1;
  m.systems->todDistance = 0.0;
}
