// Small text helpers of the loading program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace setupdesk {

// Without leading and trailing blanks and tabs.
std::string_view Trim(std::string_view s);
std::string ToLower(std::string_view s);
// A whole text that is a number ("12", "-3", "7.5"), rounded to an int16 with halves
// to even; nothing when it is not a number or does not fit.
std::optional<int16_t> ToInt16(std::string_view s);
// A whole text (blanks around it aside) that is a plain finite decimal number: sign,
// digits, fraction and exponent only, so no "inf", "nan", hex or trailing words.
std::optional<double> ToPlainNumber(std::string_view s);

}  // namespace setupdesk
