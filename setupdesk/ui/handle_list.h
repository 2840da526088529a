// The list of window handles a SmartSubClass object serves. Indexes start at 1
// (index 0 exists and is never used); a free slot holds a value below 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace setupdesk::ui {

class HandleList {
 public:
  // First index holding the handle, 0 when it is not listed.
  int FindHwnd(int32_t hWnd) const;
  // First index whose value is below 1, 0 when there is none.
  int FindFreeSlot() const;
  // A listed handle stays listed once; otherwise a free slot is reused or the list grows.
  void AddHwnd(int32_t hWnd);
  // The last element is dropped; an earlier one becomes a free slot (-1).
  void RemoveHwnd(int32_t hWnd);
  // Every element, index 0 included.
  const std::vector<int32_t>& Slots() const { return slots_; }

 private:
  std::vector<int32_t> slots_{0};
};

}  // namespace setupdesk::ui
