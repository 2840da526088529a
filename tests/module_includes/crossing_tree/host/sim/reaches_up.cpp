// The stand-ins are the bottom: host/ includes only host/, never the peers, the
// runner above them, common/ or a module.
#include "host/win/windows.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "common/systems/systems_block.h"
#include "host/gfx/canvas.h"
#include <vector>
