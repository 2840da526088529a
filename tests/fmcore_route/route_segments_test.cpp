/*
 * Checks how a flat list of legs is folded into the VIA/TO rows of the RTE page. Each case builds
 * a route from short leg descriptions, reads its rows back through GetRouteSegment as "VIA>TO"
 * strings, and compares them with the expected list. CountRouteSegments has to agree with the
 * number of rows found that way, so the two functions are held to one another as well as to the
 * table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/route_key_actions.h"
#include "fmcore/route/rte_via_to/route_segments.h"
#include "procs_fixture.h"

namespace {

// One leg of a hand-made route: name, kind, via (procedure tag or airway) and
// load stamp; "----" is a discontinuity.
struct L {
  const char* name;
  int32_t kind = LEG_WAYPOINT;
  const char* via = "";
  double stamp = 0.0;
};

// Rows as "VIA>TO": the VIA text when the row has a VIA leg, the TO leg's name
// ("----" for a discontinuity), nothing for a missing leg.
std::vector<std::string> Rows(const RouteRecord& route) {
  std::vector<std::string> rows;
  // Rows are numbered from 1 and have no gaps: the first number that yields no segment ends the
  // list.
  for (int32_t n = 1;; ++n) {
    RouteSegment s;
    if (!GetRouteSegment(route.legs, n, route, s)) break;
    // Either side may be missing. A plain waypoint has no VIA leg and reads ">SEA"; an airway
    // still waiting for its end has no TO leg and reads "V23>".
    std::string row = s.viaLeg != nullptr ? std::string(s.viaText) : "";
    row += ">";
    if (s.toLeg != nullptr) row += s.toLeg->discontinuity ? "----" : std::string(s.toText);
    rows.push_back(row);
  }
  return rows;
}

struct Case {
  const char* what;
  std::vector<L> legs;
  std::vector<std::string> rows;
};

class RouteSegments : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ClearRoute(route_); }
  void TearDown() override { ClearRoute(route_); }
  RouteRecord route_{};
};

TEST_P(RouteSegments, RowsAndCount) {
  const Case& c = GetParam();
  // All three procedure names are set for every case; they surface only in rows whose legs are of
  // that procedure's kind, such as "OLM5>B3".
  std::strcpy(route_.sidName, "SUMMA1");
  std::strcpy(route_.starName, "OLM5");
  std::strcpy(route_.approachName, "ILS10R");
  double lat = 47.0;
  for (const L& l : c.legs) {
    RouteLeg* leg = AppendLeg(route_, lat, -122.0, 0.0f, l.name);
    // Each leg lies 0.2 degree south of the one before, at 47.0, 46.8, 46.6 and so on, so no two
    // share a position, even when a case repeats a name.
    lat -= 0.2;
    leg->legKind = l.kind;
    std::strncpy(leg->via, l.via, sizeof leg->via - 1);
    // The load stamp travels in procLat and tells apart two insertions of one airway.
    leg->procLat = l.stamp;
    leg->discontinuity = std::strcmp(l.name, "----") == 0 ? 1 : 0;
  }
  EXPECT_EQ(Rows(route_), c.rows);
  // Row n exists exactly up to the count.
  EXPECT_EQ(CountRouteSegments(route_), static_cast<int32_t>(c.rows.size()));
  // Row 0 does not exist: the call returns 0 and the segment keeps its null TO leg.
  RouteSegment none;
  EXPECT_EQ(GetRouteSegment(route_.legs, 0, route_, none), 0);
  EXPECT_EQ(none.toLeg, nullptr);
}

const Case kCases[] = {
    {"EmptyRoute", {}, {}},
    {"SidWithTransition",
     {{"A", LEG_SID}, {"B", LEG_SID}, {"C", LEG_SID}, {"D", LEG_SID, "@Sd.XYZ"}, {"E", LEG_SID, "@Sd.XYZ"}},
     {"SUMMA1.XYZ>E"}},
    {"SidRunwayPartBodyAndTransitionThenRoute",
     {{"1000", LEG_SID_RUNWAY},
      {"ELMAA", LEG_SID},
      {"SUMMA", LEG_SID},
      {"ELN", LEG_SID, "@Sd.YKM"},
      {"YKM", LEG_SID, "@Sd.YKM"},
      {"----"},
      {"SEA"},
      {"OLM", LEG_AIRWAY, "V23", 5.0},
      {"BTG", LEG_AIRWAY, "V23", 5.0}},
     {"SUMMA1.YKM>YKM", ">----", ">SEA", "V23>BTG"}},
    {"StarTransitionBodyAndRunwayLeg",
     {{"T1", LEG_STAR, "@St.HQM"}, {"T2", LEG_STAR, "@St.HQM"}, {"B1", LEG_STAR}, {"B2", LEG_STAR},
      {"R", LEG_STAR_RUNWAY}},
     {">T1", "HQM.OLM5>R"}},
    {"StarWithoutTransition", {{"B1", LEG_STAR}, {"B2", LEG_STAR}, {"B3", LEG_STAR}}, {">B1", "OLM5>B3"}},
    {"StarFirstLegThenItsRunwayLeg", {{"B1", LEG_STAR}, {"R", LEG_STAR_RUNWAY}}, {">B1", ">R"}},
    {"ApproachTransitionApproachAndMissedApproach",
     {{"A1", LEG_APPROACH, "@Ap.BTG"}, {"A2", LEG_APPROACH, "@Ap.BTG"}, {"F1", LEG_APPROACH}, {"F2", LEG_APPROACH},
      {"RW10R", LEG_RUNWAY}, {"M1", LEG_APPROACH}, {"M2", LEG_APPROACH}},
     {"APPR TRANS>F1", "ILS10R>RW10R", "MISSED APPR>M2"}},
    {"OneAirwayInsertedTwice",
     {{"SEA"}, {"OLM", LEG_AIRWAY, "V23", 1.0}, {"BTG", LEG_AIRWAY, "V23", 1.0}, {"UBG", LEG_AIRWAY, "V23", 2.0}},
     {">SEA", "V23>BTG", "V23>UBG"}},
    {"AirwayLegAfterADiscontinuity",
     {{"SEA"}, {"----"}, {"OLM", LEG_AIRWAY, "V23", 1.0}, {"BTG", LEG_AIRWAY, "V23", 1.0}},
     {">SEA", ">----", ">OLM", "V23>BTG"}},
    {"AirwayAwaitingItsEnd", {{"SEA"}, {"SEA", LEG_AIRWAY_JOIN, "V23"}, {"BTG"}}, {">SEA", "V23>", ">BTG"}},
};

INSTANTIATE_TEST_SUITE_P(Routes, RouteSegments, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
