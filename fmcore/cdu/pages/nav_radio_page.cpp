/*
 * Draws both halves of the radio page with one set of helpers, where the right flag picks the
 * column, the alignment and the mirrored text order. Each draw builds two short-lived Receiver
 * views over NavRadioRecord; only the radial also needs the systems record. The line keys hand the
 * scratchpad to the entry functions, and ApplyEntryResult takes the outcome back to the module.
 */
#include "fmcore/cdu/pages/nav_radio_page.h"

#include <cstdio>

#include "common/fmc/fixed_text.h"
#include "common/geo/angle_units.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/route/nav_radio_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr char kTuningLetters[] = "MAPR";

struct Receiver {
  float frequency;
  int32_t tuning;
  // A reference into the NavRadioRecord, not a copy, so a Receiver must not outlive the record it
  // was built from.
  const char (&ident)[4];
  int nearby;  // its station in SystemsRecord.nearbyNavaids
};

// The range check keeps an unexpected tuning value from indexing past the four letters; it shows a
// blank instead.
char TuningLetter(int32_t tuning) {
  return tuning >= 0 && tuning < 4 ? kTuningLetters[tuning] : ' ';
}

void PutVorLine(const Receiver& r, const PageWriter& w, bool right) {
  char text[40];
  // At most 3 characters go into 4 zeroed bytes, so the text stays terminated for %s and an empty
  // ident leaves ident[0] at 0.
  char ident[4] = {};
  fixedtext::View(r.ident).copy(ident, 3);
  const char letter = TuningLetter(r.tuning);
  if (r.frequency == 0.0f || r.tuning == TUNE_INHIBITED) {
    std::snprintf(text, sizeof text, "%s", right ? "- - - - - - " : " - - - - - -");
  } else if (ident[0] == 0) {
    if (right) std::snprintf(text, sizeof text, "%c    %06.2f ", letter, r.frequency);
    else std::snprintf(text, sizeof text, " %06.2f  %c", r.frequency, letter);
  } else if (right) {
    std::snprintf(text, sizeof text, "%3.3s   %c    %06.2f ", ident, letter, r.frequency);
  } else {
    std::snprintf(text, sizeof text, " %06.2f    %c   %3.3s", r.frequency, letter, ident);
  }
  w.Put(text, right ? 4 : 0, 2, CDU_FONT_LARGE, right ? CDU_ALIGN_RIGHT : CDU_ALIGN_LEFT);
}

// The radial from the station: its bearing turned round, truncated to degrees.
void PutRadial(const FmcModule& m, const Receiver& r, const PageWriter& w, bool right) {
  if (r.ident[0] == 0 || r.tuning == TUNE_INHIBITED || m.systems == nullptr) return;
  const double bearingDeg = geo::kAircraftAngles.ToDegrees(m.systems->nearbyNavaids[r.nearby].bearing);
  // The cast drops the fraction toward zero, then one turn at most brings a bearing of 0 to 360
  // into 0 to 359: 90 gives -90 and shows 270, 350 shows 170.
  int radial = static_cast<int>(bearingDeg - 180.0);
  if (radial < 0) radial += 360;
  else if (radial >= 360) radial -= 360;
  char text[16];
  std::snprintf(text, sizeof text, right ? "%03d  " : "  %03d", radial);
  w.Put(text, right ? 3 : 1, 4, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
}

template <size_t N>
void PutPreselect(const char (&field)[N], const PageWriter& w, bool right) {
  if (field[0] == 0) {
    w.Put(right ? "- - - - - -   " : "   - - - - - -", right ? 4 : 0, 12, CDU_FONT_LARGE,
          right ? CDU_ALIGN_RIGHT : CDU_ALIGN_LEFT);
    return;
  }
  w.PutField(field, right ? 4 : 0, 12, right ? CDU_ALIGN_RIGHT : CDU_ALIGN_LEFT, right ? "%s   " : "   %s");
}

}  // namespace

void BuildNavRadioPage(const FmcModule& m, const PageWriter& w) {
  const NavRadioRecord& radio = m.navRadio;
  const Receiver left{radio.leftFrequency, radio.leftTuning, radio.leftIdent, 0};
  const Receiver right{radio.rightFrequency, radio.rightTuning, radio.rightIdent, 1};
  w.Put("NAV RADIO", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  w.Put("  VOR L", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("VOR R  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("RADIAL", 2, 3, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("PRESELECT", 2, 11, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutVorLine(left, w, false);
  PutVorLine(right, w, true);
  PutRadial(m, left, w, false);
  PutRadial(m, right, w, true);
  PutPreselect(radio.preselectLeft, w, false);
  PutPreselect(radio.preselectRight, w, true);
}

void OnNavRadioLineSelect(FmcModule& m, int row, bool right) {
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (row == 1) return ApplyEntryResult(m, EnterNavRadioVor(m.navRadio, sp, m.navDb, right ? NAV_RADIO_RIGHT : NAV_RADIO_LEFT));
  // Row 6 is ignored while a message shows, whereas row 1 is passed on in either case.
  if (row == 6 && m.fmcState.messageShown == 0)
    ApplyEntryResult(m, EnterNavRadioPreselect(m.navRadio, sp, right ? NAV_RADIO_RIGHT : NAV_RADIO_LEFT));
}
