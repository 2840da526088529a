// nav may not reach the layers above it, by path or relative to itself, nor
// name a folder that is no layer.
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/cdu/page_rebuild.h"
#include "../route/leg_editing/leg_creation.h"
#include "fmcore/core/route_model.h"
