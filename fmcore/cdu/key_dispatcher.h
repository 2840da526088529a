// Takes the pending CDU keys, once per main tick: one line-select key (1L, 1R,
// 2L ... 6R), or else the pending function key and then the pending character;
// then the next waiting keys take the freed slots.
#pragma once

#include <cstdint>

struct FmcModule;

void DispatchCduKeys(FmcModule& m);
// The action of a function key code (12-32).
void RunFunctionKey(FmcModule& m, int32_t code);
