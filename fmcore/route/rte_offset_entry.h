// RTE page 1's OFFSET: a lateral offset of the flown route, "L" or "R" and two
// digits in nm, as a modification.
#pragma once

#include "fmcore/route/entry_result.h"

struct FmcModule;

// 6R OFFSET on RTE page 1 of route n (1 or 2).
EntryResult EnterRteOffset(FmcModule& m, int n);
