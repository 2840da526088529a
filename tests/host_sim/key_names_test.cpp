/*
 * Checks that key names in either case and hex codes give virtual key codes, and that a character
 * gives its unshifted key on a US keyboard. Whatever has no such key gives -1, as '?' does, being
 * Shift with the slash key.
 */
#include "host/sim/key_names.h"
#include "host/win/windows.h"

#include <gtest/gtest.h>

TEST(KeyNames, NamesAndCharactersMapToUsKeys) {
  struct Case {
    const char* name;
    int vk;
  } cases[] = {{"A", 'A'},          {"z", 'Z'},         {"7", '7'},       {"F1", VK_F1},
               {"f12", VK_F1 + 11}, {"BACK", VK_BACK},  {"delete", VK_DELETE}, {"NUM3", VK_NUMPAD0 + 3},
               {"0x6F", VK_DIVIDE}, {"SLASH", VK_OEM_2}, {"F0", -1},      {"F1X", -1},
               {"NOPE", -1},        {"", -1},           {"0x1FF", -1}};
  for (const auto& c : cases) EXPECT_EQ(sim::VirtualKeyFromName(c.name), c.vk) << c.name;
  EXPECT_EQ(sim::VirtualKeyForChar('k'), 'K');
  EXPECT_EQ(sim::VirtualKeyForChar('/'), VK_OEM_2);
  EXPECT_EQ(sim::VirtualKeyForChar('.'), VK_OEM_PERIOD);
  EXPECT_EQ(sim::VirtualKeyForChar('?'), -1);
}
