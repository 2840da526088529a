/*
 * Maps key names and typed characters to Windows virtual-key codes, with -1 for what it does not
 * know. Names are tried as hex codes, single letters or digits, function keys, numeric-pad digits
 * and finally table entries. The character lookup is separate and covers only letters, digits and
 * a few symbols.
 */
#include "host/sim/key_names.h"

#include "host/win/windows.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace sim {
namespace {

struct Named {
  const char* name;
  int vk;
};

// Entries must be upper case, since the lookup compares them with an upper-cased name. Several
// names may share a code.
constexpr Named kKeys[] = {
    {"BACK", VK_BACK},       {"BACKSPACE", VK_BACK},   {"TAB", VK_TAB},
    {"ENTER", VK_RETURN},    {"RETURN", VK_RETURN},    {"SHIFT", VK_SHIFT},
    {"CTRL", VK_CONTROL},    {"CONTROL", VK_CONTROL},  {"ALT", VK_MENU},
    {"ESC", VK_ESCAPE},      {"SPACE", VK_SPACE},      {"PGUP", VK_PRIOR},
    {"PGDN", VK_NEXT},       {"LEFT", VK_LEFT},        {"UP", VK_UP},
    {"RIGHT", VK_RIGHT},     {"DOWN", VK_DOWN},        {"DELETE", VK_DELETE},
    {"DEL", VK_DELETE},      {"MULTIPLY", VK_MULTIPLY}, {"ADD", VK_ADD},
    {"SUBTRACT", VK_SUBTRACT}, {"DECIMAL", VK_DECIMAL}, {"DIVIDE", VK_DIVIDE},
    {"PLUS", VK_OEM_PLUS},   {"MINUS", VK_OEM_MINUS},  {"PERIOD", VK_OEM_PERIOD},
    {"SLASH", VK_OEM_2},
};

}  // namespace

int VirtualKeyFromName(const std::string& raw) {
  if (raw.empty()) return -1;
  if (raw.size() > 2 && raw[0] == '0' && (raw[1] == 'x' || raw[1] == 'X')) {
    char* end = nullptr;
    long v = std::strtol(raw.c_str() + 2, &end, 16);
    // Rejects trailing characters and values outside 1 to 0xFE; an overflowing number saturates
    // and is rejected too.
    return (*end || v <= 0 || v > 0xFE) ? -1 : static_cast<int>(v);
  }
  std::string name;
  for (char c : raw) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // For letters and digits the virtual-key code equals the upper-case ASCII character.
  if (name.size() == 1 && (std::isalnum(static_cast<unsigned char>(name[0])))) return name[0];
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = std::atoi(name.c_str() + 1);
    // F12 gives VK_F1 + 11; F25 and F1A give -1.
    return (n >= 1 && n <= 24 && name.find_first_not_of("0123456789", 1) == std::string::npos)
               ? VK_F1 + n - 1
               : -1;
  }
  if (name.size() == 4 && name.compare(0, 3, "NUM") == 0 && std::isdigit(static_cast<unsigned char>(name[3])))
    return VK_NUMPAD0 + (name[3] - '0');
  for (const Named& k : kKeys)
    if (name == k.name) return k.vk;
  return -1;
}

int VirtualKeyForChar(char c) {
  // The cctype functions need an unsigned value, as a plain char may be negative.
  unsigned char u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return std::toupper(u);
  if (std::isdigit(u)) return u;
  switch (c) {
    case ' ': return VK_SPACE;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '-': return VK_OEM_MINUS;
    // Gives the numeric-pad key, whereas the name PLUS gives VK_OEM_PLUS.
    case '+': return VK_ADD;
    default: return -1;
  }
}

}  // namespace sim
