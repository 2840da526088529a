// The speed and speed/altitude checks of the VNAV entries (the ALTN speed uses
// ClassifySpeedEntry too).
#include <gtest/gtest.h>

#include "fmcore/route/entry_parsing/speed_entry_checks.h"

namespace {

// Limits include both ends: 200 and 360 pass for climb, while 199 and 361 fail. A leading dot
// makes the entry a Mach number of one to three digits, so .8 passes but .7800 is refused although
// its value is in range.
TEST(SpeedEntryChecks, ClassifySpeedEntryByLimits) {
  const SpeedLimits climb{200, 360, 0.4, 0.86};
  const SpeedLimits cruise{100, 460, 0.4, 0.99};
  struct Case {
    const char* text;
    const SpeedLimits& limits;
    SpeedEntryKind kind;
  };
  const Case cases[] = {
      {"250", climb, SpeedEntryCas},   {"200", climb, SpeedEntryCas},   {"360", climb, SpeedEntryCas},
      {"199", climb, SpeedEntryInvalid}, {"361", climb, SpeedEntryInvalid}, {".78", climb, SpeedEntryMach},
      {".8", climb, SpeedEntryMach},   {".860", climb, SpeedEntryMach}, {".87", climb, SpeedEntryInvalid},
      {".39", climb, SpeedEntryInvalid}, {"460", cruise, SpeedEntryCas}, {"461", cruise, SpeedEntryInvalid},
      {".99", cruise, SpeedEntryMach}, {"", climb, SpeedEntryInvalid},  {".", climb, SpeedEntryInvalid},
      {".7800", climb, SpeedEntryInvalid}, {"25", climb, SpeedEntryInvalid}, {"2500", climb, SpeedEntryInvalid},
      {"25A", climb, SpeedEntryInvalid},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifySpeedEntry(c.text, c.limits), c.kind) << c.text;
}

// Climb pairs put the airspeed first and descent pairs the Mach number. The upper ends are tighter
// than in the climb limits above: 359 and .859 pass, while 360 and .860 fail. The descent airspeed
// may go down to 150.
TEST(SpeedEntryChecks, SpeedPairs) {
  for (const char* ok : {"300/.800", "200/.40", "359/.859", "250/.7"}) EXPECT_TRUE(IsClimbSpeedPairEntry(ok)) << ok;
  for (const char* bad : {"360/.800", "199/.800", "300/.860", "300/.39", "300.800", "300/800", "30/.800", ""})
    EXPECT_FALSE(IsClimbSpeedPairEntry(bad)) << bad;
  for (const char* ok : {".780/290", ".8/150", ".85/359"}) EXPECT_TRUE(IsDescentSpeedPairEntry(ok)) << ok;
  for (const char* bad : {"290/.780", ".780/149", ".780/360", ".86/290", ".780290", ""})
    EXPECT_FALSE(IsDescentSpeedPairEntry(bad)) << bad;
}

TEST(SpeedEntryChecks, SpeedAltitudeEntries) {
  struct Case {
    const char* text;
    bool valid;
    int32_t speed;
    int32_t feet;
  };
  // Three altitude digits count as hundreds of feet, with or without FL, so 250/100 and 250/FL100
  // both give 10000. Four or five digits are plain feet, and a trailing A does not change the
  // value.
  const Case cases[] = {
      {"250/10000", true, 250, 10000}, {"250/FL100", true, 250, 10000}, {"250/100", true, 250, 10000},
      {"240/8000", true, 240, 8000},   {"240/8000A", true, 240, 8000},  {"99/10000", false, 0, 0},
      {"360/10000", false, 0, 0},      {"250/", false, 0, 0},           {"250/1", false, 0, 0},
      {"25A/10000", false, 0, 0},      {"250/100000", false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSpeedAltitudeEntry(c.text), c.valid) << c.text;
    // The two readers are tried only on entries that passed the check; the zeros in the refused
    // rows are fillers.
    if (!c.valid) continue;
    EXPECT_EQ(SpeedAltitudeSpeed(c.text), c.speed) << c.text;
    EXPECT_EQ(SpeedAltitudeFeet(c.text), c.feet) << c.text;
  }
}

}  // namespace
