/*
 * Draws one alternate in full and routes the line keys of that page. Everything shown comes from
 * the record picked by shownAltn, with the divert mode deciding the title prefix and the bottom
 * lines. Right-hand values are drawn large when the pilot entered them and small otherwise, with
 * dashes where there is no value. Drawing changes nothing in the module; the keys pass their entry
 * to the alternate functions and apply the result, and the next rebuild shows it.
 */
#include "fmcore/cdu/pages/altn_detail_page.h"

#include <cstdio>
#include <cstdlib>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/altn_page_parts.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/perf/alternates/altn_divert.h"
#include "fmcore/perf/alternates/altn_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

int32_t FontOf(const AltnRecord& r, uint32_t flag) { return (r.enteredFlags & flag) ? CDU_FONT_LARGE : CDU_FONT_SMALL; }

// shownAltn counts from 1 and the array from 0; a number out of range shows the first alternate,
// and the title falls back the same way.
const AltnRecord& ShownRecord(const AltnBlock& b) {
  return b.altn[b.shownAltn >= 1 && b.shownAltn <= ALTN_COUNT ? b.shownAltn - 1 : 0];
}

void PutTitle(const FmcModule& m, const PageWriter& w) {
  const AltnBlock& b = m.alternates;
  const int32_t shown = b.shownAltn >= 1 && b.shownAltn <= ALTN_COUNT ? b.shownAltn : 1;
  const char* format = "%.4s ALTN";
  // selectedAltn counts from 0, hence the minus 1. Only the alternate being diverted to gets MOD
  // or ACT; the others keep the plain title.
  if (shown - 1 == b.selectedAltn && b.altnMode == ALTN_DIVERT_MOD) format = "MOD %.4s ALTN";
  if (shown - 1 == b.selectedAltn && b.altnMode == ALTN_DIVERT_ACT) format = "ACT %.4s ALTN";
  char text[32];
  std::snprintf(text, sizeof text, format, ShownRecord(b).icao);
  w.Put(text, 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // The total is written into the text, so it has to be changed by hand along with ALTN_COUNT.
  std::snprintf(text, sizeof text, "%d/4    ", shown);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

void PutRouteChoice(const PageWriter& w, const AltnRecord& r) {
  char text[32];
  // The sign of the offset gives the side and its size the digits: -5 shows as R05 and 12 as L12.
  // The remainder by 100 holds it to two digits.
  const char side = r.offset < 0 ? 'R' : 'L';
  switch (r.routeChoice) {
    case ALTN_DIRECT:
      w.Put(" DIRECT TO <SEL>", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
      std::snprintf(text, sizeof text, " %c%02d OFFSET", side, std::abs(r.offset) % 100);
      w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
      break;
    case ALTN_OFFSET:
      w.Put(" DIRECT TO", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
      std::snprintf(text, sizeof text, " %c%02d OFFSET <SEL>", side, std::abs(r.offset) % 100);
      w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
      break;
    // With ALTN_VIA selected, the DIRECT TO and OFFSET lines stay empty and only the waypoint
    // below is drawn.
    default: break;
  }
  w.Put(" OVERHEAD", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  std::snprintf(text, sizeof text, r.routeChoice == ALTN_VIA ? " %.8s <SEL>" : "%.8s", r.startLeg.name);
  w.Put(text, 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void PutAltitudeAndSpeed(const FmcModule& m, const PageWriter& w, const AltnRecord& r) {
  char text[32];
  w.Put("ALT ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (r.altitude == ALTN_ALTITUDE_NONE) {
    w.Put("- - -", 4, 2, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  } else {
    const int32_t feet = static_cast<int32_t>(r.altitude);
    // At or above the transition altitude, feet become a flight level: 35000 gives FL350. Below
    // it, at least four digits show, so 900 gives 0900.
    if (feet >= m.perfAct.transitionAltitude) std::snprintf(text, sizeof text, "FL%03d", feet / 100);
    else std::snprintf(text, sizeof text, "%5.4d", feet);
    w.Put(text, 4, 2, FontOf(r, ALTN_ENTERED_ALTITUDE), CDU_ALIGN_RIGHT);
  }
  const char* label = r.speedMode == ALTN_SPEED_ECON ? "ECON" : r.speedMode == ALTN_SPEED_LRC ? "LRC" : "SPD";
  w.Put(label, 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (r.speed == ALTN_SPEED_NONE) {
    w.Put("- - -", 4, 4, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    return;
  }
  // One field holds both kinds of speed, told apart by size: 250 prints as 250, while 0.78 prints
  // as 0.780 and loses its leading zero below, giving .780.
  if (r.speed >= 1.0f) std::snprintf(text, sizeof text, "%3.0f", r.speed);
  else std::snprintf(text, sizeof text, "%3.3f", r.speed);
  w.Put(text[0] == '0' ? text + 1 : text, 4, 4, FontOf(r, ALTN_ENTERED_SPEED), CDU_ALIGN_RIGHT);
}

void PutWindAndAltOat(const FmcModule& m, const PageWriter& w, const AltnRecord& r) {
  char text[40];
  w.Put("WIND ", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (r.windSpeed == ALTN_WIND_NONE) {
    w.Put("- - - / - -", 4, 6, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  } else {
    std::snprintf(text, sizeof text, "%03d/%02d", r.windDirection, r.windSpeed);
    w.Put(text, 4, 6, FontOf(r, ALTN_ENTERED_WIND), CDU_ALIGN_RIGHT);
  }
  w.Put("ALT/OAT ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (r.altOatTemperature == ALTN_TEMPERATURE_NONE) {
    // The literal is split after the degree sign because C is also a hex digit and would otherwise
    // be read as part of the escape.
    w.Put("- - - - -/ - - \xB0" "C", 4, 8, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    return;
  }
  if (r.altOatAltitude < m.perfAct.transitionAltitude)
    std::snprintf(text, sizeof text, "%5.4d / %d \xB0" "C", r.altOatAltitude, r.altOatTemperature);
  else
    std::snprintf(text, sizeof text, "FL%03d / %d \xB0" "C", r.altOatAltitude / 100, r.altOatTemperature);
  w.Put(text, 4, 8, FontOf(r, ALTN_ENTERED_ALT_OAT), CDU_ALIGN_RIGHT);
}

void PutArrival(const FmcModule& m, const PageWriter& w, const AltnRecord& r) {
  w.Put("ETA/FUEL", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // A record with neither a prediction nor the exhausted mark leaves the line under ETA/FUEL
  // blank.
  if (AltnPredicted(r)) {
    char text[32];
    std::snprintf(text, sizeof text, "%04.0fz/ %04.1f", HoursToHhmm(r.eta), AltnShownFuel(m, r.fuel));
    w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  } else if (r.fuel == ALTN_FUEL_EXHAUSTED) {
    w.Put("UNABLE FUEL ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}

}  // namespace

void BuildAltnDetailPage(const FmcModule& m, const PageWriter& w) {
  const AltnRecord& r = ShownRecord(m.alternates);
  PutTitle(m, w);
  w.Put(" VIA", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  PutRouteChoice(w, r);
  PutAltitudeAndSpeed(m, w, r);
  PutWindAndAltOat(m, w, r);
  PutArrival(m, w, r);
  PutAltnBottomLines(m, w, true);
}

void OnAltnDetailLineSelect(FmcModule& m, int row, bool right) {
  // 1L to 3L match the three route choices drawn on the left; 4L and 5L do nothing.
  if (!right && row >= 1 && row <= 3) return ApplyEntryResult(m, SelectAltnVia(m, row));
  if (right) {
    switch (row) {
      case 1: return ApplyEntryResult(m, EnterAltnAltitude(m));
      case 2: return ApplyEntryResult(m, EnterAltnSpeed(m));
      case 3: return ApplyEntryResult(m, EnterAltnWind(m));
      case 4: return ApplyEntryResult(m, EnterAltnAltOat(m));
      // OnAltnDivertNow applies its own entry result, so it is not wrapped like the cases above.
      case 6: return OnAltnDivertNow(m);
      default: return;
    }
  }
  if (row != 6) return;
  // 6L follows the bottom line as drawn: ERASE while a divert is pending, otherwise back to the
  // ALTN list.
  if (m.alternates.altnMode == ALTN_DIVERT_MOD) EraseDivert(m);
  else m.PageId = PAGE_ALTN;
}
