// What each kind of entry result means, as the CDU applies it to the module's
// scratchpad and page: the named results of an entry handler, the typed
// message and page they carry, and a result chained after another.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// The message and the page are their own types: a bare number is neither,
// and a taken entry keeps a page, not a whole result whose rest it would drop.
template <typename T>
concept RefusableWith = requires(T t) { EntryResult::Refused(t); };
template <typename T>
concept AcceptableWith = requires(T t) { EntryResult::Accepted(t); };
template <typename T>
concept ShowableWith = requires(T t) { EntryResult::Show(t); };
static_assert(RefusableWith<ScratchpadMessage> && !RefusableWith<int32_t>);
static_assert(AcceptableWith<CduPageId> && !AcceptableWith<int32_t> && !AcceptableWith<EntryResult>);
static_assert(ShowableWith<CduPageId> && !ShowableWith<int32_t>);

// The module with "KLAX" typed on the RTE page and no message showing.
class EntryResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFmcModule(Fmc());
    std::strcpy(m.Scratchpad, "KLAX");
    m.scratchpadLength = 4;
    m.PageId = PAGE_RTE;
  }
  void TearDown() override { ResetFmcModule(Fmc()); }
  std::string Text() const { return std::string(m.Scratchpad, strnlen(m.Scratchpad, SCRATCHPAD_SIZE)); }
  std::string Saved() const { return std::string(m.savedScratchpad, strnlen(m.savedScratchpad, SCRATCHPAD_SIZE)); }
  FmcModule& m = Fmc();
};

// One named result: what it holds, and the scratchpad (text, the copy put
// aside, the length), whether a message shows and the page after the CDU
// applied it to "KLAX" typed on RTE.
struct MeaningCase {
  const char* name;
  EntryResult result;
  EntryTake take;
  std::optional<ScratchpadMessage> message;
  std::optional<CduPageId> page;
  const char* text;
  const char* saved;
  int32_t length;
  int32_t messageShown;
  int32_t pageAfter;
};

const MeaningCase kMeanings[] = {
    {"Stay", EntryResult::Stay(), EntryTake::kKept, {}, {}, "KLAX", "", 4, 0, PAGE_RTE},
    {"Show", EntryResult::Show(PAGE_LEGS), EntryTake::kKept, {}, PAGE_LEGS, "KLAX", "", 4, 0, PAGE_LEGS},
    {"Accepted", EntryResult::Accepted(), EntryTake::kAccepted, {}, {}, "", "", 0, 0, PAGE_RTE},
    {"AcceptedShowing", EntryResult::Accepted(PAGE_SELECT_WPT), EntryTake::kAccepted, {}, PAGE_SELECT_WPT, "", "",
     0, 0, PAGE_SELECT_WPT},
    // The entry put aside for CLR; the length stays with it.
    {"Refused", EntryResult::Refused(MSG_NOT_IN_DATABASE), EntryTake::kRefused, MSG_NOT_IN_DATABASE, {},
     "NOT IN DATABASE", "KLAX", 4, 1, PAGE_RTE},
    {"TakenWithMessage", EntryResult::TakenWithMessage(MSG_TAKEOFF_SPEEDS_DELETED), EntryTake::kTakenWithMessage,
     MSG_TAKEOFF_SPEEDS_DELETED, {}, "TAKEOFF SPEEDS DELETED", "", 4, 1, PAGE_RTE},
    // Emptied first, so nothing goes aside.
    {"AcceptedThenMessage", EntryResult::AcceptedThenMessage(MSG_ERROR_LOADING_DATA),
     EntryTake::kAcceptedThenMessage, MSG_ERROR_LOADING_DATA, {}, "ERROR LOADING DATA", "", 0, 1, PAGE_RTE},
    {"RefusedLeavingNothing", EntryResult::RefusedLeavingNothing(MSG_INVALID_ENTRY),
     EntryTake::kRefusedLeavingNothing, MSG_INVALID_ENTRY, {}, "INVALID ENTRY", "", 0, 1, PAGE_RTE},
    {"CopiedDown", EntryResult::CopiedDown("KSEA/PDX", 4), EntryTake::kKept, {}, {}, "KSEA", "", 4, 0, PAGE_RTE},
};

TEST_F(EntryResultTest, EachNamedResultMeansOneThing) {
  for (const MeaningCase& c : kMeanings) {
    SetUp();
    EXPECT_EQ(c.result.Take(), c.take) << c.name;
    EXPECT_EQ(c.result.Message(), c.message) << c.name;
    EXPECT_EQ(c.result.NextPage(), c.page) << c.name;
    ApplyEntryResult(m, c.result);
    EXPECT_EQ(Text(), c.text) << c.name;
    EXPECT_EQ(Saved(), c.saved) << c.name;
    EXPECT_EQ(m.scratchpadLength, c.length) << c.name;
    EXPECT_EQ(m.fmcState.messageShown, c.messageShown) << c.name;
    EXPECT_EQ(m.PageId, c.pageAfter) << c.name;
  }
}

// A taken entry's message shows exactly as a refusal with it does (the crew
// reads it over the entry, CLR brings the entry back where the message keeps
// it), yet the result says the entry was taken.
TEST_F(EntryResultTest, ATakenEntrysMessageShowsAsARefusalYetIsNoRefusal) {
  for (ScratchpadMessage message : {MSG_TAKEOFF_SPEEDS_DELETED, MSG_INVALID_ENTRY, MSG_FUEL_DISAGREE}) {
    SetUp();
    ApplyEntryResult(m, EntryResult::Refused(message));
    const std::string refusedText = Text(), refusedSaved = Saved();
    SetUp();
    const EntryResult taken = EntryResult::TakenWithMessage(message);
    ApplyEntryResult(m, taken);
    EXPECT_EQ(Text(), refusedText) << message;
    EXPECT_EQ(Saved(), refusedSaved) << message;
    EXPECT_FALSE(taken.Refuses(message)) << message;
    EXPECT_TRUE(EntryResult::Refused(message).Refuses(message)) << message;
  }
}

// An earlier step and a later one of the same entry: the later adds its
// copy-down, its page, and the entry's fate where the earlier left it open.
struct ThenCase {
  const char* name;
  EntryResult earlier;
  EntryResult later;
  EntryTake take;
  std::optional<ScratchpadMessage> message;
  std::optional<CduPageId> page;
  const char* copied;
};

const ThenCase kChains[] = {
    {"CopyThenRefusal", EntryResult::CopiedDown("8", 2), EntryResult::Refused(MSG_INVALID_ENTRY), EntryTake::kRefused,
     MSG_INVALID_ENTRY, {}, "8"},
    {"CopyThenAcceptance", EntryResult::CopiedDown("8", 2), EntryResult::Accepted(), EntryTake::kAccepted, {}, {},
     "8"},
    {"AcceptanceThenAPage", EntryResult::Accepted(), EntryResult::Show(PAGE_DEPARTURES), EntryTake::kAccepted, {},
     PAGE_DEPARTURES, ""},
    {"RefusalThenAPage", EntryResult::Refused(MSG_INVALID_ENTRY), EntryResult::Show(PAGE_LEGS), EntryTake::kRefused,
     MSG_INVALID_ENTRY, PAGE_LEGS, ""},
    {"ALaterPageWins", EntryResult::Accepted(PAGE_SELECT_WPT), EntryResult::Show(PAGE_LEGS), EntryTake::kAccepted,
     {}, PAGE_LEGS, ""},
    {"AnEarlierPageStays", EntryResult::Show(PAGE_HOLD), EntryResult::Stay(), EntryTake::kKept, {}, PAGE_HOLD, ""},
    {"AcceptanceThenACopyAndAPage", EntryResult::Accepted(),
     EntryResult::CopiedDown("HOLD AT ABC", 24).Then(EntryResult::Show(PAGE_HOLD)), EntryTake::kAccepted, {},
     PAGE_HOLD, "HOLD AT ABC"},
};

TEST(EntryResultThen, KeepsWhatEachStepHolds) {
  for (const ThenCase& c : kChains) {
    const EntryResult r = c.earlier.Then(c.later);
    EXPECT_EQ(r.Take(), c.take) << c.name;
    EXPECT_EQ(r.Message(), c.message) << c.name;
    EXPECT_EQ(r.NextPage(), c.page) << c.name;
    EXPECT_STREQ(r.Copied(), c.copied) << c.name;
    EXPECT_EQ(r.CopiesDown(), c.copied[0] != 0) << c.name;
  }
}

// Two steps that both decide the entry break the chain's rule: a debug build
// stops there; a release build keeps the earlier decision (the later one would
// otherwise have overwritten a refusal's message, or taken a refused entry).
struct TwiceDecided {
  EntryResult earlier;
  EntryResult later;
};

TEST(EntryResultThen, ASecondDecisionIsCaught) {
  const TwiceDecided cases[] = {
      {EntryResult::Refused(MSG_INVALID_ENTRY), EntryResult::Accepted()},
      {EntryResult::Accepted(), EntryResult::Refused(MSG_NOT_IN_DATABASE)},
      {EntryResult::TakenWithMessage(MSG_TAKEOFF_SPEEDS_DELETED), EntryResult::RefusedLeavingNothing(MSG_INVALID_ENTRY)},
  };
  for (const TwiceDecided& c : cases) {
    EntryResult both;
    EXPECT_DEBUG_DEATH(both = c.earlier.Then(c.later), "decided by an earlier step");
#ifdef NDEBUG
    EXPECT_EQ(both.Take(), c.earlier.Take());
    EXPECT_EQ(both.Message(), c.earlier.Message());
#endif
  }
}

}  // namespace
