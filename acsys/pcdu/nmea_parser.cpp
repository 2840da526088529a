#include "acsys/pcdu/nmea_parser.h"

#include <cstring>

#include "acsys/pcdu/pcdu_sentence.h"

namespace {

int HexDigit(uint8_t b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return -1;
}

}  // namespace

long CNMEAParser::ParseBuffer(const uint8_t* bytes, size_t count) {
  try {
    for (size_t i = 0; i < count; ++i) ProcessByte(bytes[i]);
    return 0;
  } catch (...) {
    Reset();
    return 1;
  }
}

void CNMEAParser::Reset() {
  state_ = kIdle;
  xor_ = 0;
  addressLength_ = 0;
  fieldLength_ = 0;
}

void CNMEAParser::ProcessByte(uint8_t b) {
  if (b == '$') {  // in any state: a new sentence
    Reset();
    state_ = kAddress;
    return;
  }
  switch (state_) {
    case kIdle:
      return;
    case kAddress:
      if (b == ',' || b == '*') {
        xor_ ^= b;
        state_ = kFields;
        return;
      }
      xor_ ^= b;
      address_[addressLength_++] = static_cast<char>(b);
      if (addressLength_ >= kAddressSize) Reset();
      return;
    case kFields:
      if (b == '*') {
        state_ = kChecksumHigh;
      } else if (b == '\r') {
        Dispatch();
        Reset();
      } else {
        xor_ ^= b;
        fields_[fieldLength_++] = static_cast<char>(b);
        if (fieldLength_ >= kFieldSize) Reset();
      }
      return;
    case kChecksumHigh: {
      const int d = HexDigit(b);
      if (d < 0) {
        Reset();
        return;
      }
      checksum_ = static_cast<uint8_t>(d << 4);
      state_ = kChecksumLow;
      return;
    }
    case kChecksumLow: {
      const int d = HexDigit(b);
      if (d >= 0 && (checksum_ | d) == xor_) Dispatch();
      Reset();
      return;
    }
  }
}

void CNMEAParser::Dispatch() {
  address_[addressLength_] = '\0';
  fields_[fieldLength_] = '\0';
  if (std::strcmp(address_, "PCDUKEY") != 0) return;
  // The first field is the key name.
  char* comma = std::strchr(fields_, ',');
  if (comma != nullptr) *comma = '\0';
  const int32_t code = pcdu::KeyCodeForName(fields_);
  if (code != 0 && keys_ != nullptr) keys_->Push(code);
}
