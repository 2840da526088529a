/*
 * Keeps a list of handles whose indexes stay put when another handle is removed.
 */
#include "setupdesk/ui/handle_list.h"

namespace setupdesk::ui {

int HandleList::FindHwnd(int32_t hWnd) const {
  if (hWnd < 1) return 0;
  for (size_t i = 1; i < slots_.size(); ++i) {
    if (slots_[i] == hWnd) return static_cast<int>(i);
  }
  return 0;
}

int HandleList::FindFreeSlot() const {
  for (size_t i = 1; i < slots_.size(); ++i) {
    if (slots_[i] < 1) return static_cast<int>(i);
  }
  return 0;
}

void HandleList::AddHwnd(int32_t hWnd) {
  if (FindHwnd(hWnd) > 0) return;
  if (const int slot = FindFreeSlot(); slot > 0) {
    slots_[static_cast<size_t>(slot)] = hWnd;
  } else {
    slots_.push_back(hWnd);
  }
}

void HandleList::RemoveHwnd(int32_t hWnd) {
  const int at = FindHwnd(hWnd);
  if (at == 0) return;
  // Only the last element can go without moving others: {0, 7, 9} without 7 becomes {0, -1, 9},
  // and adding 5 then gives {0, 5, 9}.
  if (static_cast<size_t>(at) == slots_.size() - 1) {
    slots_.pop_back();
  } else {
    slots_[static_cast<size_t>(at)] = -1;
  }
}

}  // namespace setupdesk::ui
