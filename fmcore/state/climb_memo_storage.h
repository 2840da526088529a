// The storage the route predictions' climb walks keep from run to run, owned by
// the guidance state: made by the first run, emptied as each run starts, freed
// with the state or by its reset. Its type belongs to the guidance, above this
// layer: the storage is taken with the function that frees it.
#pragma once

#include <memory>

class ClimbRunMemos;

class ClimbMemoStorage {
 public:
  using Free = void (*)(ClimbRunMemos*);

  ClimbMemoStorage() = default;
  // A copy holds none of its own yet: what the memos hold lasts one run only,
  // so the copy's first run predicts as the original's would, in storage of
  // its own. No two states ever share it.
  ClimbMemoStorage(const ClimbMemoStorage&) noexcept : held_{nullptr, nullptr} {}
  ClimbMemoStorage& operator=(const ClimbMemoStorage& other) noexcept {
    if (this != &other) held_.reset();
    return *this;
  }
  ClimbMemoStorage(ClimbMemoStorage&&) noexcept = default;
  ClimbMemoStorage& operator=(ClimbMemoStorage&&) noexcept = default;
  ~ClimbMemoStorage() = default;

  // The storage held, null before the first run.
  ClimbRunMemos* Get() const { return held_.get(); }
  // Holds `memos` from now on (what it held freed), `free` to free them.
  ClimbRunMemos& Hold(ClimbRunMemos* memos, Free free) {
    held_ = Held(memos, free);
    return *memos;
  }

 private:
  using Held = std::unique_ptr<ClimbRunMemos, Free>;
  Held held_{nullptr, nullptr};
};
