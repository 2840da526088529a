// The page on the screen as the modification cycle below sees it
// (UpdateModState): what it holds pending of a route modification, an
// activation or a performance modification, read from the page rules.
#pragma once

#include "fmcore/route/modification.h"

struct FmcModule;

ShownPage ShownPageOf(const FmcModule& m);
