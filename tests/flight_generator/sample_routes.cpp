#include "tests/flight_generator/sample_routes.h"

#include <algorithm>
#include <cmath>

namespace flightgen {
namespace {

constexpr double kEarthRadiusNm = 3440.065;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

Constraint At(int ft, int kt = 0) { return {AltitudeKind::kAt, ft, kt}; }
Constraint Above(int ft) { return {AltitudeKind::kAbove, ft, 0}; }
Constraint Below(int ft, int kt = 0) { return {AltitudeKind::kBelow, ft, kt}; }

// Positions of the sample world's fixes the routes use (data/navdata, and the
// procedures' own fixes in data/procedures); an altitude leg takes the runway's.
struct Place {
  const char* name;
  double lat, lon;
};
constexpr Place kPlaces[] = {
    {"ELMAA", 47.30, -122.31},      {"SUMMA", 47.05, -122.25},        {"OLM", 46.9714, -122.9024},
    {"KRATR", 46.20, -122.75},      {"TROUT", 45.90, -122.80},        {"RIVRS", 45.62, -122.90},
    {"FOXTR", 45.60, -122.75},      {"RW10R", 45.5887, -122.618},     {"BTG", 45.7477, -122.5922},
    {"ELN", 47.0246, -120.4456},    {"YKM", 46.5703, -120.4447},      {"LAVAA", 46.10, -122.70},
    {"TUMWA", 47.05, -122.60},      {"PUYAL", 47.18, -122.35},        {"MAPLL", 47.243, -122.207},
    {"ORCAA", 47.337, -122.2574},   {"RW34R", 47.431156, -122.3079},  {"SEA", 47.4354, -122.3097},
    {"N46W122", 46.3333, -122.75},  {"KSEA16L", 47.4638, -122.3079},  {"KPDX10R", 45.5887, -122.6180},
    {"PAE", 47.9198, -122.2779},    {"RW27", 46.568272, -120.535679}, {"DET", 51.3040, 0.5972},
    {"LAM", 51.6462, 0.1517},       {"BNN", 51.7262, -0.5500},        {"LNDNW", 51.50, -0.80},
    {"RW09R", 51.4647, -0.4822},    {"N51W001", 51.60, -1.00},      {"N45W122", 45.85, -122.3333},
};

SampleLeg Leg(const std::string& name, Constraint published = {}, LegPart part = LegPart::kNone,
              const std::string& at = "") {
  const std::string where = at.empty() ? name : at;
  for (const Place& place : kPlaces)
    if (where == place.name) return {name, place.lat, place.lon, published, part};
  return {name, 0.0, 0.0, published, part};
}

// ILS10R by its BTG transition, with its missed approach.
std::vector<SampleLeg> Ils10rByBattleGround() {
  return {Leg("BTG", {}, LegPart::kDescent), Leg("RIVRS", Above(3000), LegPart::kDescent), Leg("FOXTR", At(2000)),
          Leg("RW10R"), Leg("(1000)", {}, LegPart::kNone, "RW10R"), Leg("BTG")};
}

// The keys that build a route as the matrix flights do: RTE page 1 (origin,
// destination, runway), the SID and its transition on DEPARTURES (the SID on
// 1L, the transition on the key given), ACTIVATE and EXEC; then ARRIVALS (the
// keys given), EXEC; then the discontinuity the arrival leaves, closed on LEGS
// page 2 by the leg after it.
struct RouteKeys {
  std::string origin, destination, runway;
  std::string transitionKey, departureLegs;
  std::string arrivalKeys, arrivalLegs;
  std::string closingLegKey, closingLeg, discontinuityKey;
};

std::vector<std::string> BuildLines(const RouteKeys& k) {
  return {"press KEYPAD RTE",
          "press KEYPAD " + KeysOf(k.origin) + " 1L",
          "press KEYPAD " + KeysOf(k.destination) + " 1R",
          "press KEYPAD " + KeysOf(k.runway) + " 2L",
          "press KEYPAD DEP_ARR",
          "press KEYPAD 1L",
          "expect cdu 0 \"" + k.origin + " DEPARTURES\"",
          "press KEYPAD 1L",
          "press KEYPAD " + k.transitionKey,
          "expect legs RTE1 \"" + k.departureLegs + "\"",
          "press KEYPAD RTE",
          "press KEYPAD 6R",
          "press KEYPAD EXEC",
          "expect field FmcStateRecord.activeRouteState == 1",
          "press KEYPAD DEP_ARR",
          "press KEYPAD 6L",
          "press KEYPAD 2R",
          "expect cdu 0 \"" + k.destination + " ARRIVALS\"",
          "press KEYPAD " + k.arrivalKeys.substr(0, 2),
          "press KEYPAD " + k.arrivalKeys.substr(3, 2),
          "expect legs RTE1 \"" + k.arrivalLegs + "\"",
          "press KEYPAD EXEC",
          "press KEYPAD LEGS",
          "press KEYPAD NEXT_PAGE",
          "press KEYPAD " + k.closingLegKey,
          "expect field Scratchpad \"" + k.closingLeg + "\"",
          "press KEYPAD " + k.discontinuityKey,
          "press KEYPAD EXEC"};
}


// A route off KSEA's runway 16L (its threshold, true heading and elevation).
SampleRoute FromSeattle16L(const std::string& name) {
  SampleRoute r;
  r.name = name;
  r.origin = "KSEA";
  r.runway = "16L";
  r.lat = 47.4638;
  r.lon = -122.3079;
  r.headingTrue = 180;
  r.elevationFt = 433;
  return r;
}

// KSEA 16L, SUMMA1 with the OLM transition, OLM5, ILS10R: the demo route.
SampleRoute SeattleOlympiaPortland() {
  SampleRoute r = FromSeattle16L("KSEA 16L SUMMA1.OLM OLM5 ILS10R KPDX");
  r.buildLines = BuildLines({"KSEA", "KPDX", "16L", "2L", "(1000) ELMAA SUMMA OLM", "1L 1R",
                             "(1000) ELMAA SUMMA OLM KRATR TROUT ---- RIVRS FOXTR RW10R (1000) BTG", "3L", "RIVRS",
                             "2L"});
  r.legs = {Leg("(1000)", {}, LegPart::kNone, "KSEA16L"),
            Leg("ELMAA", {}, LegPart::kClimb),
            Leg("SUMMA", Above(10000), LegPart::kClimb),
            Leg("OLM"),
            Leg("KRATR", Below(11000, 250), LegPart::kDescent),
            Leg("TROUT", At(6000), LegPart::kDescent),
            Leg("RIVRS", Above(3000), LegPart::kDescent),
            Leg("FOXTR", At(2000)),
            Leg("RW10R"),
            Leg("(1000)", {}, LegPart::kNone, "RW10R"),
            Leg("BTG")};
  r.finalFix = "FOXTR";
  r.endLegCount = 3;
  r.approachAltitudeFt = 2000;
  r.ceilingFt = 21000;
  r.windLegRow = 2;
  r.descentAnchorNm = 95.2;
  r.holdLegs = {4, 5};      // KRATR, TROUT
  r.descentDirectLeg = 5;   // TROUT, then direct RIVRS
  r.lastOffsetLeg1 = 3;     // OLM, where OLM5 begins
  r.climbHoldLeg = 2;       // SUMMA, 25 nm out
  r.intoStar = true;        // OLM5
  return r;
}

// KSEA 16L, SUMMA1 with the YKM transition, then ILS10R by its BTG transition:
// east to Yakima and a long leg back west with a large turn at RIVRS.
SampleRoute SeattleYakimaPortland() {
  SampleRoute r = SeattleOlympiaPortland();
  r.name = "KSEA 16L SUMMA1.YKM ILS10R.BTG KPDX";
  r.buildLines = BuildLines({"KSEA", "KPDX", "16L", "3L", "(1000) ELMAA SUMMA ELN YKM", "1R 2R",
                             "(1000) ELMAA SUMMA ELN YKM ---- BTG RIVRS FOXTR RW10R (1000) BTG", "2L", "BTG", "1L"});
  r.legs = {Leg("(1000)", {}, LegPart::kNone, "KSEA16L"), Leg("ELMAA", {}, LegPart::kClimb),
            Leg("SUMMA", Above(10000), LegPart::kClimb), Leg("ELN"), Leg("YKM")};
  const std::vector<SampleLeg> approach = Ils10rByBattleGround();
  r.legs.insert(r.legs.end(), approach.begin(), approach.end());
  r.ceilingFt = 29000;
  r.descentAnchorNm = 212.7;
  r.holdLegs = {5};         // BTG
  r.descentDirectLeg = 5;   // BTG, then direct RIVRS
  r.lastOffsetLeg1 = 4;     // YKM, before the approach's transition at BTG
  r.intoStar = false;       // the approach's transition, no STAR
  return r;
}

// The same by Yakima with a latitude/longitude waypoint on the long leg back
// west, 12 nm before BTG on the line from YKM: the descent from any level
// this route holds begins on the leg to it, an en-route leg, where ATC may
// give an offset (ended abeam the waypoint, where the approach's transition
// begins, with 12 nm left to rejoin the route). Drawn in place of the routes
// into KPDX by BTG when an offset in the descent is wanted (flight_plan.cpp).
SampleRoute SeattleYakimaWaypointPortland() {
  SampleRoute r = SeattleYakimaPortland();
  r.name = "KSEA 16L SUMMA1.YKM N4551.0W12220.0 ILS10R.BTG KPDX";
  // As the route by Yakima to its ACTIVATE, EXEC; then the waypoint direct
  // after YKM on RTE page 2, EXEC; then the approach, its discontinuity
  // closed on LEGS page 2 (the waypoint, the discontinuity, BTG).
  std::vector<std::string> lines(r.buildLines.begin(), r.buildLines.begin() + 14);
  for (const std::string& l :
       {std::string("press KEYPAD RTE"), std::string("press KEYPAD NEXT_PAGE"),
        "press KEYPAD " + KeysOf("N4551.0W12220.0") + " 2R", std::string("press KEYPAD EXEC"),
        std::string("expect legs RTE1 \"(1000) ELMAA SUMMA ELN YKM N45W122\""), std::string("press KEYPAD DEP_ARR"),
        std::string("press KEYPAD 6L"), std::string("press KEYPAD 2R"), std::string("expect cdu 0 \"KPDX ARRIVALS\""),
        std::string("press KEYPAD 1R"), std::string("press KEYPAD 2R"),
        std::string("expect legs RTE1 \"(1000) ELMAA SUMMA ELN YKM N45W122 ---- BTG RIVRS FOXTR RW10R (1000) BTG\""),
        std::string("press KEYPAD EXEC"), std::string("press KEYPAD LEGS"), std::string("press KEYPAD NEXT_PAGE"),
        std::string("press KEYPAD 3L"), std::string("expect field Scratchpad \"BTG\""), std::string("press KEYPAD 2L"),
        std::string("press KEYPAD EXEC"),
        std::string("expect legs RTE1 \"(1000) ELMAA SUMMA ELN YKM N45W122 BTG RIVRS FOXTR RW10R (1000) BTG\"")})
    lines.push_back(l);
  r.buildLines = lines;
  const size_t ykm = static_cast<size_t>(FindLeg(r, "YKM"));
  const SampleLeg y = r.legs[ykm], b = r.legs[ykm + 1], w = Leg("N45W122");
  r.legs.insert(r.legs.begin() + static_cast<std::ptrdiff_t>(ykm) + 1, w);
  // The FMC's path passes 10000 ft as far from the runway as on the route by
  // Yakima: the anchor moves by what the waypoint adds to the way.
  r.descentAnchorNm += DistanceNm(y.lat, y.lon, w.lat, w.lon) + DistanceNm(w.lat, w.lon, b.lat, b.lon) -
                       DistanceNm(y.lat, y.lon, b.lat, b.lon);
  const int btg = FindLeg(r, "BTG");
  r.holdLegs = {btg};
  r.descentDirectLeg = btg;                   // BTG, then direct RIVRS
  r.lastOffsetLeg1 = FindLeg(r, "N45W122");   // before the approach's transition at BTG
  return r;
}

// KPDX 10R, LAVAA1 with the OLM transition, RAINR1, ILS34R: the flight north.
SampleRoute PortlandOlympiaSeattle() {
  SampleRoute r;
  r.name = "KPDX 10R LAVAA1.OLM RAINR1 ILS34R KSEA";
  r.origin = "KPDX";
  r.runway = "10R";
  r.lat = 45.5887;
  r.lon = -122.6180;
  r.headingTrue = 80;
  r.elevationFt = 31;
  r.buildLines = BuildLines({"KPDX", "KSEA", "10R", "2L", "(1000) BTG LAVAA OLM", "1L 1R",
                             "(1000) BTG LAVAA OLM TUMWA PUYAL ---- MAPLL ORCAA RW34R", "3L", "MAPLL", "2L"});
  r.legs = {Leg("(1000)", {}, LegPart::kNone, "KPDX10R"),
            Leg("BTG", {}, LegPart::kClimb),
            Leg("LAVAA", Above(10000), LegPart::kClimb),
            Leg("OLM"),
            Leg("TUMWA", Below(10000, 250), LegPart::kDescent),
            Leg("PUYAL", At(6000), LegPart::kDescent),
            Leg("MAPLL", Above(3000), LegPart::kDescent),
            Leg("ORCAA", At(2000)),
            Leg("RW34R")};
  r.finalFix = "ORCAA";
  r.endLegCount = 1;
  r.approachAltitudeFt = 2000;
  r.ceilingFt = 19000;
  r.windLegRow = 2;
  // Flown, BTG is passed 13.4 nm out, 9.6 nm from the runway straight: the
  // climb on 080 to 1000 ft and the turn back north.
  r.departureExtraNm = 3.8;
  r.descentAnchorNm = 93.5;
  r.holdLegs = {3};         // OLM: the STAR's fixes are not in the navigation database
  r.descentDirectLeg = 5;   // PUYAL, then direct MAPLL
  r.lastOffsetLeg1 = 3;     // OLM, where RAINR1 begins
  r.climbHoldLeg = 1;       // BTG, 13 nm flown
  r.intoStar = true;        // RAINR1
  return r;
}

// KSEA 16L by RTE page 2 alone: SEA, airway V23 to OLM, direct to a
// latitude/longitude waypoint, direct to BTG; then ILS10R by its BTG transition.
SampleRoute SeattleAirwayPortland() {
  SampleRoute r = SeattleOlympiaPortland();
  r.name = "KSEA 16L SEA V23 OLM N4620.0W12245.0 BTG ILS10R.BTG KPDX";
  r.buildLines = {
      "press KEYPAD RTE",
      "press KEYPAD K S E A 1L",
      "press KEYPAD K P D X 1R",
      "press KEYPAD 1 6 L 2L",
      "press KEYPAD NEXT_PAGE",
      "press KEYPAD S E A 1R",
      "expect cdu 0 \"SELECT DESIRED WAYPOINT\"",
      "press KEYPAD 1R",
      "press KEYPAD V 2 3 2L",
      "press KEYPAD O L M 2R",
      "press KEYPAD N 4 6 2 0 . 0 W 1 2 2 4 5 . 0 3R",
      "press KEYPAD B T G 4R",
      "expect legs RTE1 \"SEA OLM N46W122 BTG\"",
      "press KEYPAD 6R",
      "press KEYPAD EXEC",
      "expect field FmcStateRecord.activeRouteState == 1",
      "press KEYPAD DEP_ARR",
      "press KEYPAD 6L",
      "press KEYPAD 2R",
      "expect cdu 0 \"KPDX ARRIVALS\"",
      "press KEYPAD 1R",
      "press KEYPAD 2R",
      "press KEYPAD EXEC",
      "expect legs RTE1 \"SEA OLM N46W122 BTG RIVRS FOXTR RW10R (1000) BTG\"",
  };
  r.legs = {Leg("SEA"), Leg("OLM", {}, LegPart::kClimb), Leg("N46W122")};
  const std::vector<SampleLeg> approach = Ils10rByBattleGround();
  r.legs.insert(r.legs.end(), approach.begin(), approach.end());
  r.ceilingFt = 21000;
  r.descentAnchorNm = 77.8;
  r.holdLegs = {3};  // BTG
  r.climbHoldLeg = 1;  // OLM, 30 nm out
  r.intoStar = false;
  r.descentDirectLeg = -1;  // the turns at BTG and RIVRS: a direct-to cuts miles off the path
  r.lastOffsetLeg1 = 2;     // N46W122, before the approach's transition at BTG
  return r;
}


// The arrival at an airport without procedures: its runway on ARRIVALS
// (RUNWAYS, the runway's line), EXEC.
std::vector<std::string> RunwayArrivalLines(const std::string& destination, const std::string& runwayKey,
                                            const std::string& legs) {
  return {"press KEYPAD DEP_ARR", "press KEYPAD 6L", "press KEYPAD 2R",
          "expect cdu 0 \"" + destination + " ARRIVALS\"", "press KEYPAD " + runwayKey, "press KEYPAD EXEC",
          "expect legs RTE1 \"" + legs + "\""};
}

// The route activated from RTE page 2 (ACTIVATE, EXEC).
std::vector<std::string> ActivateLines() {
  return {"press KEYPAD 6R", "press KEYPAD EXEC", "expect field FmcStateRecord.activeRouteState == 1"};
}

// Where a descent path at the rule-of-thumb 3 degrees (318 ft/nm) from the
// runway's threshold (50 ft over it) passes 10000 ft: the route's descent
// anchor, from the runway alone (level_reach.h takes the idle descent back
// up from there).
constexpr double kThreeDegreeFtPerNm = 318.0;
constexpr double kThresholdCrossingFt = 50.0;
void AnchorOnThreeDegreesToRunway(SampleRoute& r, int thresholdElevationFt) {
  double along = r.departureExtraNm + r.firstFixNm;
  for (size_t i = 1; i < r.legs.size(); ++i)
    along += DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
  r.descentAnchorFt = 10000;
  r.descentAnchorNm = along - (r.descentAnchorFt - thresholdElevationFt - kThresholdCrossingFt) / kThreeDegreeFtPerNm;
}

// Into Yakima from the north: ELN, YKM (3.8 nm out on runway 27's line), the
// runway; KYKM has no procedures. The path is judged to YKM; the MCP is set
// under the 3-degree path there (about 2400 ft) and over the field (1099 ft).
void IntoYakima(SampleRoute& r) {
  r.finalFix = "YKM";
  r.endLegCount = 1;  // the runway's leg
  r.approachAltitudeFt = 2000;
  r.windLegRow = 2;
  r.holdLegs = {FindLeg(r, "ELN")};
  r.descentDirectLeg = -1;  // YKM's turn onto the runway: a direct-to there cuts nothing a crew is given
  r.lastOffsetLeg1 = FindLeg(r, "ELN");
  r.intoStar = false;
  r.coverage.push_back("route to KYKM (runway and route only)");
  AnchorOnThreeDegreesToRunway(r, 1099);
}

// KSEA 34R by the SID MTN2 to PAE (250 KT), airway J5 to ELN, YKM, KYKM 27.
SampleRoute SeattleMountainYakima() {
  SampleRoute r;
  r.name = "KSEA 34R MTN2 PAE J5 ELN YKM KYKM 27";
  r.origin = "KSEA";
  r.runway = "34R";
  r.lat = 47.431156;
  r.lon = -122.3079;
  r.headingTrue = 0;
  r.elevationFt = 433;
  r.buildLines = {"press KEYPAD RTE", "press KEYPAD K S E A 1L", "press KEYPAD K Y K M 1R", "press KEYPAD 3 4 R 2L",
                  "press KEYPAD DEP_ARR", "press KEYPAD 1L", "expect cdu 0 \"KSEA DEPARTURES\"", "press KEYPAD 2L",
                  "expect legs RTE1 \"(1500) PAE\"", "press KEYPAD RTE", "press KEYPAD NEXT_PAGE",
                  "press KEYPAD J 5 2L", "press KEYPAD E L N 2R", "press KEYPAD Y K M 3R",
                  "expect cdu 0 \"SELECT DESIRED WAYPOINT\"", "expect cdu 3 \"VORTAC\"", "press KEYPAD 2L",
                  "expect legs RTE1 \"(1500) PAE ELN YKM\""};
  for (const std::string& l : ActivateLines()) r.buildLines.push_back(l);
  for (const std::string& l : RunwayArrivalLines("KYKM", "3R", "(1500) PAE ELN YKM RW27")) r.buildLines.push_back(l);
  r.legs = {Leg("(1500)", {}, LegPart::kNone, "RW34R"), Leg("PAE", {AltitudeKind::kNone, 0, 250}, LegPart::kClimb),
            Leg("ELN", {}, LegPart::kDescent), Leg("YKM"), Leg("RW27")};
  r.ceilingFt = 25000;
  r.climbHoldLeg = 1;  // PAE, 29 nm out
  r.coverage = {"procedure MTN2"};
  IntoYakima(r);
  return r;
}

// KOLM 08 on RTE page 2 alone: SUMMA, ELN, YKM, KYKM 27.
SampleRoute OlympiaYakima() {
  SampleRoute r;
  r.name = "KOLM 08 SUMMA ELN YKM KYKM 27";
  r.origin = "KOLM";
  r.runway = "08";
  r.lat = 46.969;
  r.lon = -122.914;
  r.headingTrue = 103;
  r.elevationFt = 209;
  r.buildLines = {"press KEYPAD RTE", "press KEYPAD K O L M 1L", "press KEYPAD K Y K M 1R", "press KEYPAD 0 8 2L",
                  "press KEYPAD NEXT_PAGE", "press KEYPAD S U M M A 1R", "press KEYPAD E L N 2R",
                  "press KEYPAD Y K M 3R", "expect cdu 0 \"SELECT DESIRED WAYPOINT\"", "expect cdu 3 \"VORTAC\"", "press KEYPAD 2L",
                  "expect legs RTE1 \"SUMMA ELN YKM\""};
  for (const std::string& l : ActivateLines()) r.buildLines.push_back(l);
  for (const std::string& l : RunwayArrivalLines("KYKM", "3R", "SUMMA ELN YKM RW27")) r.buildLines.push_back(l);
  r.legs = {Leg("SUMMA", {}, LegPart::kClimb), Leg("ELN", {}, LegPart::kDescent), Leg("YKM"), Leg("RW27")};
  // The runway's threshold before SUMMA: the climb begins there.
  r.firstFixNm = DistanceNm(r.lat, r.lon, r.legs[0].lat, r.legs[0].lon);
  r.ceilingFt = 23000;
  r.climbHoldLeg = 0;  // SUMMA, 27 nm out
  r.coverage = {"route from KOLM (runway and route only)"};
  IntoYakima(r);
  return r;
}

// KPAE 16R on RTE page 2 alone: SEA, airway V4 to YKM (by ELN), KYKM 27.
SampleRoute PaineYakima() {
  SampleRoute r;
  r.name = "KPAE 16R SEA V4 YKM KYKM 27";
  r.origin = "KPAE";
  r.runway = "16R";
  r.lat = 47.9284;
  r.lon = -122.2834;
  r.headingTrue = 178;
  r.elevationFt = 606;
  r.buildLines = {"press KEYPAD RTE", "press KEYPAD K P A E 1L", "press KEYPAD K Y K M 1R", "press KEYPAD 1 6 R 2L",
                  "press KEYPAD NEXT_PAGE", "press KEYPAD S E A 1R", "expect cdu 0 \"SELECT DESIRED WAYPOINT\"",
                  // Nearest first: from KPAE the SEA NDB, then the VORTAC.
                  "expect cdu 3 \"VORTAC\"", "press KEYPAD 2L", "press KEYPAD V 4 2L", "press KEYPAD Y K M 2R",
                  "expect legs RTE1 \"SEA ELN YKM\""};
  for (const std::string& l : ActivateLines()) r.buildLines.push_back(l);
  for (const std::string& l : RunwayArrivalLines("KYKM", "3R", "SEA ELN YKM RW27")) r.buildLines.push_back(l);
  r.legs = {Leg("SEA", {}, LegPart::kClimb), Leg("ELN", {}, LegPart::kDescent), Leg("YKM"), Leg("RW27")};
  r.firstFixNm = DistanceNm(r.lat, r.lon, r.legs[0].lat, r.legs[0].lon);
  r.ceilingFt = 25000;
  // SEA names two stations: HOLD AT SEA asks which. No climb hold on this route.
  r.climbHoldLeg = -1;
  r.coverage = {"route from KPAE (runway and route only)"};
  IntoYakima(r);
  return r;
}

// London: EGKK 08R on RTE page 2 alone, DET, LAM, BNN, a latitude/longitude
// waypoint west of LNDNW (so that the turn at LNDNW is small), LNDNW (12 nm
// out, 15 degrees off runway 09R's line), EGLL 09R. The path is judged to LNDNW.
SampleRoute GatwickHeathrow() {
  SampleRoute r;
  r.name = "EGKK 08R DET LAM BNN N5136.0W00100.0 LNDNW EGLL 09R";
  r.origin = "EGKK";
  r.runway = "08R";
  r.lat = 51.1450;
  r.lon = -0.2136;
  r.headingTrue = 78;
  r.elevationFt = 202;
  r.buildLines = {"press KEYPAD RTE", "press KEYPAD E G K K 1L", "press KEYPAD E G L L 1R", "press KEYPAD 0 8 R 2L",
                  "press KEYPAD NEXT_PAGE", "press KEYPAD D E T 1R", "press KEYPAD L A M 2R",
                  "press KEYPAD B N N 3R", "press KEYPAD N 5 1 3 6 . 0 W 0 0 1 0 0 . 0 4R",
                  "press KEYPAD L N D N W 5R", "expect legs RTE1 \"DET LAM BNN N51W001 LNDNW\""};
  for (const std::string& l : ActivateLines()) r.buildLines.push_back(l);
  for (const std::string& l : RunwayArrivalLines("EGLL", "3R", "DET LAM BNN N51W001 LNDNW RW09R")) r.buildLines.push_back(l);
  r.legs = {Leg("DET", {}, LegPart::kClimb), Leg("LAM", {}, LegPart::kDescent), Leg("BNN", {}, LegPart::kDescent),
            Leg("N51W001", {}, LegPart::kNone, "N51W001"), Leg("LNDNW"), Leg("RW09R")};
  r.firstFixNm = DistanceNm(r.lat, r.lon, r.legs[0].lat, r.legs[0].lon);
  r.finalFix = "LNDNW";
  r.endLegCount = 1;
  r.approachAltitudeFt = 2000;  // under the 3-degree path at LNDNW (about 4000 ft), over the field (83 ft)
  r.ceilingFt = 23000;
  r.windLegRow = 2;
  r.holdLegs = {2};          // BNN
  r.climbHoldLeg = 0;        // DET, 32 nm out
  r.descentDirectLeg = -1;
  r.lastOffsetLeg1 = 2;      // BNN
  r.intoStar = false;
  r.coverage = {"route between the London airports (runway and route only)"};
  AnchorOnThreeDegreesToRunway(r, 83);
  return r;
}

// KSEA 16L by the SID SEA4 and its PAE transition, airway J5 to ELN, YKM,
// KYKM 27. SEA4 begins with a heading of 160 (VECTORS), which no fix ends:
// the aircraft flies it until ATC clears it on, here direct to ELN (a turn
// of some 50 degrees left off the heading, the way to Yakima), which takes
// the heading leg and the SID's legs after it out of the route. The route is
// measured from the runway straight to ELN (the heading's few miles south
// before the turn left out: the shorter way, so that no level is drawn on
// room the flight may not have).
SampleRoute SeattleVectorsYakima() {
  SampleRoute r = FromSeattle16L("KSEA 16L SEA4.PAE J5 ELN YKM KYKM 27");
  const std::string sid = "VECTORS SEA /15 SEA 090 SEA 20 (INTC) PAE";
  r.buildLines = {"press KEYPAD RTE", "press KEYPAD K S E A 1L", "press KEYPAD K Y K M 1R", "press KEYPAD 1 6 L 2L",
                  "press KEYPAD DEP_ARR", "press KEYPAD 1L", "expect cdu 0 \"KSEA DEPARTURES\"",
                  "expect cdu 4 \"SEA4\"", "press KEYPAD 2L", "press KEYPAD 2L",
                  "expect legs RTE1 \"" + sid + "\"", "press KEYPAD RTE", "press KEYPAD NEXT_PAGE",
                  "press KEYPAD J 5 2L", "press KEYPAD E L N 2R", "press KEYPAD Y K M 3R",
                  "expect cdu 0 \"SELECT DESIRED WAYPOINT\"", "expect cdu 3 \"VORTAC\"", "press KEYPAD 2L",
                  "expect legs RTE1 \"" + sid + " ELN YKM\""};
  for (const std::string& l : ActivateLines()) r.buildLines.push_back(l);
  for (const std::string& l : RunwayArrivalLines("KYKM", "3R", sid + " ELN YKM RW27")) r.buildLines.push_back(l);
  r.legs = {Leg("ELN", {}, LegPart::kDescent), Leg("YKM"), Leg("RW27")};
  r.vectorsLegCount = 6;  // VECTORS, SEA /15, SEA 090, SEA 20, (INTC), PAE
  r.firstFixNm = DistanceNm(r.lat, r.lon, r.legs[0].lat, r.legs[0].lon);
  r.ceilingFt = 25000;
  r.climbHoldLeg = -1;  // ELN lies past the climb
  r.coverage = {"procedure SEA4"};
  IntoYakima(r);
  return r;
}

constexpr size_t kOwnRouteCount = 4;
constexpr size_t kOtherAirportRouteCount = 4;

}  // namespace

const std::vector<SampleRoute>& SampleRoutes() {
  static const std::vector<SampleRoute> routes = {SeattleOlympiaPortland(), SeattleYakimaPortland(),
                                                  PortlandOlympiaSeattle(), SeattleAirwayPortland(),
                                                  SeattleMountainYakima(),  OlympiaYakima(),
                                                  PaineYakima(),            GatwickHeathrow(),
                                                  SeattleYakimaWaypointPortland(), SeattleVectorsYakima()};
  return routes;
}

size_t FirstOtherAirportRoute() { return kOwnRouteCount; }
size_t EndOfOtherAirportRoutes() { return kOwnRouteCount + kOtherAirportRouteCount; }
size_t DescentOffsetRoute() { return EndOfOtherAirportRoutes(); }
size_t VectorsDepartureRoute() { return DescentOffsetRoute() + 1; }

const std::vector<std::string>& RouteCoverageNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const SampleRoute& r : SampleRoutes())
      for (const std::string& c : r.coverage)
        if (std::find(n.begin(), n.end(), c) == n.end()) n.push_back(c);
    return n;
  }();
  return names;
}

std::string KeysOf(const std::string& text) {
  std::string keys;
  for (char c : text) keys += std::string(keys.empty() ? "" : " ") + c;
  return keys;
}

int FindLeg(const SampleRoute& route, const std::string& name) {
  for (size_t i = 0; i < route.legs.size(); ++i)
    if (route.legs[i].name == name) return static_cast<int>(i);
  return -1;
}

double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kRad, p2 = lat2 * kRad, dp = p2 - p1, dl = (lon2 - lon1) * kRad;
  const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2.0 * kEarthRadiusNm * std::asin(std::sqrt(std::fmin(1.0, a)));
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  return std::fmod(std::atan2(y, x) / kRad + 360.0, 360.0);
}

}  // namespace flightgen
