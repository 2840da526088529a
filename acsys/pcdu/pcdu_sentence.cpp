#include "acsys/pcdu/pcdu_sentence.h"

#include <cstdio>
#include <cstring>

namespace pcdu {

uint8_t SentenceChecksum(const char* body, size_t length) {
  uint8_t x = 0;
  for (size_t i = 0; i < length; ++i) x ^= static_cast<uint8_t>(body[i]);
  return x;
}

int32_t KeyCodeForName(const char* name) {
  static constexpr struct {
    const char* name;
    int32_t code;
  } kNamed[] = {
      {"COMM11", 113}, {"COMM12", 114}, {"COMM13", 115}, {"COMM14", 116}, {"COMM15", 117},
      {"COMM21", 118}, {"COMM22", 119}, {"COMM23", 120}, {"COMM24", 121}, {"COMM25", 122},
      {"COMM31", 123}, {"COMM32", 124}, {"COMM41", 125}, {"COMM42", 126}, {"COMM26", 127},
      {".", 137},      {"0", 138},      {"-", 139},      {"SP", 166},     {"DEL", 167},
      {"/", 168},      {"CLR", 169},
  };
  if (name == nullptr) return 0;
  for (const auto& k : kNamed)
    if (std::strcmp(name, k.name) == 0) return k.code;
  const size_t n = std::strlen(name);
  if (n == 3 && (name[0] == 'L' || name[0] == 'R') && name[1] == 'S' && name[2] >= '1' && name[2] <= '6')
    return (name[0] == 'L' ? 101 : 107) + (name[2] - '1');
  if (n == 1 && name[0] >= '1' && name[0] <= '9') return 128 + (name[0] - '1');
  if (n == 1 && name[0] >= 'A' && name[0] <= 'Z') return 140 + (name[0] - 'A');
  return 0;
}

}  // namespace pcdu

size_t FrameSentence(const char* body, char* out, size_t size) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  if (body == nullptr) return 0;
  const size_t length = strnlen(body, size);
  const int n = std::snprintf(out, size, "$%s*%2X\r\n", body, pcdu::SentenceChecksum(body, length));
  if (n < 0 || static_cast<size_t>(n) >= size) {
    out[0] = '\0';  // a body that does not fit is dropped whole
    return 0;
  }
  return static_cast<size_t>(n);
}
