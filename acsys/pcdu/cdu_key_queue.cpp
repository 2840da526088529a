#include "acsys/pcdu/cdu_key_queue.h"

namespace pcdu {

bool CduKeyQueue::Push(int32_t code) {
  std::lock_guard<std::mutex> lock(mu_);
  if (count_ == kCapacity) {
    ++dropped_;
    return false;
  }
  keys_[(first_ + count_) % kCapacity] = code;
  ++count_;
  return true;
}

int32_t CduKeyQueue::Pop() {
  std::lock_guard<std::mutex> lock(mu_);
  if (count_ == 0) return 0;
  const int32_t code = keys_[first_];
  first_ = (first_ + 1) % kCapacity;
  --count_;
  return code;
}

size_t CduKeyQueue::TakeDropped() {
  std::lock_guard<std::mutex> lock(mu_);
  const size_t dropped = dropped_;
  dropped_ = 0;
  return dropped;
}

void CduKeyQueue::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  first_ = count_ = dropped_ = 0;
}

}  // namespace pcdu
