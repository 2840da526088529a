/*
 * Checks that an altitude entry's kind follows from its prefix, digit count and suffix, by running
 * a table of texts through ClassifyAltitudeEntry.
 */
#include <gtest/gtest.h>

#include "fmcore/route/entry_parsing/altitude_entry.h"

namespace {

// Form alone is not enough: "010" is accepted as hundreds, but "009", "FL009" and "0009" have a
// valid shape and are still invalid for their low value.
TEST(AltitudeEntry, KindsByForm) {
  struct {
    const char* text;
    // One AB kind covers both suffixes ("350A", "8000B"), so the kind does not tell which letter
    // was entered.
    AltitudeEntryKind kind;
  } cases[] = {
      {"350", AltEntryHundreds},        {"009", AltEntryInvalid},      {"010", AltEntryHundreds},
      {"8000", AltEntryFeet4},          {"1200", AltEntryFeet4},       {"12000", AltEntryFeet5},
      {"FL350", AltEntryFlightLevel},   {"FL350A", AltEntryFlightLevelAB},
      {"12000B", AltEntryFeet5AB},      {"350A", AltEntryHundredsAB},  {"8000B", AltEntryFeet4AB},
      {"FL35", AltEntryInvalid},        {"FL009", AltEntryInvalid},    {"0009", AltEntryInvalid},
      {"00009A", AltEntryInvalid},      {"FL350C", AltEntryInvalid},   {"350C", AltEntryInvalid},
      {"FL3500", AltEntryInvalid},      {"123456", AltEntryInvalid},   {"1234567", AltEntryInvalid},
      {"35", AltEntryInvalid},          {"", AltEntryInvalid},         {"fl350", AltEntryInvalid},
      {"3A0", AltEntryInvalid},         {"FLX50", AltEntryInvalid},
  };
  // The text is streamed so that a failure names its row; the remaining rows still run.
  for (const auto& c : cases) EXPECT_EQ(ClassifyAltitudeEntry(c.text), c.kind) << c.text;
  // Null must give the same result as the empty string.
  EXPECT_EQ(ClassifyAltitudeEntry(nullptr), AltEntryInvalid);
}

}  // namespace
