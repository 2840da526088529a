// route may include itself, the layers below it, common/ and the host.
#include "fmcore/route/modification.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "common/fmc/route_record.h"
#include "host/win/windows.h"
#include <cstdio>
