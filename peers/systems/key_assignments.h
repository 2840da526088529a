// Scripted user key assignments of the systems module stand-in. Entries are
// named by their byte offset in KeyBindingTable.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace systems {

class KeyAssignments {
 public:
  // Queue one press of the key assigned to the entry; each press is reported by
  // one Poll. False for an offset that is no entry of the table.
  bool Press(int32_t entryOffset);
  // 1 (consuming one queued press) or 0.
  int32_t Poll(int32_t entryOffset);
  int PendingPresses(int32_t entryOffset) const;

  // Assign a keystroke (modifier bits, virtual key) to the entry, replacing any
  // earlier one. False for an offset that is no entry of the table.
  bool Assign(int32_t entryOffset, int32_t modifiers, int32_t vk);
  void Unassign(int32_t entryOffset);
  bool Matches(int32_t entryOffset, int32_t modifiers, int32_t vk) const;

  void Clear();

 private:
  std::map<int32_t, int> presses_;
  std::map<int32_t, std::pair<int32_t, int32_t>> assignments_;
};

// True for the byte offset of an entry of KeyBindingTable.
bool IsKeyBindingOffset(int32_t entryOffset);

}  // namespace systems
