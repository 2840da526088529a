/*
 * Validates tuning texts by exact length and character position, then converts them. Lengths are
 * measured with a small bound above the longest valid form, so an overlong text is refused without
 * reading on to its end. Output pointers may be null when the caller wants only the verdict.
 * ParseFrequencyCourse splits at the slash and hands each half to the single-value parsers.
 */
#include "fmcore/route/entry_parsing/radio_entry_checks.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr float kBandLowMhz = 108.0f;
constexpr float kBandHighMhz = 117.95f;
constexpr int kCourseCount = 360;
// Longest text any of these forms takes: "117.95/360".
constexpr size_t kLongestText = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ParseNavFrequency(const char* text, float* mhz) {
  if (text == nullptr) return 0;
  const size_t n = strnlen(text, 8);
  if (n != 5 && n != 6) return 0;
  if (!IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[2]) || text[3] != '.' || !IsDigit(text[4])) return 0;
  if (n == 6 && !IsDigit(text[5])) return 0;
  const float value = static_cast<float>(std::strtod(text, nullptr));
  if (mhz != nullptr) *mhz = value;
  return value >= kBandLowMhz && value <= kBandHighMhz ? 1 : 0;
}

int ParseCourse(const char* text, int* course) {
  if (text == nullptr || strnlen(text, 4) != 3) return 0;
  if (!IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[2])) return 0;
  const int value = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
  if (value > kCourseCount) return 0;
  if (course != nullptr) *course = value == kCourseCount ? 0 : value;
  return 1;
}

int IsNavaidIdent(const char* text) {
  if (text == nullptr || strnlen(text, 4) != 3) return 0;
  for (int i = 0; i < 3; ++i) {
    const char c = text[i];
    if (!IsDigit(c) && !(c >= 'A' && c <= 'Z')) return 0;
  }
  return 1;
}

int ParseFrequencyCourse(const char* text, float* mhz, int* course) {
  if (text == nullptr) return 0;
  const size_t n = strnlen(text, kLongestText + 1);
  if (n > kLongestText) return 0;
  const char* slash = static_cast<const char*>(std::memchr(text, '/', n));
  if (slash == nullptr) return 0;
  // The frequency parser needs a terminated string, so the part before the slash is copied; n is
  // at most 10, so it fits with its terminator.
  char frequency[kLongestText + 1] = {};
  std::memcpy(frequency, text, static_cast<size_t>(slash - text));
  // The course is parsed only after the frequency passes, and a bad course leaves the frequency
  // already written to *mhz.
  return ParseNavFrequency(frequency, mhz) && ParseCourse(slash + 1, course) ? 1 : 0;
}
