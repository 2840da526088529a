// The unit's input, parsed byte by byte into sentences. A "$" in any state
// starts a new sentence, so a line cut short never swallows the next one.
#pragma once

#include <cstddef>
#include <cstdint>

class CNMEAParser {
 public:
  enum State { kIdle = 0, kAddress = 1, kFields = 2, kChecksumHigh = 3, kChecksumLow = 4 };
  static constexpr size_t kAddressSize = 10;
  static constexpr size_t kFieldSize = 256;
  // Receives the key code of each key sentence.
  using KeySink = void (*)(int32_t code);

  explicit CNMEAParser(KeySink sink = nullptr) : sink_(sink) {}
  void SetSink(KeySink sink) { sink_ = sink; }

  // 0 on success.
  long ParseBuffer(const uint8_t* bytes, size_t count);
  void Reset();
  State state() const { return state_; }

 private:
  void ProcessByte(uint8_t b);
  void Dispatch();

  KeySink sink_;
  State state_ = kIdle;
  uint8_t xor_ = 0;
  char address_[kAddressSize + 1] = {};
  size_t addressLength_ = 0;
  char fields_[kFieldSize + 1] = {};
  size_t fieldLength_ = 0;
  uint8_t checksum_ = 0;
};
