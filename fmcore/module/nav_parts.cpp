#include "fmcore/module/nav_parts.h"

TuningSources TuningSourcesOf(const FmcModule& m) { return TuningSources{m.autoflight, m.systems}; }

FmcPositionParts FmcPositionPartsOf(FmcModule& m) {
  return FmcPositionParts{m.fmcState, m.fmcPosition, m.irs, TuningSourcesOf(m), m.Scratchpad, m.savedScratchpad};
}
