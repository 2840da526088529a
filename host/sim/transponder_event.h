// The simulator's transponder: the set key event's value, the code as four BCD
// digits, is what its code token shows from then on.
#pragma once

namespace sim {

class Simulator;

void InstallTransponderEvent(Simulator& simulator);

}  // namespace sim
