// The hardware CDU build's serial link as the module frame calls it.
#pragma once

struct SystemsBlock;

namespace acsys {
struct CduLinkState;
}

// Module start: the port from B767-300.ini, opened, and the start sentences.
void OpenCduLink(acsys::CduLinkState& link);
// Module end: the power-off sentence, the reader stopped, the port closed.
void CloseCduLink(acsys::CduLinkState& link);
bool CduLinkOpen(const acsys::CduLinkState& link);
// The 100 ms tick: the oldest waiting key to the mailbox when that is empty,
// the CDU screen when it changed, and the lamps.
void HardwareCduOutput(acsys::CduLinkState& link, const SystemsBlock& block);
