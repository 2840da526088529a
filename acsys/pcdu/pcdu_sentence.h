// The hardware CDU's sentences: "$", the body, "*", the XOR of the body's bytes
// as two upper-case hex characters ("%2x": below 0x10 a space and one digit),
// CR LF. The unit's key names and the CDU key codes they stand for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pcdu {

constexpr size_t kSentenceSize = 512;

uint8_t SentenceChecksum(const char* body, size_t length);

}  // namespace pcdu

// Builds one framed sentence into out (size bytes at most, terminator included);
// returns its length, or 0 with nothing usable in out when the body does not fit.
size_t FrameSentence(const char* body, char* out, size_t size = pcdu::kSentenceSize);

namespace pcdu {

// The CDU key code (101-169) of a key name sent by the unit; 0 for any other name.
int32_t KeyCodeForName(const char* name);

}  // namespace pcdu
