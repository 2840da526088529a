// The unit's keys on their way to the command mailbox. The reader thread puts
// each key it parses at the end, in order; the 100 ms tick on the main thread
// hands the oldest one on whenever the mailbox is empty, so that keys typed
// faster than the FMC takes them from its one-slot mailbox are not overwritten
// there. Bounded: a key that finds the queue full is dropped, and counted for
// the main thread's debug-output line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace pcdu {

class CduKeyQueue {
 public:
  // Some seconds of the fastest typing; the tick empties it at ten keys a second.
  static constexpr size_t kCapacity = 32;

  // Reader thread: false when the queue was full and the key was dropped.
  bool Push(int32_t code);
  // Main thread: the oldest key (0 when none waits).
  int32_t Pop();
  // Main thread: the keys dropped since the last call.
  size_t TakeDropped();
  // Module start and end: nothing waits.
  void Clear();

 private:
  std::mutex mu_;
  int32_t keys_[kCapacity] = {};
  size_t first_ = 0;
  size_t count_ = 0;
  size_t dropped_ = 0;
};

}  // namespace pcdu
