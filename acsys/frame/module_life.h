// What acsys does when the simulator loads and unloads it, and its one gauge AT,
// whose first connection to a panel window starts the timers.
#pragma once

#include <cstdint>

#include "acsys/frame/cdu_link_hooks.h"
#include "host/gauge/gauges.h"

namespace acsys {

// Module start; cduLink carries the hardware CDU build's serial link (all null
// in the plain build).
void ModuleStart(const CduLinkHooks& cduLink);
void ModuleEnd();

// gauge_callback of gauge AT: acts on PANEL_SERVICE_CONNECT_TO_WINDOW only.
void AtGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t extra);

}  // namespace acsys
