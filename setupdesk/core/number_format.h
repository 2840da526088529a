// Number texts of the loading program's labels, summary and load sheet.
#pragma once

#include <cstdint>
#include <string>

namespace setupdesk {

// Whole number without separators, halves away from zero.
std::string WholeNumber(double v);
// Format "00": whole number with at least two digits ("05", "23", "-03").
std::string TwoDigits(double v);
// Format "#0.0": one decimal ("1.8", "0.4", "-1.5").
std::string OneDecimal(double v);
// "<lb> lbs (<kg> kgs)" as on the labels and the load sheet.
std::string WeightLabel(double pounds);
// "<mac>% / <trim>" as on lbl_MAC, e.g. "23% / 1.8".
std::string MacTrimLabel(double macPercent, double takeoffTrim);

}  // namespace setupdesk
