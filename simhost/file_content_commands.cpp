#include "simhost/file_content_commands.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "host/win/host.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

std::map<std::string, std::string>& KeptFiles() {
  static std::map<std::string, std::string> kept;
  return kept;
}

std::optional<std::string> ReadFile(const std::string& winPath) {
  const auto p = host::ResolvePath(winPath);
  std::error_code ec;
  if (!p || !std::filesystem::is_regular_file(*p, ec)) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "29 00 20 EE": pairs of hex digits, blanks between them optional.
std::optional<std::string> ParseHex(const std::string& text) {
  std::string bytes;
  std::string digits;
  for (char c : text) {
    if (c == ' ') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    digits += c;
  }
  if (digits.empty() || digits.size() % 2 != 0) return std::nullopt;
  for (size_t i = 0; i < digits.size(); i += 2) bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return bytes;
}

std::string Hex(const std::string& bytes) {
  std::ostringstream out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    static const char* digits = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(bytes[i]);
    out << (i ? " " : "") << digits[b >> 4] << digits[b & 15];
  }
  return out.str();
}

}  // namespace

bool KeepFile(const std::vector<std::string>& a, std::string* e) {
  if (a.size() != 2) {
    *e = "expected keep PATH NAME";
    return false;
  }
  const auto bytes = ReadFile(a[0]);
  if (!bytes) {
    *e = "no file to keep: " + a[0];
    return false;
  }
  KeptFiles()[a[1]] = *bytes;
  return true;
}

bool ExpectFileContent(ScenarioRunner* r, const std::vector<std::string>& a, std::string* e) {
  const auto bytes = ReadFile(a[0]);
  if (a.size() == 3 && a[1] == "same") {
    const auto kept = KeptFiles().find(a[2]);
    if (kept == KeptFiles().end()) {
      *e = "no file kept as " + a[2];
      return false;
    }
    r->Expect(bytes && *bytes == kept->second, a[0] + (bytes ? " differs from " : " is missing, expected the same as ") + a[2]);
    return true;
  }
  if (a.size() == 3 && (a[1] == "contains" || a[1] == "lacks")) {
    const bool found = bytes && bytes->find(a[2]) != std::string::npos;
    const bool want = a[1] == "contains";
    r->Expect(bytes && found == want, a[0] + (!bytes ? " is missing" : found ? " contains " : " lacks ") + "\"" + a[2] + "\"");
    return true;
  }
  double offset = 0;
  if (a.size() == 4 && a[1] == "bytes" && ScenarioRunner::ParseNumber(a[2], &offset) && offset >= 0) {
    const auto want = ParseHex(a[3]);
    if (!want) {
      *e = "bad hex bytes \"" + a[3] + "\"";
      return false;
    }
    const auto at = static_cast<size_t>(offset);
    const std::string got = bytes && at <= bytes->size() ? bytes->substr(at, want->size()) : std::string();
    r->Expect(got == *want, a[0] + " has \"" + Hex(got) + "\" at " + a[2] + ", expected \"" + Hex(*want) + "\"");
    return true;
  }
  *e = "expected PATH same NAME, PATH contains|lacks \"TEXT\" or PATH bytes OFFSET \"HEX\"";
  return false;
}

}  // namespace sim
