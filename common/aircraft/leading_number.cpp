/*
 * Marks out the number by hand, then lets std::from_chars convert just that stretch. The scan
 * comes first because from_chars refuses a leading plus and would accept words such as "inf".
 */
#include "common/aircraft/leading_number.h"

#include <charconv>
#include <cmath>

namespace acsys {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  const size_t start = i;
  size_t end = SkipDigits(s, i);
  bool digits = end > start;
  if (end < s.size() && s[end] == '.') {
    const size_t afterPoint = SkipDigits(s, end + 1);
    // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." does not.
    digits = digits || afterPoint > end + 1;
    end = afterPoint;
  }
  if (!digits) return std::nullopt;
  // An exponent counts only when digits follow it ("12e" is 12).
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t j = end + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expEnd = SkipDigits(s, j);
    if (expEnd > j) end = expEnd;
  }

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + end, value);
  // A value beyond double's range, such as "1e999", gives nothing rather than infinity.
  if (ec != std::errc() || ptr != s.data() + end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace acsys
