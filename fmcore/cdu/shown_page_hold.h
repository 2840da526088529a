// What the page on the screen holds pending of a route modification, an
// activation or a performance modification: read from the page rules for the
// modification cycle below (UpdateModState).
#pragma once

#include "fmcore/route/modification.h"

struct FmcModule;

ShownPageHold ShownPageHoldOf(const FmcModule& m);
