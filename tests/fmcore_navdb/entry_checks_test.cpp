/*
 * Tests the checks that judge the form of typed text, without any database. Most cases run through
 * ExpectTable, which takes a check and a table of texts with the expected 1 or 0. Wind speeds have
 * their own loop because that parser also writes a number.
 */
#include <gtest/gtest.h>

#include <string>

#include "fmcore/route/entry_parsing/entry_checks.h"

namespace {

struct CheckCase {
  const char* text;
  int valid;
};

// The text is printed in quotes on failure, so an empty or blank-ended entry can be recognised.
void ExpectTable(int (*check)(const char*), std::initializer_list<CheckCase> cases, const char* what) {
  for (const CheckCase& c : cases) EXPECT_EQ(check(c.text), c.valid) << what << " \"" << c.text << "\"";
}

// Exactly four capitals or digits pass, so K2W3 is accepted and lower case is not converted.
TEST(EntryChecks, IcaoCodes) {
  ExpectTable(IsIcaoCode, {{"KSEA", 1}, {"K2W3", 1}, {"KSE", 0}, {"ksea", 0}, {"KSEAT", 0}, {"KS-A", 0}, {"", 0}},
              "IsIcaoCode");
}

// One to five capitals or digits pass; a blank inside is refused too.
TEST(EntryChecks, Idents) {
  ExpectTable(IsIdentEntry, {{"A", 1}, {"SEA", 1}, {"ELMAA", 1}, {"RW16L", 1}, {"ELMAAA", 0}, {"", 0},
                             {"SE A", 0}, {"sea", 0}, {"SEA/", 0}},
              "IsIdentEntry");
}

// Both kinds allow ten characters. A route name may also hold a dash, so SEA-PDX passes, but
// SEA-PDX-001 has eleven characters and fails. Dots and slashes are refused.
TEST(EntryChecks, FlightNumbersAndCompanyRouteNames) {
  ExpectTable(IsFlightNumberText, {{"BA123", 1}, {"1234567890", 1}, {"12345678901", 0}, {"BA-12", 0}, {"", 0}},
              "IsFlightNumberText");
  ExpectTable(IsCoRouteName, {{"SEA-PDX", 1}, {"KSEAKPDX01", 1}, {"SEA-PDX-001", 0}, {"SEA.PDX", 0},
                              {"..\\X", 0}, {"SEA/PDX", 0}, {"", 0}},
              "IsCoRouteName");
}

// An entry is two digits from 01 to 36 with an optional RW in front and an optional L, C or R
// behind. IsRunwayNumber is stricter: it takes no RW and nothing after the side letter, so 27LX
// passes only the first check.
TEST(EntryChecks, Runways) {
  ExpectTable(IsRunwayEntry,
              {{"27L", 1},  {"RW27L", 1}, {"09", 1},    {"RW36", 1},  {"RW37", 0}, {"00L", 0}, {"RW2", 0},
               {"27LX", 1},  // characters after the side letter are not examined
               {"RW27LX", 0}, {"27X", 0},  {"RW27X", 0}, {"01C", 1},  {"36R", 1}, {"37", 0},  {"40", 0},
               {"A1", 0},    {"2", 0},     {"", 0},      {"RW00", 0}, {"19", 1}},
              "IsRunwayEntry");
  // The runway number of a leg name, tested from its third character.
  ExpectTable(IsRunwayNumber,
              {{"27L", 1}, {"09", 1}, {"36", 1}, {"01C", 1}, {"27LX", 0}, {"27X", 0}, {"37", 0}, {"00", 0},
               {"RW27", 0}, {"2", 0}, {"", 0}, {"9", 0}},
              "IsRunwayNumber");
}

// Both limits, 100 and 400, are included. IsSpeedEntry also takes a dot with exactly three digits
// from .400 to .999, so .80 and 0.80 fail.
TEST(EntryChecks, Speeds) {
  ExpectTable(IsCasEntry, {{"100", 1}, {"400", 1}, {"099", 0}, {"401", 0}, {"250", 1}, {".800", 0}, {"25", 0}},
              "IsCasEntry");
  ExpectTable(IsSpeedEntry, {{"100", 1}, {"400", 1}, {"099", 0}, {"401", 0}, {".400", 1}, {".999", 1},
                             {".399", 0}, {"0.80", 0}, {".80", 0}, {".8000", 0}, {".8A0", 0}, {"", 0}},
              "IsSpeedEntry");
}

// The number can be written even when the entry is refused: 251 returns 0 but leaves 251 behind,
// while 1000 and 2A leave the variable alone. Callers must go by the return value.
TEST(EntryChecks, WindSpeeds) {
  struct {
    const char* text;
    int valid;
    int speed;  // -1: left untouched
  } cases[] = {{"0", 0, 0}, {"1", 1, 1}, {"250", 1, 250}, {"251", 0, 251}, {"1000", 0, -1},
               {"", 0, 0}, {"2A", 0, -1}, {"045", 1, 45}};
  for (const auto& c : cases) {
    // Reset for every row, so that -1 can only mean untouched.
    int speed = -1;
    EXPECT_EQ(ParseWindSpeed(c.text, &speed), c.valid) << c.text;
    EXPECT_EQ(speed, c.speed) << c.text;
  }
}

TEST(EntryChecks, NullAndOverlongTextsAreRefused) {
  std::string longText(200, 'A');
  for (int (*check)(const char*) : {IsIcaoCode, IsIdentEntry, IsFlightNumberText, IsCoRouteName,
                                    IsRunwayEntry, IsRunwayNumber, IsCasEntry, IsSpeedEntry}) {
    EXPECT_EQ(check(nullptr), 0);
    EXPECT_EQ(check(longText.c_str()), 0);
  }
}

}  // namespace
