/*
 * Keeps two independent maps by table offset: queued presses, added by Press and used up by Poll,
 * and keystrokes, set by Assign and compared by Matches. A press can be queued for an entry that
 * has no keystroke, and Unassign leaves queued presses alone.
 */
#include "peers/systems/key_assignments.h"

#include "common/systems/key_binding_table.h"

namespace systems {

bool IsKeyBindingOffset(int32_t entryOffset) {
  // Entries start at every fourth byte, so an offset such as 6 is refused even inside the table.
  return entryOffset >= 0 && entryOffset < static_cast<int32_t>(sizeof(KeyBindingTable)) &&
         entryOffset % 4 == 0;
}

bool KeyAssignments::Press(int32_t entryOffset) {
  if (!IsKeyBindingOffset(entryOffset)) return false;
  ++presses_[entryOffset];
  return true;
}

int32_t KeyAssignments::Poll(int32_t entryOffset) {
  auto it = presses_.find(entryOffset);
  if (it == presses_.end()) return 0;
  // A count that reaches 0 is erased, so counts in the map stay above 0. Two presses make Poll
  // give 1, 1, then 0.
  if (--it->second == 0) presses_.erase(it);
  return 1;
}

int KeyAssignments::PendingPresses(int32_t entryOffset) const {
  auto it = presses_.find(entryOffset);
  return it == presses_.end() ? 0 : it->second;
}

bool KeyAssignments::Assign(int32_t entryOffset, int32_t modifiers, int32_t vk) {
  if (!IsKeyBindingOffset(entryOffset)) return false;
  assignments_[entryOffset] = {modifiers, vk};
  return true;
}

void KeyAssignments::Unassign(int32_t entryOffset) { assignments_.erase(entryOffset); }

bool KeyAssignments::Matches(int32_t entryOffset, int32_t modifiers, int32_t vk) const {
  auto it = assignments_.find(entryOffset);
  return it != assignments_.end() && it->second.first == modifiers && it->second.second == vk;
}

void KeyAssignments::Clear() {
  presses_.clear();
  assignments_.clear();
}

}  // namespace systems
