/*
 * Checks that presses are counted per key entry, with Poll taking one at a time until none is
 * left, and that an entry answers to one assignment at a time.
 */
#include "peers/systems/key_assignments.h"

#include <gtest/gtest.h>

#include "common/systems/key_binding_table.h"

namespace {

TEST(KeyAssignmentsTest, PressesQueuePerEntry) {
  systems::KeyAssignments keys;
  keys.Press(KEYBIND_CLB);
  keys.Press(KEYBIND_CLB);
  keys.Press(KEYBIND_CRZ);

  EXPECT_EQ(keys.PendingPresses(KEYBIND_CLB), 2);
  EXPECT_EQ(keys.Poll(KEYBIND_CRZ), 1);
  EXPECT_EQ(keys.Poll(KEYBIND_CRZ), 0);
  // Polling one entry leaves another's queue alone: CRZ ran dry, CLB still holds its 2.
  EXPECT_EQ(keys.PendingPresses(KEYBIND_CLB), 2);
}

TEST(KeyAssignmentsTest, LaterAssignmentReplacesTheEarlierOne) {
  systems::KeyAssignments keys;
  keys.Assign(KEYBIND_EXEC, KEY_MOD_ALT, 'E');
  keys.Assign(KEYBIND_EXEC, 0, 'X');

  EXPECT_FALSE(keys.Matches(KEYBIND_EXEC, KEY_MOD_ALT, 'E'));
  EXPECT_TRUE(keys.Matches(KEYBIND_EXEC, 0, 'X'));
  keys.Unassign(KEYBIND_EXEC);
  EXPECT_FALSE(keys.Matches(KEYBIND_EXEC, 0, 'X'));
}

}  // namespace
