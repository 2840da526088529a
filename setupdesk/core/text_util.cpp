#include "setupdesk/core/text_util.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace setupdesk {

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string ToLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int16_t> ToInt16(std::string_view s) {
  std::string text(Trim(s));
  if (text.empty()) return std::nullopt;
  // Plain decimal only: no exponents, hex or inf/nan that strtod would also take.
  for (char c : text) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')) {
      return std::nullopt;
    }
  }
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  v = std::nearbyint(v);
  if (v < -32768.0 || v > 32767.0) return std::nullopt;
  return static_cast<int16_t>(v);
}

std::optional<double> ToPlainNumber(std::string_view s) {
  const std::string text(Trim(s));
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' ||
          c == 'E')) {
      return std::nullopt;
    }
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace setupdesk
