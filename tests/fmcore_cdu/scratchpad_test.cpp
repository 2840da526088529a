// Scratchpad edits and messages on the module's own scratchpad.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "fmcore/cdu/scratchpad_edit.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

class ScratchpadTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFmcModule(Fmc()); }
  void TearDown() override { ResetFmcModule(Fmc()); }
  void Set(const char* text) {
    std::memset(m.Scratchpad, 0, SCRATCHPAD_SIZE);
    std::strcpy(m.Scratchpad, text);
    m.scratchpadLength = static_cast<int32_t>(std::strlen(text));
  }
  std::string Text() const { return std::string(m.Scratchpad, strnlen(m.Scratchpad, SCRATCHPAD_SIZE)); }
  FmcModule& m = Fmc();
};

TEST_F(ScratchpadTest, EditsCancelTheWaitingLegsMarkers) {
  for (auto edit : {+[](FmcModule& x) { AppendScratchpadChar(x, 'a'); },
                    +[](FmcModule& x) { ReplaceLastScratchpadChar(x, '+'); },
                    +[](FmcModule& x) { ClearScratchpadChar(x); }, +[](FmcModule& x) { ClearWholeScratchpad(x); }}) {
    Set("AB");
    m.fmcState.copiedLegFromRte1 = m.fmcState.copiedLegFromRte2 = m.fmcState.holdAtFixEntered = 1;
    edit(m);
    EXPECT_EQ(m.fmcState.copiedLegFromRte1 + m.fmcState.copiedLegFromRte2 + m.fmcState.holdAtFixEntered, 0);
  }
}

TEST_F(ScratchpadTest, PlusOnAnEmptyScratchpadDoesNothing) {
  ReplaceLastScratchpadChar(m, '+');
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(m.scratchpadLength, 0);
}

TEST_F(ScratchpadTest, CorruptLengthNeverWritesPastTheBuffer) {
  for (int32_t length : {-5, 25, 30, 1000000}) {
    Set("ABC");
    m.scratchpadLength = length;
    const std::string savedBefore(m.savedScratchpad, SCRATCHPAD_SIZE);
    AppendScratchpadChar(m, 'd');
    EXPECT_EQ(Text(), "ABCD") << length;
    m.scratchpadLength = length;
    ClearScratchpadChar(m);
    EXPECT_EQ(Text(), "ABC") << length;
    EXPECT_EQ(std::string(m.savedScratchpad, SCRATCHPAD_SIZE), savedBefore);
  }
}

TEST_F(ScratchpadTest, LastByteStaysZero) {
  std::memset(m.Scratchpad, 'Q', SCRATCHPAD_SIZE);  // no terminator at all
  m.scratchpadLength = 23;
  AppendScratchpadChar(m, 'z');
  EXPECT_EQ(m.Scratchpad[SCRATCHPAD_SIZE - 1], 0);
  EXPECT_EQ(m.scratchpadLength, 24);
}

struct MessageCase {
  int32_t id;
  const char* text;
  bool keepsEntry;
};

class MessageTest : public ScratchpadTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTest, ShowsItsTextAndClrGivesBackWhatWasSaved) {
  Set("KLAX");
  m.fmcState.messageSubState = 7;
  PostScratchpadMessage(Fmc(), GetParam().id);
  EXPECT_EQ(Text(), GetParam().text);
  EXPECT_EQ(m.fmcState.messageShown, 1);
  EXPECT_EQ(m.fmcState.messageSubState, 0);
  EXPECT_EQ(m.scratchpadLength, 4);  // posting leaves the length
  ClearScratchpadChar(m);
  EXPECT_EQ(m.fmcState.messageShown, 0);
  EXPECT_EQ(Text(), GetParam().keepsEntry ? "KLAX" : "");
  EXPECT_EQ(m.scratchpadLength, GetParam().keepsEntry ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, MessageTest,
    ::testing::Values(MessageCase{0, "INVALID ENTRY", true}, MessageCase{1, "NOT IN DATABASE", true},
                      MessageCase{2, "INVALID DELETE", false}, MessageCase{3, "ROUTE FULL", false},
                      MessageCase{4, "DEP REQD. - RTE PAGE", true}, MessageCase{13, "TAKEOFF SPEEDS DELETED", false},
                      MessageCase{15, "IRS POS/ORIGIN DISAGREE", true}, MessageCase{16, "FUEL DISAGREE-PROG 2/2", true},
                      MessageCase{22, "VERIFY POSITION", true}, MessageCase{30, "ARR RWY REQUIRED", true},
                      MessageCase{31, "END OF OFFSET", true},
                      MessageCase{50, "NO VALID PROCS", true}, MessageCase{53, "ERROR SAVING DATA", true}));

TEST_F(ScratchpadTest, SecondMessageIsDroppedAndUnknownIdsPostNothing) {
  Set("AB");
  PostScratchpadMessage(Fmc(), MSG_INVALID_ENTRY);
  PostScratchpadMessage(Fmc(), MSG_ROUTE_FULL);
  EXPECT_EQ(Text(), "INVALID ENTRY");
  ClearWholeScratchpad(m);
  EXPECT_EQ(Text(), "AB");
  for (int32_t id : {-1, 32, 49, 54, 1000}) {
    PostScratchpadMessage(Fmc(), id);
    EXPECT_EQ(m.fmcState.messageShown, 0) << id;
  }
}

// A number becomes a message only where the table has one: the ends of both
// ranges are messages, the numbers around them (and a service's -1) none.
TEST(ScratchpadMessageOf, NamesOnlyTheTablesMessages) {
  const struct {
    int32_t id;
    std::optional<ScratchpadMessage> message;
  } cases[] = {{0, MSG_INVALID_ENTRY}, {31, MSG_END_OF_OFFSET}, {50, MSG_NO_VALID_PROCS},
               {53, MSG_ERROR_SAVING_DATA}, {-1, {}}, {32, {}}, {49, {}}, {54, {}}};
  for (const auto& c : cases) EXPECT_EQ(ScratchpadMessageOf(c.id), c.message) << c.id;
}

}  // namespace
