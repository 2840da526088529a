/*
 * Makes the climb memos on first use and gives the storage their deleter, so later calls share one
 * object.
 */
#include "fmcore/guidance/climb_run_memos.h"

#include "fmcore/state/climb_memo_storage.h"

ClimbRunMemos& HeldClimbMemos(ClimbMemoStorage& storage) {
  if (ClimbRunMemos* held = storage.Get()) return *held;
  return storage.Hold(new ClimbRunMemos, [](ClimbRunMemos* memos) { delete memos; });
}
