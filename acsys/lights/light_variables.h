// The 33 named variables of the light, RMI and MAG/TRUE switches: registered at
// module start, published once, then read back every 100 ms, keeping the
// simulator's own lights in step by their toggle key events.
#pragma once

struct SystemsBlock;

namespace acsys {

void RegisterLightSwitchVariables();
// Switch and Power variables from SystemsRecord.
void PublishLightSwitchVariables(const SystemsBlock& block);
// SystemsRecord from the Switch variables; Power variables and simulator lights follow.
void SyncLightSwitchVariables(const SystemsBlock& block);

}  // namespace acsys
