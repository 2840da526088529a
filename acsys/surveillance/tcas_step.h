// The TCAS part of the 500 ms tick, run every second tick: the operating mode,
// the self test and its aural, the traffic cycle and the advisory's aural.
#pragma once

#include <cstdint>

struct SystemsRecord;
struct IrsRecord;

namespace acsys {

struct ModuleState;

// The captain's IRS gives a usable heading and position. A source index outside
// 0..2 means no valid IRS.
bool CaptainIrsValid(const IrsRecord* irs);

void RunTcasStep(ModuleState& m, SystemsRecord* systems, bool leftBusPowered, int32_t now);

}  // namespace acsys
