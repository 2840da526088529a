// Names of PC keys as scenario scripts write them, and the key that types a
// character on a US keyboard.
#pragma once

#include <string>

namespace sim {

// "A", "7", "F1".."F12", "BACK", "DELETE", "SPACE", "ENTER", "SHIFT", "CTRL", "ALT",
// "TAB", "NUM0".."NUM9", "ADD", "SUBTRACT", "DIVIDE", "DECIMAL", "PERIOD", "SLASH",
// "MINUS", "PLUS", "UP", "DOWN", "LEFT", "RIGHT", "PGUP", "PGDN", "ESC", or "0xNN".
// -1 for an unknown name.
int VirtualKeyFromName(const std::string& name);
// The virtual key that types c (letters in either case, digits, space, '.', '/',
// '-', '+'); -1 when none does.
int VirtualKeyForChar(char c);

}  // namespace sim
