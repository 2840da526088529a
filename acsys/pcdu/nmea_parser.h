// The unit's input, parsed byte by byte into sentences. A "$" in any state
// starts a new sentence, so a line cut short never swallows the next one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "acsys/pcdu/cdu_key_queue.h"

class CNMEAParser {
 public:
  enum State { kIdle = 0, kAddress = 1, kFields = 2, kChecksumHigh = 3, kChecksumLow = 4 };
  static constexpr size_t kAddressSize = 10;
  static constexpr size_t kFieldSize = 256;
  // keys receives the key code of each key sentence.
  explicit CNMEAParser(pcdu::CduKeyQueue* keys = nullptr) : keys_(keys) {}

  // 0 on success.
  long ParseBuffer(const uint8_t* bytes, size_t count);
  void Reset();
  State state() const { return state_; }

 private:
  void ProcessByte(uint8_t b);
  void Dispatch();

  pcdu::CduKeyQueue* keys_;
  State state_ = kIdle;
  uint8_t xor_ = 0;
  char address_[kAddressSize + 1] = {};
  size_t addressLength_ = 0;
  char fields_[kFieldSize + 1] = {};
  size_t fieldLength_ = 0;
  uint8_t checksum_ = 0;
};
