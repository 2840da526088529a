// One toggle per light for the key assignments and the mailbox: each inverts its
// switch and sets its Switch variable; the taxi, turnoff and landing lights click.
#pragma once

struct SystemsRecord;

namespace acsys {

void ToggleOvrdLight(SystemsRecord* s);
void ToggleNavLight(SystemsRecord* s);
void ToggleBeaconLight(SystemsRecord* s);
void ToggleStrobeLight(SystemsRecord* s);
void ToggleWingLight(SystemsRecord* s);
void ToggleRecogLight(SystemsRecord* s);
void TogglePanelLight(SystemsRecord* s);
void ToggleTaxiLight(SystemsRecord* s);
void ToggleTurnLLight(SystemsRecord* s);
void ToggleTurnRLight(SystemsRecord* s);
void ToggleLandingLeftLight(SystemsRecord* s);
void ToggleLandingRightLight(SystemsRecord* s);
void ToggleLandingNoseLight(SystemsRecord* s);

}  // namespace acsys
