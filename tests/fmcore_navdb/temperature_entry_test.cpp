/*
 * Runs the temperature parser over a table of texts and altitudes, checking both the kind returned
 * and the value written. Celsius entries need two digits and are capped at ISA + 37 for the
 * altitude; Fahrenheit entries end in F and have no such cap, as "199F" at 40,000 feet shows.
 */
#include <gtest/gtest.h>

#include "fmcore/route/entry_parsing/temperature_entry.h"

namespace {

TEST(TemperatureEntry, CelsiusUpToIsaPlus37AndFahrenheitWithoutUpperCheck) {
  struct {
    const char* text;
    int altitude;
    int kind;
    int value;  // 999: left untouched
  } cases[] = {
      {"15", 0, TempEntryCelsius, 15},      {"52", 0, TempEntryCelsius, 52},
      {"53", 0, TempEntryInvalid, 999},     // ISA 15 + 37 = 52
      {"-45", 35000, TempEntryCelsius, -45}, {"-18", 35000, TempEntryCelsius, -18},
      {"-17", 35000, TempEntryInvalid, 999},  // ISA -54.3 + 37 = -17.3
      {"-20", 40000, TempEntryCelsius, -20}, {"-19", 40000, TempEntryInvalid, 999},  // -56.5 + 37
      {"59F", 0, TempEntryFahrenheit, 59},  {"105F", 0, TempEntryFahrenheit, 105},
      {"199F", 40000, TempEntryFahrenheit, 199}, {"200F", 0, TempEntryInvalid, 999},
      {"-40F", 0, TempEntryFahrenheit, -40}, {"-100F", 0, TempEntryInvalid, 999},
      {"5", 0, TempEntryInvalid, 999},      {"105", 0, TempEntryInvalid, 999},
      {"-5", 0, TempEntryInvalid, 999},     {"F", 0, TempEntryInvalid, 999},
      {"1A", 0, TempEntryInvalid, 999},     {"15C", 0, TempEntryInvalid, 999},
      {"", 0, TempEntryInvalid, 999},       {"--15", 0, TempEntryInvalid, 999},
  };
  for (const auto& c : cases) {
    // Starting at 999, which no accepted row yields, shows that a refused entry leaves the
    // caller's value alone.
    int value = 999;
    EXPECT_EQ(ParseTemperatureEntry(c.text, &value, c.altitude), c.kind) << c.text << " at " << c.altitude;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
