/*
 * Draws three sub-pages chosen by posPage and handles their line keys in one switch. Numeric
 * positions pass through PositionTexts, which makes four texts of a latitude and longitude, and
 * then through one of two layouts for the right or left edge. LAST POS and the reference airport
 * are held as text instead, so their pieces can be drawn or copied to the scratchpad without
 * conversion. The IRS entry lines depend on the modes of the units: drawing code and key handler
 * ask the same two helpers, and a change to one side has to be made to the other.
 */
#include "fmcore/cdu/pages/pos_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/nav_database_arrays.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/route/flight_queries.h"
#include "fmcore/route/pos_init_entries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// True if at least one unit is in either mode. Without IRS data the answer is false, the same as
// no unit being in that mode.
bool AnyIrsIn(const FmcModule& m, int32_t a, int32_t b) {
  if (m.irs == nullptr) return false;
  for (int32_t mode : m.irs->irsMode)
    if (mode == a || mode == b) return true;
  return false;
}
bool IrsAligning(const FmcModule& m) { return AnyIrsIn(m, IRS_MODE_ALIGN, IRS_MODE_ALIGN_FAST); }
// The helper compares against two modes, so a single one is passed twice.
bool IrsTakesHeading(const FmcModule& m) { return AnyIrsIn(m, IRS_MODE_HEADING_ENTRY, IRS_MODE_HEADING_ENTRY); }

// The four texts of a position as the CDU shows it.
struct PositionTexts {
  // Each size includes the terminator, and the constructor hands it to the formatter together with
  // its buffer.
  char latDegrees[5], latMinutes[5], lonDegrees[6], lonMinutes[6];
  PositionTexts(double lat, double lon) {
    FormatLatitude(latDegrees, latMinutes, lat, sizeof latDegrees, sizeof latMinutes);
    FormatLongitude(lonDegrees, lonMinutes, lon, sizeof lonDegrees, sizeof lonMinutes);
  }
};

// P: "%4s%4s%5s%4s " (right-aligned texts); Q: "  %4s%4s %5s%4s " (left).
std::string PositionP(double lat, double lon) {
  const PositionTexts t(lat, lon);
  char text[40];
  std::snprintf(text, sizeof text, "%4s%4s%5s%4s ", t.latDegrees, t.latMinutes, t.lonDegrees, t.lonMinutes);
  // The conversion to std::string gives the caller its own copy, since the array ends with this
  // call.
  return text;
}
std::string PositionQ(double lat, double lon) {
  const PositionTexts t(lat, lon);
  char text[40];
  std::snprintf(text, sizeof text, "  %4s%4s %5s%4s ", t.latDegrees, t.latMinutes, t.lonDegrees, t.lonMinutes);
  return text;
}

void PutLarge(const PageWriter& w, const std::string& text, int column, int row, int32_t align) {
  w.Put(text.c_str(), column, row, CDU_FONT_LARGE, align);
}

void BuildPosInit(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  char text[64];
  // Drawn only while a unit is in the heading entry mode, the same test the 5L key makes.
  if (m.irs != nullptr && IrsTakesHeading(m)) {
    w.Put(" SET IRS HDG", 0, 9, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    if (s.irsHeadingShown == IRS_HEADING_NONE) std::snprintf(text, sizeof text, "- - -");
    else std::snprintf(text, sizeof text, "%05.1f", static_cast<double>(s.irsHeadingShown));
    w.Put(text, 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  if (m.irs != nullptr) {
    w.Put("SET IRS POS  ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    if (IrsAligning(m)) {
      // Only the latitude is tested: POSITION_NONE there stands for the whole position being
      // unset.
      if (s.setIrsLat == POSITION_NONE) w.PutBoxes(CDU_BOXES_LATLON, CDU_ALIGN_LEFT, 4, 10);
      else PutLarge(w, PositionP(s.setIrsLat, s.setIrsLon), 4, 10, CDU_ALIGN_RIGHT);
    }
  }
  w.Put("LAST POS  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // The fixed fields are copied into std::string first because %s needs a terminator, which a view
  // does not promise. The temporaries live until the snprintf call ends, so their c_str pointers
  // stay valid during it.
  std::snprintf(text, sizeof text, "%4s%4s%5s%4s ", std::string(fixedtext::View(s.lastPosText)).c_str(),
                std::string(fixedtext::View(s.lastPosLatMinText)).c_str(),
                std::string(fixedtext::View(s.lastPosLonText)).c_str(),
                std::string(fixedtext::View(s.lastPosLonMinText)).c_str());
  w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("  REF AIRPORT", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  // Shown on the ground only, matching the ground test in the 2L and 2R keys.
  if (s.onGround != 0) {
    const std::string refAirport(fixedtext::View(s.refAirport));
    if (refAirport.empty()) {
      w.Put("  - - - -", 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    } else {
      PutLarge(w, refAirport.substr(0, 5), 0, 4, CDU_ALIGN_LEFT);
      // One field holds the airport at its start and its position from index 6. The size test
      // keeps substr from starting past the end, which would throw, and skips an empty position.
      if (refAirport.size() > 6) PutLarge(w, refAirport.substr(6) + " ", 4, 4, CDU_ALIGN_RIGHT);
    }
  }
  w.Put("  GMT", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  // The precisions cap each piece, so hour 14, minute 05 and second digit 3 give 1405.3z.
  std::snprintf(text, sizeof text, "  %2.2s%2.2s.%1.1sz", std::string(fixedtext::View(s.utcHourText)).c_str(),
                std::string(fixedtext::View(s.utcMinuteText)).c_str(),
                std::string(fixedtext::View(s.utcSecondTenText)).c_str());
  w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("ROUTE > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

// Kind and ident of the station a receiver auto-tunes in flight.
void StationTexts(const FmcModule& m, int side, std::string& kind, std::string& ident) {
  kind.clear();
  ident.clear();
  // Both outputs are cleared above, so an early return leaves them blank rather than holding older
  // text.
  if (m.autoflight == nullptr || m.systems == nullptr || m.fmcState.onGround != 0) return;
  const int32_t mode = side == 0 ? m.autoflight->vorTuneModeLeft : m.autoflight->vorTuneModeRight;
  if (mode != VOR_TUNE_FMC) return;
  // The kind comes from the nearby station at this side's index, the ident from the radio record.
  // A combined VOR/DME is labelled DME.
  const int32_t k = m.systems->nearbyNavaids[side].kind;
  if (k == NAVAID_KIND_VOR) kind = "VOR";
  else if (k == NAVAID_KIND_DME || k == NAVAID_KIND_VOR_DME) kind = "DME";
  // Relies on the order of the kind values: only those above NAVAID_KIND_OTHER get an ident.
  if (k > NAVAID_KIND_OTHER)
    ident = std::string(fixedtext::View(side == 0 ? m.navRadio.leftIdent : m.navRadio.rightIdent));
}

void BuildPosRef(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  static constexpr const char* kSources[] = {"  FMC POS", "  FMC POS (IRS)", "  FMC POS (RADIO)", "  FMC POS (GPS)"};
  // Values outside 1 to 3 fall back to the plain heading, which keeps the index inside kSources.
  const int32_t source = s.positionSource >= 1 && s.positionSource <= 3 ? s.positionSource : 0;
  w.Put(kSources[source], 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  if (s.positionSource != 0) PutLarge(w, PositionQ(s.fmcLat, s.fmcLon), 0, 2, CDU_ALIGN_LEFT);
  static constexpr const char* kIrs[] = {"  IRS", "  IRS (3)", "  IRS (L)", "  IRS (C)", "  IRS (R)"};
  // The same fallback for the five IRS headings, where 1 to 4 are the valid selections.
  const int32_t selection = s.irsSelection >= 1 && s.irsSelection <= 4 ? s.irsSelection : 0;
  w.Put(kIrs[selection], 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  if (s.irsSelection != 0) PutLarge(w, PositionQ(s.irsAverageLat, s.irsAverageLon), 0, 4, CDU_ALIGN_LEFT);
  w.Put("  RADIO", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  // Source 2 is the one headed RADIO in kSources; with another source this line stays empty.
  if (s.positionSource == 2) PutLarge(w, PositionQ(s.radioLat, s.radioLon), 0, 8, CDU_ALIGN_LEFT);
  std::string leftKind, leftIdent, rightKind, rightIdent;
  StationTexts(m, 0, leftKind, leftIdent);
  StationTexts(m, 1, rightKind, rightIdent);
  // Both receivers share one right-aligned line, and the separating blanks are written even when a
  // side has no text.
  w.Put((leftKind + " " + rightKind + " ").c_str(), 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutLarge(w, leftIdent + " " + rightIdent + " ", 4, 10, CDU_ALIGN_RIGHT);
}

void BuildIrsPositions(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  w.Put("GS", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  static constexpr const char* kUnits[] = {"    IRS L", "    IRS C", "    IRS R"};
  const EntryTokens& tok = m.referencePages.tokens;
  const double simLat = EntryLatitudeDeg(tok.latitudeRaw), simLon = EntryLongitudeDeg(tok.longitudeRaw);
  char text[40];
  for (int i = 0; i < IRS_COUNT; ++i) {
    // Each unit takes two text rows: labels on 1, 3 and 5, values on 2, 4 and 6.
    const int row = 1 + 2 * i;
    w.Put(kUnits[i], 0, row, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    // A unit outside NAV mode keeps its label but gets neither position nor ground speed.
    if (m.irs == nullptr || m.irs->irsMode[i] != IRS_MODE_NAV) continue;
    const double lat = IrsLatitude(*m.irs, i, simLat);
    const double lon = IrsLongitude(*m.irs, i, simLat, simLon);
    if (s.posRefToggle == 0) {
      PutLarge(w, PositionQ(lat, lon), 0, row + 1, CDU_ALIGN_LEFT);
    } else if (lat == s.fmcLat && lon == s.fmcLon) {
      // Two equal positions have no course between them, so a fixed zero text is written instead
      // of calling DistanceAndCourse.
      w.Put("  000\xB0/ 0.0NM", 0, row + 1, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    } else {
      float distance = 0.0f, course = 0.0f;
      DistanceAndCourse(s.fmcLat, s.fmcLon, lat, lon, distance, course);
      // The course runs from the FMC position to the unit's position and is rounded to whole
      // degrees: 7.4 prints as 007.
      std::snprintf(text, sizeof text, "  %03d\xB0/ %4.1fNM", RoundToNearest(geo::kAircraftAngles.ToDegrees(course)),
                    static_cast<double>(distance));
      w.Put(text, 0, row + 1, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    }
    std::snprintf(text, sizeof text, "%3dKT", RoundToNearest(m.windTrack.groundSpeed));
    w.Put(text, 4, row + 1, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  }
  // The prompt names the view that 6R changes to, not the one on display.
  w.Put(s.posRefToggle == 0 ? "BRG/DIST > " : "LAT/LON > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

// "%3.3s%4.4s%4.4s%4.4s": a position in the form SET IRS POS takes.
EntryResult PositionCopiedDown(std::string_view latDegrees, std::string_view latMinutes, std::string_view lonDegrees,
                               std::string_view lonMinutes) {
  // The parts are cut to 3, 4, 4 and 4 characters, 15 in all at most. A shorter part is taken as
  // it is, since substr from 0 does not throw.
  const std::string text = std::string(latDegrees.substr(0, 3)) + std::string(latMinutes.substr(0, 4)) +
                           std::string(lonDegrees.substr(0, 4)) + std::string(lonMinutes.substr(0, 4));
  return EntryResult::CopiedDown(text.c_str(), text.size());
}

std::string_view Part(std::string_view text, size_t at, size_t n) {
  // string_view::substr throws when the start lies past the end, so a short airport field yields
  // empty parts instead.
  return at < text.size() ? text.substr(at, n) : std::string_view{};
}

}  // namespace

void BuildPosPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  // A posPage outside 1 to 3 is drawn as sub-page 1.
  const int32_t page = s.posPage >= 1 && s.posPage <= 3 ? s.posPage : 1;
  char text[16];
  w.Put(page == 1 ? "POS INIT" : "POS REF", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  std::snprintf(text, sizeof text, "%d/3    ", page);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  if (page == 1) BuildPosInit(m, w);
  else if (page == 2) BuildPosRef(m, w);
  else BuildIrsPositions(m, w);
  w.Put(" < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void OnPosLineSelect(FmcModule& m, int row, bool right) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  const int32_t page = s.posPage;
  // Row * 2, plus 1 for the right side, so 5L is 10, 5R is 11 and 6R is 13.
  switch (row * 2 + (right ? 1 : 0)) {
    case 3:  // 1R: LAST POS down
      // Copying down needs an empty scratchpad, so text already typed is not replaced.
      if (page == 1 && sp.Empty())
        ApplyEntryResult(m, PositionCopiedDown(fixedtext::View(s.lastPosText), fixedtext::View(s.lastPosLatMinText),
                                               fixedtext::View(s.lastPosLonText), fixedtext::View(s.lastPosLonMinText)));
      break;
    case 4:  // 2L
      if (s.onGround != 0) ApplyEntryResult(m, EnterPosRefAirport(sp, s, m.navDb));
      break;
    case 5: {  // 2R: the reference airport's position down
      const std::string_view ref = fixedtext::View(s.refAirport);
      if (page == 1 && s.onGround != 0 && !ref.empty() && sp.Empty())
        ApplyEntryResult(m, PositionCopiedDown(Part(ref, 6, 4), Part(ref, 10, 4), Part(ref, 14, 5), Part(ref, 19, 4)));
      break;
    }
    case 10:  // 5L
      if (page == 1 && m.irs != nullptr && IrsTakesHeading(m))
        ApplyEntryResult(m, EnterPosIrsHeading(sp, s, *m.irs, m.referencePages.tokens.magneticHeadingDeg));
      break;
    case 11:  // 5R
      // The null test has to come before *m.irs is used below. An empty scratchpad makes the key
      // do nothing.
      if (page == 1 && m.irs != nullptr && IrsAligning(m) && !sp.Empty()) {
        const EntryTokens& tok = m.referencePages.tokens;
        const IrsPositionInputs in{*m.irs, m.navDb, RouteFlown(m), EntryLatitudeDeg(tok.latitudeRaw),
                                   EntryLongitudeDeg(tok.longitudeRaw), m.referencePages.originWarningGiven};
        ApplyEntryResult(m, EnterPosIrsPosition(sp, s, in));
      }
      break;
    case 12: m.PageId = PAGE_INIT_REF_INDEX; break;
    case 13:
      if (page == 1) {
        const int32_t state = s.activeRouteState;
        // The route page opens on RTE 2 when that route is active or modified, and on RTE 1 in
        // every other state.
        s.rteRouteShown = state == RTE2_ACTIVE || state == RTE2_MODIFIED ? 2 : 1;
        m.PageId = PAGE_RTE;
      } else if (page == 3) {
        // Swaps 0 and 1, which changes sub-page 3 between latitude/longitude and bearing/distance.
        // On sub-page 2 the key does nothing.
        s.posRefToggle = 1 - s.posRefToggle;
      }
      break;
    default: break;
  }
}
