#include "host/sim/light_toggles.h"

#include "host/sim/simulator.h"

namespace sim {

void InstallLightToggles(Simulator& simulator) {
  static constexpr struct {
    ID32 event;
    GAUGE_TOKEN token;
  } kLights[] = {
      {0x100D6, 10},   // panel
      {0x10018, 11},   // strobe
      {0x100D7, 14},   // landing
      {0x102BF, 368},  // beacon
      {0x102C0, 369},  // taxi
      {0x1034B, 619},  // navigation
      {0x10348, 620},  // AC power
      {0x1034A, 621},  // wing
      {0x10349, 622},  // recognition
  };
  for (const auto& light : kLights) {
    const GAUGE_TOKEN token = light.token;
    simulator.OnKeyEvent(light.event, [&simulator, token](UINT32) {
      simulator.SetToken(token, simulator.Token(token) > 0.5 ? 0.0 : 1.0);
    });
  }
}

}  // namespace sim
