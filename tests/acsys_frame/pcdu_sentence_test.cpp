// Framing of the hardware CDU's sentences.
#include <gtest/gtest.h>

#include <string>

#include "acsys/pcdu/pcdu_sentence.h"

namespace {

// The XOR covers the body alone, without the dollar sign and the star: the seven characters of
// PCDUCLS give 5E. An empty body gives zero, written as a space and a 0.
TEST(FrameSentence, ChecksumIsTheXorOfTheBodyInTwoUpperCaseCharacters) {
  const struct {
    const char* body;
    const char* framed;
  } cases[] = {
      {"PCDUSID,POWER,1", "$PCDUSID,POWER,1*32\r\n"},
      {"PCDUCLS", "$PCDUCLS*5E\r\n"},
      {"E@", "$E@* 5\r\n"},  // XOR 0x05: a space and one digit
      {"", "$* 0\r\n"},
      {"PCDUKEY,LS1", "$PCDUKEY,LS1*57\r\n"},
  };
  for (const auto& c : cases) {
    char out[pcdu::kSentenceSize];
    const size_t n = FrameSentence(c.body, out);
    EXPECT_EQ(std::string(out, n), c.framed) << c.body;
  }
}

TEST(FrameSentence, BodyThatDoesNotFitIsDroppedWhole) {
  char out[pcdu::kSentenceSize];
  const std::string fits(pcdu::kSentenceSize - 7, 'A');  // "$" "*XX" CR LF and the terminator
  EXPECT_EQ(FrameSentence(fits.c_str(), out), pcdu::kSentenceSize - 1);
  const std::string tooLong(pcdu::kSentenceSize - 6, 'A');
  EXPECT_EQ(FrameSentence(tooLong.c_str(), out), 0u);
  EXPECT_EQ(out[0], '\0');
  // Framing adds six characters and a terminator. PCDUCLS would need 14 bytes and is dropped,
  // while A needs exactly 8 and returns 7, the length without the terminator.
  char small[8];
  EXPECT_EQ(FrameSentence("PCDUCLS", small, sizeof small), 0u);
  EXPECT_EQ(FrameSentence("A", small, sizeof small), 7u);
}

}  // namespace
