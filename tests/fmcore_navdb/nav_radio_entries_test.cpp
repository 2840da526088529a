// The NAV RADIO handlers on a bare scratchpad and radio record: what each
// tuning state does with DELETE, "A" and an entry, and the PRESELECT forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/route/nav_radio_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Holds the state that a handler and the CDU work on. Type sets the scratchpad, a handler returns
// an EntryResult for it, and Apply turns that result into the text the tests check, so the three
// run in this order.
class NavRadioEntries : public ::testing::Test {
 protected:
  void Type(const char* text) {
    // Clearing first matters because strncpy adds no terminator when the text fills all 24
    // characters. The length is then taken from the cut text.
    std::memset(pad, 0, sizeof pad);
    std::strncpy(pad, text, 24);
    length = static_cast<int32_t>(std::strlen(pad));
    // Withdraws the message mark of the previous entry, so that one case does not influence the
    // next.
    s.messageShown = 0;
  }
  EntryScratchpad Sp() { return EntryScratchpad{pad, saved, &length, &s}; }
  // What the CDU makes of an entry's result, on this scratchpad.
  void Apply(const EntryResult& r) { ApplyEntryToScratchpad(ScratchpadLine{pad, saved, &length, &s}, r); }

  char pad[SCRATCHPAD_SIZE] = {}, saved[SCRATCHPAD_SIZE] = {};
  int32_t length = 0;
  FmcStateRecord s{};
  NavRadioRecord radio{};
  NavDatabase db{};  // empty: no ident is found
};

TEST_F(NavRadioEntries, DeleteAndAByTuningState) {
  struct Case {
    int32_t tuning;
    const char* text;
    const char* after;  // the scratchpad afterwards
    int32_t tuningAfter;
  };
  // An entered tuning returns to automatic on DELETE or "A". Manual tuning answers "A" and a
  // frequency with a message, while DELETE only clears the scratchpad. Inhibited tuning leaves
  // both the text and the state as they were.
  for (const Case& c : {Case{TUNE_ENTERED, "DELETE", "", TUNE_AUTO}, Case{TUNE_ENTERED, "A", "", TUNE_AUTO},
                        Case{TUNE_AUTO, "DELETE", "", TUNE_AUTO}, Case{TUNE_MANUAL, "DELETE", "", TUNE_MANUAL},
                        Case{TUNE_MANUAL, "A", "MANUALLY TUNED", TUNE_MANUAL},
                        Case{TUNE_MANUAL, "113.90", "MANUALLY TUNED", TUNE_MANUAL},
                        Case{TUNE_INHIBITED, "113.90", "113.90", TUNE_INHIBITED},
                        Case{TUNE_INHIBITED, "DELETE", "DELETE", TUNE_INHIBITED}}) {
    // A fresh record for each case, as the handler can change the tuning state.
    radio = NavRadioRecord{};
    radio.rightTuning = c.tuning;
    Type(c.text);
    Apply(EnterNavRadioVorRight(radio, Sp(), db));
    EXPECT_EQ(std::string(pad), c.after) << c.tuning << " " << c.text;
    EXPECT_EQ(radio.rightTuning, c.tuningAfter) << c.tuning << " " << c.text;
  }
}

TEST_F(NavRadioEntries, PreselectTakesEveryFormAsTypedWithoutALookup) {
  // The text is stored as typed: "117.95/360" keeps its 360 and is not rewritten as course 000.
  for (const char* taken : {"ABC", "108", "113.90", "090", "117.95/360"}) {
    Type(taken);
    Apply(EnterNavRadioPreselect(radio, Sp(), NAV_RADIO_LEFT));
    EXPECT_STREQ(radio.preselectLeft, taken);
    EXPECT_EQ(std::string(pad), "");
  }
  // In order: four letters, a course of two digits, a frequency above 117.95, small letters, and a
  // course without a frequency.
  for (const char* refused : {"ABCD", "113.9/25", "118.00/090", "abc", "/090"}) {
    Type(refused);
    Apply(EnterNavRadioPreselect(radio, Sp(), NAV_RADIO_RIGHT));
    EXPECT_EQ(std::string(pad), "INVALID ENTRY") << refused;
    // The accepted entries above went to the left side, so the right one has been empty from the
    // start and a refused entry must leave it so.
    EXPECT_EQ(radio.preselectRight[0], 0) << refused;
  }
  // The left side still holds "117.95/360" from the first loop, so DELETE has something to clear.
  Type("DELETE");
  Apply(EnterNavRadioPreselect(radio, Sp(), NAV_RADIO_LEFT));
  EXPECT_EQ(radio.preselectLeft[0], 0);
  Type("");
  Apply(EnterNavRadioPreselect(radio, Sp(), NAV_RADIO_LEFT));
  EXPECT_EQ(length, 0) << "nothing to copy down";
}

}  // namespace
