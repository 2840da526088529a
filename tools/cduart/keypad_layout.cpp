/*
 * Holds the constant tables that place the keys and lamps on the key pad picture. Small constexpr
 * helpers fix the size and style of the common kinds of key, so their rows give little more than a
 * name and a position. The two accessors return spans over these static arrays, which stay valid
 * for the whole run.
 */
#include "keypad_layout.h"

namespace cduart {

namespace {

// The legend is empty because the dash is drawn from the style.
constexpr KeyArt Lsk(const char* name, int x, int y) { return {name, "", x, y, 22, 17, KeyStyle::kLineSelect}; }
constexpr KeyArt Fn(const char* name, const char* legend, int x, int y) {
  return {name, legend, x, y, 34, 25, KeyStyle::kFunction};
}
// The name is also the legend, so renaming such a key changes its picture.
constexpr KeyArt Digit(const char* name, int x, int y) { return {name, name, x, y, 18, 19, KeyStyle::kDigit}; }
constexpr KeyArt Letter(const char* name, int x, int y) { return {name, name, x, y, 24, 24, KeyStyle::kLetter}; }

constexpr KeyArt kKeys[] = {
    Lsk("1L", 6, 51), Lsk("2L", 6, 76), Lsk("3L", 6, 101), Lsk("4L", 6, 128), Lsk("5L", 6, 154), Lsk("6L", 6, 178),
    Lsk("1R", 292, 51), Lsk("2R", 292, 76), Lsk("3R", 292, 101), Lsk("4R", 292, 128), Lsk("5R", 292, 154),
    Lsk("6R", 292, 178),
    {"BRT_UP", "", 266, 225, 15, 20, KeyStyle::kBrightnessUp},
    {"BRT_DOWN", "", 251, 225, 15, 20, KeyStyle::kBrightnessDown},
    Fn("INIT_REF", "INIT\nREF", 37, 227), Fn("RTE", "RTE", 77, 227), Fn("DEP_ARR", "DEP\nARR", 117, 227),
    Fn("INOP", "", 157, 227), Fn("VNAV", "VNAV", 197, 227),
    Fn("FIX", "FIX", 37, 257), Fn("LEGS", "LEGS", 77, 257), Fn("HOLD", "HOLD", 117, 257),
    Fn("INOP_2", "", 157, 257), Fn("PROG", "PROG", 197, 257),
    Fn("EXEC", "EXEC", 245, 256),
    Fn("MENU", "MENU", 37, 287), Fn("NAV_RAD", "NAV\nRAD", 77, 287),
    Fn("PREV_PAGE", "PREV\nPAGE", 37, 317), Fn("NEXT_PAGE", "NEXT\nPAGE", 77, 317),
    Digit("1", 41, 349), Digit("2", 71, 349), Digit("3", 101, 349),
    Digit("4", 41, 379), Digit("5", 71, 379), Digit("6", 101, 379),
    Digit("7", 41, 410), Digit("8", 71, 410), Digit("9", 101, 410),
    Digit(".", 41, 441), Digit("0", 71, 441), Digit("+/-", 101, 441),
    Letter("A", 132, 288), Letter("B", 163, 288), Letter("C", 194, 288), Letter("D", 226, 288), Letter("E", 256, 288),
    Letter("F", 132, 318), Letter("G", 163, 318), Letter("H", 194, 318), Letter("I", 226, 318), Letter("J", 256, 318),
    Letter("K", 132, 349), Letter("L", 163, 349), Letter("M", 194, 349), Letter("N", 226, 349), Letter("O", 256, 349),
    Letter("P", 132, 379), Letter("Q", 163, 379), Letter("R", 194, 379), Letter("S", 226, 379), Letter("T", 256, 379),
    Letter("U", 132, 410), Letter("V", 163, 410), Letter("W", 194, 410), Letter("X", 226, 410), Letter("Y", 256, 410),
    Letter("Z", 132, 441), Letter("SP", 163, 441), Letter("DEL", 194, 441), Letter("/", 226, 441),
    Letter("CLR", 256, 441),
};
// 12 line-select keys, 2 rocker halves, 15 function keys, 12 digits and 30 letters. The array
// takes its length from its rows, so this catches a lost or extra row, but not two swapped ones.
static_assert(sizeof kKeys / sizeof kKeys[0] == 71, "71 keys");

// 0x6105 is passed over because the backlight is drawn from the keys. The EXEC bar is centred on
// its key: 250 + 12 and 245 + 17 both give x = 262.
constexpr LampArt kLamps[] = {
    {0x6101, "keypad_lamp_dspy.png", "DSPY", 300, 300, 14, 30},
    {0x6102, "keypad_lamp_msg.png", "MSG", 300, 340, 14, 30},
    {0x6103, "keypad_lamp_fail.png", "FAIL", 300, 380, 14, 30},
    {0x6104, "keypad_lamp_ofst.png", "OFST", 300, 260, 14, 30},
    {0x6106, "keypad_lamp_exec.png", "", 250, 250, 24, 4},
};

}  // namespace

std::span<const KeyArt> KeypadKeys() { return kKeys; }
std::span<const LampArt> KeypadLamps() { return kLamps; }

}  // namespace cduart
