/*
 * Shows the candidate places for an entered ident and passes the chosen row to the selection code.
 * The candidates are legs of a route record kept for this purpose, numbered on from sub-page to
 * sub-page, while the ident shown with each comes from the match record that selectPurpose leads
 * to. A key acts only if the selection has a target route.
 */
#include "fmcore/cdu/pages/select_waypoint_page.h"

#include <cstdio>
#include <string>

#include "common/fmc/fixed_text.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_keys.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_parsing/position_text.h"
#include "fmcore/route/waypoint_select/waypoint_selection.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr int32_t kRowsPerPage = 6;

}  // namespace

void BuildSelectWaypointPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const RouteRecord& list = m.Route(ROUTE_SELECT_CANDIDATES);
  const int32_t page = s.selectPage < 1 ? 1 : s.selectPage;
  w.Put("SELECT DESIRED WAYPOINT", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d  ", page, SubPageCount(list.legCount, kRowsPerPage, false));
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // The ident as entered: the match record's first eight characters, cut at a blank.
  const std::string_view field = fixedtext::View(m.identMatches[SelectMatchRecord(s.selectPurpose)].ident);
  const std::string ident(field.substr(0, field.find(' ')));
  for (int k = 1; k <= kRowsPerPage; ++k) {
    // Candidate numbers start at 1, so the first row of page 2 is 6 * (2 - 1) + 1 = 7. The first
    // number not found ends the list, which relies on numbering without gaps.
    const RouteLeg* c = FindLeg(list.legs, static_cast<int16_t>(kRowsPerPage * (page - 1) + k));
    if (c == nullptr) break;
    std::snprintf(text, sizeof text, "    %s", ident.c_str());
    // A candidate takes two display lines, ident and via on the odd one, position on the even one
    // beside the line key.
    w.Put(text, 0, 2 * k - 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    char label[17] = {};
    fixedtext::Copy(label, fixedtext::View(c->via));
    w.Put(label, 1, 2 * k - 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    char latDeg[8], latMin[8], lonDeg[8], lonMin[8];
    FormatLatitude(latDeg, latMin, c->lat, sizeof latDeg, sizeof latMin);
    FormatLongitude(lonDeg, lonMin, c->lon, sizeof lonDeg, sizeof lonMin);
    std::snprintf(text, sizeof text, "%4s%4s %5s%4s", latDeg, latMin, lonDeg, lonMin);
    w.Put(text, 1, 2 * k, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
}

void OnSelectWaypointLineSelect(FmcModule& m, int row, bool) {
  if (m.fmcState.messageShown) return;
  if (RouteRecord* target = SelectTargetRoute(m.routes, m.fmcState))
    ApplyEntryResult(m, OnSelectWaypointKey(m, *target, row));
}
