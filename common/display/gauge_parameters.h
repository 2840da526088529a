// What a display gauge's parameter string says about the copy it draws: the
// panel copies start "CP" (captain) or "FO" (first officer); the panel
// open/close services tell each copy which pilot's panel window it sits in.
#pragma once

#include <cstdint>

// True when the parameter string starts with the prefix; a missing string starts with nothing.
bool GaugeParametersStartWith(const char* parameters, const char* prefix);

// The virtual cockpit copy: characters 3 and 4 read "VC", only when the string has them.
bool GaugeParametersNameVirtualCockpit(const char* parameters);

// The panel open/close services: the "FO" copy notes the first officer's panel
// window, the "CP" copy the captain's; any other copy notes nothing.
void NotePanelWindow(const char* parameters, bool open, int32_t& captainPanelOpen, int32_t& firstOfficerPanelOpen);
