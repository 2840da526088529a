#pragma once

#include <optional>
#include <string_view>

namespace acsys {

// The decimal number at the start of a text ("3060, 53.72, ..." -> 3060): blanks,
// an optional sign, digits with an optional fraction and exponent. Nothing when the
// text does not start with a finite number.
std::optional<double> LeadingNumber(std::string_view text);

}  // namespace acsys
