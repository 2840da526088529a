#include "host/sim/transponder_event.h"

#include "host/sim/simulator.h"

namespace sim {

void InstallTransponderEvent(Simulator& simulator) {
  constexpr ID32 kTransponderSetEvent = 0x100B3;
  constexpr GAUGE_TOKEN kTransponderCodeToken = 38;
  simulator.OnKeyEvent(kTransponderSetEvent,
                       [&simulator](UINT32 code) { simulator.SetToken(kTransponderCodeToken, code); });
}

}  // namespace sim
