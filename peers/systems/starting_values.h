// The values the systems module stand-in's records hold when it starts: the
// aircraft powered, the IRSs in NAV without a position, full brightness.
#pragma once

#include <cstdint>

struct ElectricalRecord;
struct SystemsBlock;

namespace systems {

// Writes the starting values into the records the block points to (which are
// zero-filled before); unbound records are skipped.
void ApplyStartingValues(const SystemsBlock& block);

// Every power state of the record (2 = powered).
void SetElectricalPower(ElectricalRecord& electrical, int32_t state);

}  // namespace systems
