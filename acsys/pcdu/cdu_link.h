// The hardware CDU build's serial link as the module frame calls it.
#pragma once

// Module start: the port from B767-300.ini, opened, and the start sentences.
void OpenCduLink();
// Module end: the power-off sentence, the reader stopped, the port closed.
void CloseCduLink();
bool CduLinkOpen();
// The 100 ms tick: the oldest waiting key to the mailbox when that is empty,
// the CDU screen when it changed, and the lamps.
void HardwareCduOutput();
