/*
 * Checks a scratchpad entry against the forms it may take and writes the result into one side of
 * the NavRadioRecord. SideOf and PreselectOf map the side number to that side's fields, so the
 * left and right lines share one path. Parsing finishes before the first write, so a refused entry
 * leaves the record as it was.
 */
#include "fmcore/route/nav_radio_entries.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/route/entry_parsing/radio_entry_checks.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Stored as the course when an ident or a bare frequency is entered, since neither brings one.
constexpr int32_t kCourseNone = 400;

struct Side {
  float& frequency;
  int32_t& tuning;
  int32_t& course;
};

// Returns references into r, so Tune writes straight to the record; a side other than
// NAV_RADIO_RIGHT counts as left.
Side SideOf(NavRadioRecord& r, int32_t side) {
  if (side == NAV_RADIO_RIGHT) return {r.rightFrequency, r.rightTuning, r.rightCourse};
  return {r.leftFrequency, r.leftTuning, r.leftCourse};
}

void Tune(const Side& s, float mhz, int32_t course) {
  s.frequency = mhz;
  s.tuning = TUNE_ENTERED;
  s.course = course;
}

// The PRESELECT text of a side, with its storage size.
struct Preselect {
  char* text;
  size_t size;
};

Preselect PreselectOf(NavRadioRecord& r, int32_t side) {
  if (side == NAV_RADIO_RIGHT) return {r.preselectRight, sizeof r.preselectRight};
  return {r.preselectLeft, sizeof r.preselectLeft};
}

}  // namespace

EntryResult EnterNavRadioVor(NavRadioRecord& radio, const EntryScratchpad& sp, const NavDatabase& db, int32_t side) {
  if (sp.Empty()) return EntryResult::Stay();
  const Side s = SideOf(radio, side);
  // An inhibited side ignores the entry without a message, DELETE included, because this test
  // precedes the parsing.
  if (s.tuning == TUNE_INHIBITED) return EntryResult::Stay();
  const std::string text(sp.View());
  if (text == "DELETE" || text == "A") {
    if (s.tuning == TUNE_MANUAL && text == "A") return EntryResult::Refused(MSG_MANUALLY_TUNED);
    // Frequency and course keep their values here; just the tuning word goes back to auto.
    if (s.tuning == TUNE_ENTERED) s.tuning = TUNE_AUTO;
    return EntryResult::Accepted();
  }
  if (s.tuning == TUNE_MANUAL) return EntryResult::Refused(MSG_MANUALLY_TUNED);
  float mhz = 0.0f;
  int course = 0;
  // A slash settles the form, so a bad frequency and course pair is refused here and not tried as
  // an ident or a frequency.
  if (text.find('/') != std::string::npos) {
    if (!ParseFrequencyCourse(text.c_str(), &mhz, &course)) return EntryResult::Refused(MSG_INVALID_ENTRY);
    Tune(s, mhz, course);
    return EntryResult::Accepted();
  }
  if (IsNavaidIdent(text.c_str())) {
    const FmcStateRecord* fmc = sp.fmc;
    // Without an FMC record there is no position to search around, so the ident ends as
    // MSG_NOT_IN_DATABASE.
    const NavaidRecord* vor =
        fmc ? FindNearestVor(db, text.c_str(), fmc->fmcLat, fmc->fmcLon) : nullptr;
    if (vor == nullptr) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
    Tune(s, vor->frequency, kCourseNone);
    return EntryResult::Accepted();
  }
  if (ParseNavFrequency(text.c_str(), &mhz)) {
    Tune(s, mhz, kCourseNone);
    return EntryResult::Accepted();
  }
  return EntryResult::Refused(MSG_INVALID_ENTRY);
}

EntryResult EnterNavRadioVorLeft(NavRadioRecord& radio, const EntryScratchpad& sp, const NavDatabase& db) {
  return EnterNavRadioVor(radio, sp, db, NAV_RADIO_LEFT);
}

EntryResult EnterNavRadioVorRight(NavRadioRecord& radio, const EntryScratchpad& sp, const NavDatabase& db) {
  return EnterNavRadioVor(radio, sp, db, NAV_RADIO_RIGHT);
}

EntryResult EnterNavRadioPreselect(NavRadioRecord& radio, const EntryScratchpad& sp, int32_t side) {
  const Preselect p = PreselectOf(radio, side);
  if (sp.Empty()) return p.text[0] != 0 ? EntryResult::CopiedDown(p.text, p.size) : EntryResult::Stay();
  const std::string text(sp.View());
  if (text == "DELETE") {
    std::memset(p.text, 0, p.size);
    return EntryResult::Accepted();
  }
  float mhz = 0.0f;
  int course = 0;
  bool accepted = false;
  // The parsers serve as form checks here; mhz and course are dropped and the typed text is what
  // gets stored.
  if (text.find('/') != std::string::npos) accepted = ParseFrequencyCourse(text.c_str(), &mhz, &course) != 0;
  else accepted = IsNavaidIdent(text.c_str()) || ParseNavFrequency(text.c_str(), &mhz) || ParseCourse(text.c_str(), &course);
  if (!accepted) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Every accepted form has at most ten characters; the copy stays within the
  // field and keeps its terminator.
  std::memset(p.text, 0, p.size);
  std::memcpy(p.text, text.data(), std::min(text.size(), p.size - 1));
  return EntryResult::Accepted();
}
