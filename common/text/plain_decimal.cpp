#include "common/text/plain_decimal.h"

#include <cstdint>

namespace {

constexpr int kMaxDigits = 19;  // a uint64_t holds any 19 decimal digits
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

// Powers of ten a double holds exactly (up to 10^22).
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxFractionDigits = 22;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters after which strtod or from_chars would read on (an exponent, "0x").
bool ContinuesNumber(char c) { return c == 'e' || c == 'E' || c == 'x' || c == 'X' || c == 'p' || c == 'P'; }

}  // namespace

bool ReadPlainDecimal(const char* text, const char* end, double* value) {
  const char* p = text;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  uint64_t mantissa = 0;
  int digits = 0;
  int fractionDigits = 0;
  for (; p < end && IsDigit(*p); ++p, ++digits) {
    if (digits == kMaxDigits) return false;
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p, ++digits, ++fractionDigits) {
      if (digits == kMaxDigits) return false;
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
  }
  if (digits == 0 || mantissa > kExactMantissa || fractionDigits > kMaxFractionDigits) return false;
  if (p < end && ContinuesNumber(*p)) return false;
  // Both operands are exact, so the one rounding of the division gives the nearest double.
  const double magnitude = static_cast<double>(mantissa) / kPow10[fractionDigits];
  *value = negative ? -magnitude : magnitude;
  return true;
}
