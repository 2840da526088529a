// The latest few results of a pure function, kept by the exact bit patterns of
// its two arguments: the predictions ask the same conversions again and again
// (the climb schedule's CAS at the pressure ratio of every step it flies, the
// cruise level's atmosphere on every leg), and a result served from here is the
// very value the function works out again. One set a thread (thread_local at
// the function), so that no two threads share entries.
#pragma once

#include <bit>
#include <cstdint>

template <typename Value, int kEntries>
class RecentResults {
 public:
  // The value kept for (a, b), null when none is.
  const Value* Find(double a, double b) const {
    const uint64_t ka = std::bit_cast<uint64_t>(a), kb = std::bit_cast<uint64_t>(b);
    for (const Entry& e : entries_)
      if (e.used && e.a == ka && e.b == kb) return &e.value;
    return nullptr;
  }
  // Keeps (a, b) -> value in place of the oldest entry.
  void Keep(double a, double b, const Value& value) {
    entries_[next_] = Entry{std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b), true, value};
    next_ = (next_ + 1) % kEntries;
  }

 private:
  struct Entry {
    uint64_t a = 0, b = 0;
    bool used = false;
    Value value{};
  };
  Entry entries_[kEntries]{};
  int next_ = 0;
};
