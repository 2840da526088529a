// Speed/altitude constraints typed onto a leg (LEGS and HOLD pages): a speed and
// a slash, a speed and an altitude, an altitude alone, or a window from an upper
// (B) down to a lower (A) altitude, alone or behind a speed.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"

// 1 when the entry is one of the constraint forms.
int32_t IsConstraintEntry(const char* entry);
// 1 for a window "upper B lower A" whose lower altitude lies below the upper;
// the altitude entry kinds of both halves go to *upperKind and *lowerKind.
int32_t IsAltitudeWindowEntry(const char* entry, int32_t* upperKind, int32_t* lowerKind);
// Stores an accepted entry in the leg's constraint fields.
void ApplyConstraintEntry(RouteLeg& leg, const char* entry);
// The copy-down of a leg's speed/altitude ("" when it has neither), with
// altitudes at or above the transition altitude as hundreds.
void FormatConstraintCopyDown(const RouteLeg& leg, int32_t transitionAltitude, char* text, size_t size);
