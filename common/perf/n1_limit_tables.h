#pragma once

#include "common/perf/n1_limit_scheme.h"

// The fixed N1 limit tables of the performance library.
extern const N1LimitTable kTakeoffN1Table;
extern const N1LimitTable kContinuousN1Table;
extern const N1LimitTable kClimbN1Table;
