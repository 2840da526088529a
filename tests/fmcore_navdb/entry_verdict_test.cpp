/*
 * Checks which message an entry earns, or the empty text when it is accepted. The form is judged
 * first and the database is asked second, so the fixture loads the sample world before each table
 * runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "fmcore/route/entry_parsing/entry_verdict.h"
#include "nav_world_fixture.h"
#include "fmcore/state/fmc_module_state.h"

namespace navtest {
namespace {

class EntryVerdicts : public NavWorldTest {
 protected:
  void SetUp() override {
    NavWorldTest::SetUp();
    LoadSampleWorld();
  }
};

// QQQ is well formed but unknown, while SEAXYZ fails on its length. KSEA passes because airports
// count as idents too.
TEST_F(EntryVerdicts, IdentEntries) {
  struct {
    const char* text;
    const char* message;  // "" = accepted
  } cases[] = {{"SEA", ""},        {"ELMAA", ""},           {"KSEA", ""},       {"BNN", ""},
               {"QQQ", "NOT IN DATABASE"}, {"SEAXYZ", "INVALID ENTRY"}, {"sea", "INVALID ENTRY"},
               {"", "INVALID ENTRY"}, {"SEA/", "INVALID ENTRY"}};
  for (const auto& c : cases) EXPECT_STREQ(EntryVerdictText(CheckIdentEntry(Fmc().navDb, c.text)), c.message) << c.text;
}

// SEA exists as a navaid, yet three characters cannot be an airport, so the form decides.
TEST_F(EntryVerdicts, AirportEntries) {
  struct {
    const char* text;
    const char* message;
  } cases[] = {{"KSEA", ""}, {"EGLC", ""}, {"KYKM", ""}, {"KJFK", "NOT IN DATABASE"},
               {"SEA", "INVALID ENTRY"}, {"ksea", "INVALID ENTRY"}, {"KSEAX", "INVALID ENTRY"}};
  for (const auto& c : cases) EXPECT_STREQ(EntryVerdictText(CheckAirportEntry(Fmc().navDb, c.text)), c.message) << c.text;
}

// The numbers are fixed, so reordering the verdicts would break the match with the message ids.
TEST(EntryVerdictIds, RefusalsAreTheScratchpadMessageIds) {
  EXPECT_EQ(ENTRY_INVALID, 0);          // MSG_INVALID_ENTRY
  EXPECT_EQ(ENTRY_NOT_IN_DATABASE, 1);  // MSG_NOT_IN_DATABASE
}

}  // namespace
}  // namespace navtest
