// The command mailbox of SystemsServiceRecord: acsys takes its codes (32-99,
// 176-193 and 501), runs each once and empties the mailbox. Codes of other
// modules stay where they are.
#pragma once

#include "acsys/thrust/thrust_state.h"

struct SystemsBlock;

namespace acsys {

// True when the code belongs to acsys.
bool IsAcsysCommand(int32_t code);

// Runs the code waiting in the mailbox when it is one of acsys's, then clears it.
void RunCommandMailbox(const SystemsBlock& block, const ThrustContext& thrust);

// The transponder digit d (0..7) as the panel enters it: appended to the code the
// simulator shows (token 38, four BCD digits) while that code is 1..4095, else a
// new code of d alone.
void EnterTransponderDigit(int digit);

}  // namespace acsys
