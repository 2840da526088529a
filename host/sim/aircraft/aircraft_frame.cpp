/*
 * Couples an aircraft to the simulator through tokens, which carry the levers and handles in and
 * the results out. The frame step keeps a reference to the aircraft, and detaching clears both
 * callbacks.
 */
#include "host/sim/aircraft/aircraft_frame.h"

#include "host/sim/aircraft/aircraft_tokens.h"
#include "host/sim/simulator.h"

namespace sim::aircraft {

void PublishAircraft(const Aircraft& aircraft, Simulator& simulator) {
  for (int e = 0; e < kMaxEngines; ++e) {
    simulator.SetToken(kLeverTokens[e], aircraft.State().engines[e].lever);
  }
  WriteAircraftTokens(aircraft, [&simulator](int32_t id, double v) { simulator.SetToken(id, v); });
}

void AttachToSimulator(Aircraft& aircraft, Simulator& simulator) {
  Simulator* sim = &simulator;
  simulator.OnKeyEvent(kThrottleSetEvent, [sim](UINT32 value) {
    for (int32_t token : kLeverTokens) sim->SetToken(token, value / kThrottleEventFullScale);
  });
  simulator.SetFrameStep([sim, &aircraft](uint32_t periodMs) {
    const TokenReader read = [sim](int32_t id) { return sim->Token(id); };
    for (int e = 0; e < kMaxEngines; ++e) aircraft.SetLever(e, read(kLeverTokens[e]));
    aircraft.Step(periodMs, ReadHandles(read));
    WriteAircraftTokens(aircraft, [sim](int32_t id, double v) { sim->SetToken(id, v); });
  });
  // Each frame reads its levers from the tokens, so they must hold the aircraft's own levers
  // before the first frame, or that frame would overwrite the setting found at the start.
  PublishAircraft(aircraft, simulator);
}

void DetachFromSimulator(Simulator& simulator) {
  simulator.SetFrameStep(nullptr);
  simulator.OnKeyEvent(kThrottleSetEvent, nullptr);
}

}  // namespace sim::aircraft
