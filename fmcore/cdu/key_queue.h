// Where every key source (key pad, key assignments, PC keyboard, mailbox codes)
// leaves its keys. A key goes into its slot of CduKeyState while that is free
// and no key waits; otherwise it waits in the module's key queue, in the order
// the keys came, and the dispatcher moves it into its slot when its turn comes.
#pragma once

#include <cstdint>
#include "fmcore/state/fmc_module_state.h"

// row 1-6.
void EnterLineSelectKey(FmcModule& m, int row, bool right);
// A FunctionKeyCode (12-32).
void EnterFunctionKey(FmcModule& m, int32_t code);
// "0"-"9", ".", "/", "-", "+" or a lower-case letter.
void EnterCharacterKey(FmcModule& m, char c);

// Moves the oldest waiting keys into the free slots, as far as the dispatcher
// will still take each after every key already in the slots.
void MoveWaitingKeysIntoSlots(FmcModule& m);
// Without power a pending function key is dropped: the waiting ones go too,
// the other waiting keys keep their order.
void DropWaitingFunctionKeys(FmcModule& m);
