// Where everything sits on the CDU key pad picture (330 x 480 pixels): the 71
// keys at the Keyboard gauge's mouse rectangles, in the same order, the lamps at
// their overlay elements, and the window in which the panel shows the screen.
#pragma once

#include <cstdint>
#include <span>

namespace cduart {

inline constexpr int kKeypadWidth = 330;
inline constexpr int kKeypadHeight = 480;

// The CDU screen (256 x 182) sits in the bezel with its top-left corner here, so
// that its data rows line up with the line-select keys.
inline constexpr int kScreenX = 32;
inline constexpr int kScreenY = 24;
inline constexpr int kScreenWidth = 256;
inline constexpr int kScreenHeight = 182;

enum class KeyStyle : uint8_t {
  kLineSelect,      // blank key with a dash
  kFunction,        // page and function keys, EXEC
  kBrightnessDown,  // left half of the BRT rocker
  kBrightnessUp,    // right half
  kDigit,
  kLetter,
};

struct KeyArt {
  const char* name;    // the key as scenarios name it ("1L", "INIT_REF", "A" ...)
  const char* legend;  // what is printed on it; '\n' between two lines; "" for none
  int x, y, w, h;      // key pad pixels, exactly the key's mouse rectangle
  KeyStyle style;
};

// The keys in the order of the Keyboard gauge's mouse rectangles.
std::span<const KeyArt> KeypadKeys();

struct LampArt {
  uint32_t resourceId;  // the overlay element that shows it lit
  const char* file;     // its bitmap
  const char* legend;   // read top to bottom; "" for the EXEC bar
  int x, y, w, h;       // the overlay element's place and size
};

// The lamps in the order of the Keyboard gauge's overlay elements (DSPY, MSG,
// FAIL, OFST, then the EXEC bar; the backlight is the fifth overlay).
std::span<const LampArt> KeypadLamps();

}  // namespace cduart
