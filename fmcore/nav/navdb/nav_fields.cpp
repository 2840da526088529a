/*
 * Cuts fixed columns out of a line and turns them into text or numbers. NavField yields a view
 * into the line, so the line must outlive it; the number readers take such views, skip leading
 * blanks and return 0 for a field without digits.
 */
#include "fmcore/nav/navdb/nav_fields.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/text/plain_decimal.h"

namespace {

std::string_view SkipBlanks(std::string_view f) {
  size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  return f.substr(i);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int32_t Digits(std::string_view f) {
  int64_t value = 0;
  for (char c : f) {
    if (!IsDigit(c)) break;
    // Clamping after each digit keeps the int64_t product small: 9999999999 ends as 2147483647
    // instead of overflowing.
    value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(value);
}

}  // namespace

std::string_view NavField(const char* line, size_t length, size_t column, size_t width) {
  // Testing the column first keeps length - column from wrapping around.
  if (!line || column >= length) return {};
  return std::string_view(line + column, std::min(width, length - column));
}

void CopyNavText(char* out, std::string_view field) {
  // An empty view may hold a null pointer, which memcpy must not get.
  if (!field.empty()) std::memcpy(out, field.data(), field.size());
  out[field.size()] = '\0';
}

int32_t NavUnsignedField(std::string_view field) { return Digits(SkipBlanks(field)); }

int32_t NavSignedField(std::string_view field) {
  std::string_view f = SkipBlanks(field);
  bool negative = !f.empty() && f[0] == '-';
  if (!f.empty() && (f[0] == '-' || f[0] == '+')) f.remove_prefix(1);
  int32_t value = Digits(f);
  // Digits stops at INT32_MAX, so the negation cannot overflow.
  return negative ? -value : value;
}

double NavRealField(std::string_view field) {
  std::string_view f = SkipBlanks(field);
  bool negative = !f.empty() && f[0] == '-';
  if (!f.empty() && (f[0] == '-' || f[0] == '+')) f.remove_prefix(1);
  // Only numbers written with digits count: "inf" or "nan" in a data column is noise.
  bool number = !f.empty() && (IsDigit(f[0]) || (f[0] == '.' && f.size() > 1 && IsDigit(f[1])));
  if (!number) return 0.0;
  double value = 0.0;
  if (!ReadPlainDecimal(f.data(), f.data() + f.size(), &value)) {
    // Takes over when ReadPlainDecimal returns false. The sign was removed earlier because
    // from_chars accepts no leading plus.
    auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value, std::chars_format::general);
    (void)end;
    if (ec != std::errc()) return 0.0;
  }
  return negative ? -value : value;
}

int16_t ClampToInt16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

int WrittenLength(int snprintfResult, size_t size) {
  if (snprintfResult < 0 || size == 0) return 0;
  // A result of 93 for a size of 80 means 79 characters were kept.
  return static_cast<size_t>(snprintfResult) < size ? snprintfResult : static_cast<int>(size - 1);
}
