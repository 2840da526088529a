// Helpers of the full-rose modes that tests read directly.
#pragma once

#include <string>

// The heading box's number: "%03.0f", 359.5 and above showing 000.
std::string FormatHeadingBox(double heading);
