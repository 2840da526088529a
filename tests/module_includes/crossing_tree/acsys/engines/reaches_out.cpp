// A module may not reach another module, a peer, the simulator or the runner;
// common/ and the host's win, gauge and gfx parts are open to it.
#include "common/systems/systems_block.h"
#include "fmcore/state/fmc_module_state.h"
#include "peers/systems/systems_module.h"
#include "host/sim/simulator.h"
#include <simhost/scenario.h>
#include "host/gauge/gauges.h"
#include "host/gfx/canvas.h"
