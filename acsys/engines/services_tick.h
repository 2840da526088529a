// The 100 ms tick: clocks, the calls into lights, mailbox and tuned navaids, the
// air-data record, and the engine and APU model with its indications.
#pragma once

#include "acsys/engines/services_state.h"
#include "acsys/frame/cdu_link_hooks.h"

struct AirDataRecord;
struct PerformanceModel;
struct SystemsBlock;

namespace acsys {

struct ServicesContext {
  const SystemsBlock* block = nullptr;
  const PerformanceModel* model = nullptr;
  AirDataRecord* airData = nullptr;
  ServicesState* state = nullptr;
  const ThrustLeverRange* leverRange = nullptr;
  const CduLinkHooks* cduLink = nullptr;
};

void RunServicesTick(const ServicesContext& context);

// Module start: the engine model from the indications already published, the
// calibrated airspeed from Mach and pressure ratio, and the left-bus copy.
void InitialiseEngineState(const ServicesContext& context);

}  // namespace acsys
