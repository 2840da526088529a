// The parts of the FMC the lateral guidance and the holds fly with, so that
// neither takes the whole module.
#pragma once

#include "fmcore/state/scratchpad_messages.h"

struct AutoflightRecord;
struct FmcStateRecord;
struct GuidanceState;
struct PerfRecord;
struct SystemsRecord;
struct XnavExchangeRecord;

struct LnavParts {
  GuidanceState& g;                        // the aircraft as the tick saw it, LNAV's memory
  FmcStateRecord& fmcState;                // active route state, UTC, variation, the hold pattern
  const PerfRecord& perf;                  // fuel on board and gross weight
  AutoflightRecord& autoflight;            // radio altitude and bank limit; the heading LNAV commands
  const SystemsRecord& systems;            // air data
  const XnavExchangeRecord* xnavExchange;  // null: no XNAV gauge to draw the legs
  ScratchpadLine messages;                 // where LNAV's crew messages show
};
