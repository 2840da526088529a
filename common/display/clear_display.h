// Clearing a display element to opaque black: the blank picture of a display
// that is unpowered, failed or in no mode. Every display builds it in.
#pragma once

#include "host/gauge/gauges.h"

// Clears the element's drawing surface; does nothing without an element or surface.
void ClearDisplay(ELEMENT_HEADER* element);
