// The TAKEOFF REF validators and parsers, each as a table of its edge cases.
#include <gtest/gtest.h>

#include "fmcore/perf/takeoff_entry_checks.h"

namespace {

// A failing row names itself through the streamed text and, being an EXPECT, doesn't stop the rows
// after it.
TEST(TakeoffEntryChecks, SpeedsCgAndAccelerationHeight) {
  // Both limits, 90 and 300, are accepted. "0090" would read as 90, so its refusal rests on the
  // form of the text, not on the value.
  for (const auto& [text, ok] : {std::pair{"90", true}, {"300", true}, {"89", false}, {"301", false},
                                 {"0090", false}, {"9A", false}, {"", false}})
    EXPECT_EQ(IsVSpeedEntry(text), ok) << text;
  // "07" passes but "022" doesn't, though 22 lies within 7 to 37: a leading zero is fine as long
  // as the entry has at most two digits.
  for (const auto& [text, ok] : {std::pair{"7", true}, {"37", true}, {"6", false}, {"38", false}, {"07", true},
                                 {"022", false}, {"2.5", false}})
    EXPECT_EQ(IsCgEntry(text), ok) << text;
  for (const auto& [text, ok] : {std::pair{"400", true}, {"9999", true}, {"399", false}, {"1000", true},
                                 {"10000", false}, {"40", false}})
    EXPECT_EQ(IsAccelHeightEntry(text), ok) << text;
}

// The kind is 0 for a refused text, 1 for Celsius with or without the C, and 2 for Fahrenheit,
// which needs its F. Hence "400" is refused while "210F" passes.
TEST(TakeoffEntryChecks, SelectedTemperatureKinds) {
  for (const auto& [text, kind] : {std::pair{"4", 1}, {"40", 1}, {"4C", 1}, {"40C", 1}, {"400", 0}, {"400C", 0},
                                   {"4F", 2}, {"99F", 2}, {"210F", 2}, {"211F", 0}, {"-5", 0}, {"C", 0}, {"", 0}})
    EXPECT_EQ(ClassifySelectedTempEntry(text), kind) << text;
}

TEST(TakeoffEntryChecks, WindAndReferenceOat) {
  struct Wind {
    const char* text;
    bool ok;
    int direction, speed;
  };
  // Direction takes three digits and speed two, so "27/10" and "270/5" fail on form. "000/10" and
  // "361/10" have the right form and fail on range, as north is written 360.
  for (const Wind& c : {Wind{"360/99", true, 360, 99}, Wind{"001/00", true, 1, 0}, Wind{"000/10", false, 0, 0},
                        Wind{"361/10", false, 0, 0}, Wind{"270/5", false, 0, 0}, Wind{"27/10", false, 0, 0}}) {
    int direction = 0, speed = 0;
    EXPECT_EQ(ParseWindEntry(c.text, &direction, &speed), c.ok) << c.text;
    // The outputs of a refused entry are left unchecked, so callers have to look at the result
    // before using them.
    if (c.ok) {
      EXPECT_EQ(direction, c.direction);
      EXPECT_EQ(speed, c.speed);
    }
  }
  struct Oat {
    const char* text;
    int kind, value;
  };
  // Without an F the entry needs two digits, so "5" is refused. The low limits differ by unit: -54
  // is the last Celsius value accepted and -65 the last Fahrenheit one.
  for (const Oat& c : {Oat{"15", 1, 15}, Oat{"-54", 1, -54}, Oat{"-55", 0, 0}, Oat{"5", 0, 0}, Oat{"15F", 2, 15},
                       Oat{"199F", 2, 199}, Oat{"200F", 0, 0}, Oat{"-65F", 2, -65}, Oat{"-66F", 0, 0},
                       Oat{"150", 0, 0}}) {
    int value = 0;
    EXPECT_EQ(ParseRefOatEntry(c.text, &value), c.kind) << c.text;
    if (c.kind != 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(TakeoffEntryChecks, SlopeAndCondition) {
  struct Case {
    const char* text;
    int kind;
    float slope;
    int wet;
  };
  // The kind adds 1 for a slope and 2 for a condition, so "D0.5/WET" gives 3. U or no letter is
  // positive and D negative. A bad half spoils the whole entry, as in "U1/X".
  for (const Case& c : {Case{"U2.0", 1, 2.0f, 0}, Case{"D2", 1, -2.0f, 0}, Case{"1.5", 1, 1.5f, 0},
                        Case{"U2.1", 0, 0, 0}, Case{"/W", 2, 0, 1}, Case{"/DRY", 2, 0, 0}, Case{"WET", 0, 0, 0},
                        Case{"D0.5/WET", 3, -0.5f, 1}, Case{"U1/X", 0, 0, 0}, Case{"/", 0, 0, 0}}) {
    float slope = 0;
    int wet = 0;
    EXPECT_EQ(ParseSlopeConditionEntry(c.text, &slope, &wet), c.kind) << c.text;
    if (c.kind != 0) {
      EXPECT_FLOAT_EQ(slope, c.slope) << c.text;
      EXPECT_EQ(wet, c.wet) << c.text;
    }
  }
}

TEST(TakeoffEntryChecks, RunwayAndPositionShift) {
  struct Case {
    const char* text;
    int kind;
    const char* runway;
    int shift;
  };
  // Kind 1 is a runway, 2 a shift and 3 both. Runway numbers take two digits from 01 to 36, so
  // "4L" fails, and a slash with nothing after it is refused.
  for (const Case& c : {Case{"16L", 1, "16L", 0}, Case{"36R", 1, "36R", 0}, Case{"/9900", 2, "", 9900},
                        Case{"/-9900", 2, "", -9900}, Case{"/9901", 0, "", 0}, Case{"09/300", 3, "09", 300},
                        Case{"00", 0, "", 0}, Case{"37", 0, "", 0}, Case{"4L", 0, "", 0}, Case{"16L/", 0, "", 0},
                        Case{"/12345", 0, "", 0}}) {
    // Starting from "XXX" shows that a shift alone, such as "/9900", makes the parser write an
    // empty runway. The four bytes hold "16L" and its terminator.
    char runway[4] = "XXX";
    int shift = 0;
    EXPECT_EQ(ParseRunwayPositionEntry(c.text, runway, &shift), c.kind) << c.text;
    if (c.kind != 0) {
      EXPECT_STREQ(runway, c.runway) << c.text;
      EXPECT_EQ(shift, c.shift) << c.text;
    }
  }
}

}  // namespace
