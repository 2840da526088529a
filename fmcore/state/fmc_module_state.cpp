#include "fmcore/state/fmc_module_state.h"

FmcModule& Fmc() {
  static FmcModule module;
  return module;
}
