#include "tests/flight_generator/route_change_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "common/perf/ref_speeds.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "tests/flight_generator/crew_tolerances.h"
#include "tests/flight_generator/descent_capability.h"
#include "tests/flight_generator/fmc_defaults.h"
#include "tests/flight_generator/level_reach.h"
#include "tests/flight_generator/turn_geometry.h"
#include "tools/worldgen/world_rng.h"

namespace flightgen {
namespace {

using SeededRandom = worldgen::WorldRng;

// Where the fixes of the new arrivals lie (data/navdata, data/procedures).
struct Place {
  const char* name;
  double lat, lon;
};
constexpr Place kPlaces[] = {
    {"OLM", 46.9714, -122.9024},  {"KRATR", 46.20, -122.75},    {"TROUT", 45.90, -122.80},
    {"RIVRS", 45.62, -122.90},    {"FOXTR", 45.60, -122.75},    {"RW10R", 45.5887, -122.618},
    {"BTG", 45.7477, -122.5922},  {"UBG", 45.3548, -122.9760},  {"COLMB", 45.65, -122.40},
    {"RW28L", 45.583461, -122.575539}, {"GORGE", 45.70, -122.30}, {"RW10L", 45.595, -122.62},
    {"TUMWA", 47.05, -122.60},    {"PUYAL", 47.18, -122.35},    {"MAPLL", 47.243, -122.207},
    {"ORCAA", 47.337, -122.2574}, {"RW34R", 47.431156, -122.3079}, {"YKM", 46.5703, -120.4447},
    {"N46W122", 46.3333, -122.75}, {"ELN", 47.0246, -120.4456},   {"N45W122", 45.85, -122.3333},
};

SampleLeg Fix(const std::string& name, Constraint c = {}) {
  for (const Place& p : kPlaces)
    if (name == p.name) return {name, p.lat, p.lon, c, LegPart::kDescent};
  return {name, 0.0, 0.0, c, LegPart::kDescent};
}
Constraint At(int ft, int kt = 0) { return {AltitudeKind::kAt, ft, kt}; }
Constraint Above(int ft) { return {AltitudeKind::kAbove, ft, 0}; }
Constraint Below(int ft, int kt = 0) { return {AltitudeKind::kBelow, ft, kt}; }

// The ARRIVALS page of the destination, from the DEP/ARR index: its second
// ARR for the route's own destination, its first once the destination is
// also the origin.
std::vector<std::string> ToArrivals(const std::string& destination, bool returning) {
  return {"press KEYPAD DEP_ARR", "press KEYPAD 6L", std::string("press KEYPAD ") + (returning ? "1R" : "2R"),
          "expect cdu 0 \"" + destination + " ARRIVALS\""};
}

// KPDX's arrivals from the north: BTG2, UBG1, ILS28L by UBG, runway 10L
// (OLM5's own runway part, GORGE), ILS10R by UBG. `last` is the route's
// fix before its arrival.
ArrivalChange Btg2() {
  ArrivalChange c;
  c.kind = ArrivalChangeKind::kStar;
  c.name = "STAR BTG2";
  c.arrivalKeys = {"press KEYPAD 2L"};
  c.closures = c.descentClosures = {"BTG", "RIVRS"};
  c.arrival = {Fix("BTG"), Fix("RIVRS", Above(3000)), Fix("FOXTR", At(2000))};
  c.finalFix = "FOXTR";
  c.endLegCount = 3;
  c.approachAltitudeFt = 2000;
  return c;
}
ArrivalChange Ubg1() {
  ArrivalChange c = Btg2();
  c.name = "STAR UBG1";
  c.arrivalKeys = {"press KEYPAD 3L"};
  c.closures = c.descentClosures = {"UBG", "RIVRS"};
  c.arrival = {Fix("UBG"), Fix("RIVRS", Above(3000)), Fix("FOXTR", At(2000))};
  return c;
}
ArrivalChange Ils28l(bool fromStar) {
  ArrivalChange c;
  c.kind = ArrivalChangeKind::kApproach;
  c.name = "approach ILS28L.UBG";
  c.arrivalKeys = {"press KEYPAD 2R", "press KEYPAD 2R"};
  // Off the demo route's STAR (its runway part is 10R's) the crew's own
  // RIVRS is left before the transition.
  c.closures = fromStar ? std::vector<std::string>{"RIVRS", "UBG"} : std::vector<std::string>{"UBG"};
  c.descentClosures = c.closures;
  if (fromStar) c.arrival = {Fix("RIVRS"), Fix("UBG"), Fix("COLMB", At(3000))};
  else c.arrival = {Fix("UBG"), Fix("COLMB", At(3000))};
  c.finalFix = "COLMB";
  c.endLegCount = 1;
  c.approachAltitudeFt = 2000;
  return c;
}
// Off ILS10R by BTG the route keeps BTG and the runway's leg follows it past
// a discontinuity (`fromStar`: OLM5's own runway part, GORGE, comes first).
ArrivalChange Runway10l(bool fromStar = true) {
  ArrivalChange c;
  c.kind = ArrivalChangeKind::kRunway;
  c.name = "runway 10L";
  c.arrivalKeys = {"press KEYPAD 5R"};
  // The runway's own leg is refused on the discontinuity before it (INVALID
  // ENTRY): the crew leaves it, flies into it and the flight ends there.
  if (fromStar) c.arrival = {Fix("KRATR", Below(11000, 250)), Fix("GORGE", At(5000))};
  c.finalFix = fromStar ? "GORGE" : "BTG";
  c.endLegCount = 2;
  c.approachAltitudeFt = 2000;
  return c;
}
ArrivalChange Ils10rByUbg(bool fromStar) {
  ArrivalChange c;
  c.kind = ArrivalChangeKind::kTransition;
  c.name = "transition ILS10R.UBG";
  c.arrivalKeys = {"press KEYPAD 1R", "press KEYPAD 3R"};
  c.closures = c.descentClosures = {"UBG"};
  if (fromStar) c.arrival = {Fix("KRATR", Below(11000, 250)), Fix("TROUT", At(6000)), Fix("UBG"),
                             Fix("RIVRS", Above(3000)), Fix("FOXTR", At(2000))};
  else c.arrival = {Fix("UBG"), Fix("RIVRS", Above(3000)), Fix("FOXTR", At(2000))};
  c.finalFix = "FOXTR";
  c.endLegCount = 3;
  c.approachAltitudeFt = 2000;
  return c;
}
// Back to Seattle from the demo route: RAINR1 and ILS34R. Before OLM the
// route keeps leg 1 and goes on to OLM; in the cruise OLM is leg 1 and the
// STAR joins it; in the descent, past OLM, the aircraft turns back to it.
ArrivalChange ReturnToSeattle() {
  ArrivalChange c;
  c.kind = ArrivalChangeKind::kDestination;
  c.name = "DEST KSEA (RAINR1, ILS34R)";
  c.destination = "KSEA";
  c.arrivalKeys = {"press KEYPAD 1L", "press KEYPAD 1R"};
  c.directTo = "TUMWA";
  // The climb and the cruise fly west past TUMWA toward OLM, never a turn's
  // diameter from it; past OLM, flown south, it is behind and far enough.
  c.descentOnly = true;
  c.closures = c.descentClosures = {"MAPLL"};
  c.arrival = {Fix("TUMWA", Below(10000, 250)), Fix("PUYAL", At(6000)), Fix("MAPLL", Above(3000)),
               Fix("ORCAA", At(2000))};
  c.finalFix = "ORCAA";
  c.endLegCount = 1;
  c.approachAltitudeFt = 2000;
  return c;
}
// Back to Portland from the flight north: OLM5 and ILS10R.
ArrivalChange ReturnToPortland() {
  ArrivalChange c;
  c.kind = ArrivalChangeKind::kDestination;
  c.name = "DEST KPDX (OLM5, ILS10R)";
  c.destination = "KPDX";
  c.arrivalKeys = {"press KEYPAD 1L", "press KEYPAD 1R"};
  c.directTo = "KRATR";
  // LAVAA1 flies north past KRATR's latitude (46.20 N): the crew turns back
  // once the aircraft is a turn's diameter north of it.
  c.turnBackNorthOf = 46.20 + kTurnBackNm / 60.0;
  c.closures = c.descentClosures = {"RIVRS"};
  c.arrival = {Fix("KRATR", Below(11000, 250)), Fix("TROUT", At(6000)), Fix("RIVRS", Above(3000)),
               Fix("FOXTR", At(2000))};
  c.finalFix = "FOXTR";
  c.endLegCount = 3;
  c.approachAltitudeFt = 2000;
  return c;
}


// The fix that is leg 1 when the change is given in the descent (its
// trigger), by route.
struct RouteChanges {
  std::string route;
  std::vector<ArrivalChange> changes;
  std::vector<double> weights;  // of each change's draw: the kinds only this route has drawn more often
  std::string descentLeg1;  // leg 1 when a descent change is given
  std::string climbFrom;    // the fix the new arrival is joined after, from the climb and the cruise
  // Direct-tos in the descent that cut the arrival: once `leg1` is leg 1, to
  // `to`; the first a 3-degree path can fly is drawn.
  struct Cut {
    std::string leg1, to;
  };
  std::vector<Cut> cuts;
  // The share of the plans free for a route change given an arrival change;
  // the rest are given a cut where the route has one.
  double changeShare = 1.0;
  std::vector<double> weightsBeforeOtherAirports;  // empty: the same
};

// The changes of the routes into KPDX by BTG: ILS28L, ILS10R by UBG, runway
// 10L. The flights that go by Yakima's waypoint for an offset in the descent
// (which no change is given with) are taken from these routes' share of
// approach and runway changes, which is given back in their weights
// (the flights drawn before: the weights before).
const std::vector<double> kByBtgWeights = {0.34, 0.30, 0.36};
const std::vector<double> kByBtgWeightsBefore = {0.32, 0.33, 0.35};

const std::vector<RouteChanges>& AllRouteChanges() {
  // The demo route alone has STARs to change to (BTG2, UBG1): they carry most
  // of its weight; its free plans are shared with the cuts.
  static const std::vector<RouteChanges> all = {
      {"KSEA 16L SUMMA1.OLM OLM5 ILS10R KPDX",
       {Btg2(), Ubg1(), Ils28l(true), Runway10l(), Ils10rByUbg(true), ReturnToSeattle()},
       {0.34, 0.46, 0.05, 0.05, 0.05, 0.05},
       "KRATR", "OLM", {{"KRATR", "RIVRS"}, {"RIVRS", "FOXTR"}}, 0.55, {0.4, 0.4, 0.05, 0.05, 0.05, 0.05}},
      {"KSEA 16L SUMMA1.YKM ILS10R.BTG KPDX", {Ils28l(false), Ils10rByUbg(false), Runway10l(false)}, kByBtgWeights, "BTG", "YKM", {}, 1.0, kByBtgWeightsBefore},
      // The same with its waypoint on the leg back west, which a new arrival is joined after.
      {"KSEA 16L SUMMA1.YKM N4551.0W12220.0 ILS10R.BTG KPDX", {Ils28l(false), Ils10rByUbg(false), Runway10l(false)},
       kByBtgWeights, "BTG", "N45W122", {}, 1.0, kByBtgWeightsBefore},
      {"KPDX 10R LAVAA1.OLM RAINR1 ILS34R KSEA", {ReturnToPortland()}, {1.0}, "TUMWA", "OLM", {}, 1.0, {}},
      {"KSEA 16L SEA V23 OLM N4620.0W12245.0 BTG ILS10R.BTG KPDX", {Ils28l(false), Ils10rByUbg(false), Runway10l(false)}, kByBtgWeights, "BTG",
       "N46W122", {}, 1.0, kByBtgWeightsBefore},
  };
  return all;
}

const RouteChanges* ChangesOf(const SampleRoute& r) {
  for (const RouteChanges& c : AllRouteChanges())
    if (c.route == r.name) return &c;
  return nullptr;
}

SampleLeg PlaceOf(const SampleRoute& r, const std::string& name) {
  const int leg = FindLeg(r, name);
  if (leg >= 0) return r.legs[static_cast<size_t>(leg)];
  return Fix(name);
}

// The steepest a crew flies down to a new arrival's altitudes: a 3-degree
// path (about 318 ft/nm; the 300 ft/nm of the rule of thumb crews plan a
// descent by, as the generator's own draws do).
constexpr double kCrewPathFtPerNm = 300.0;

// The first altitude of `legs` (from `from`, at `fromFt`) a 3-degree path
// cannot come down to; empty where every one can.
std::string SteeperThanAPath(const SampleLeg& from, int fromFt, const std::vector<SampleLeg>& legs) {
  double nm = 0.0;
  SampleLeg at = from;
  for (const SampleLeg& leg : legs) {
    nm += DistanceNm(at.lat, at.lon, leg.lat, leg.lon);
    at = leg;
    const int ceiling = leg.published.Ceiling();
    if (ceiling >= fromFt) continue;
    if ((fromFt - ceiling) > kCrewPathFtPerNm * nm) {
      char text[160];
      std::snprintf(text, sizeof text, "%s %d ft lies %.1f nm from %s at %d ft, steeper than a 3-degree path",
                    leg.name.c_str(), ceiling, nm, from.name.c_str(), fromFt);
      return text;
    }
  }
  return {};
}

bool IsArrivalChange(EventKind k) {
  return k == EventKind::kArrivalChangeClimb || k == EventKind::kArrivalChangeCruise ||
         k == EventKind::kArrivalChangeDescent;
}

// The events an arrival change or a cut is given with: none that changes the
// route, the level or the descent (a hold but in the climb before it, a
// direct-to, an offset, DES NOW, the MCP left high, a new level, a speed at a
// fix that may leave the route).
// A speed on the VNAV cruise page is asked in the cruise, which a change in
// the climb or the cruise may take away (the T/D brought to the aircraft).
bool FlownAlongside(EventKind k, int stage) {
  const bool climbHold = k == EventKind::kHoldPposClimb || k == EventKind::kHoldAtClimbFix;
  return (k == EventKind::kVnavSpeed && stage == 2) || (climbHold && stage > 0);
}

bool GivenInTheCruise(EventKind k) {
  return k == EventKind::kHoldPposCruise || k == EventKind::kDirectCruise || k == EventKind::kOffset ||
         k == EventKind::kNewCruiseLevel || k == EventKind::kLegsSpeedCruise || k == EventKind::kVnavSpeed ||
         k == EventKind::kDescentNow;
}

// A discontinuity left open is flown into level and held there, flown on
// along the inbound course of the fix before it, for a minute to settle and
// the crew's minutes, then left by a direct-to the fix after it. The level
// held is the highest the aircraft may be there: the cruise level, under the
// lowest AT or AT OR BELOW on the way to the discontinuity (an AT OR ABOVE
// asks no descent: seed 287 came to BTG 3000A at FL210 and was held there).
// The fix before the discontinuity is the new arrival's, or, where the
// arrival opens with the fix after it, the route's own kept before the
// arrival (`kept`: BTG on the routes by BTG). From anywhere on the way held
// the crew may send it on from, over the shortest way on along the route,
// each altitude ahead must lie within the steepest way down the aircraft has,
// idle with the speedbrake, at the heaviest it may be (the take-off weight:
// the shallowest idle descent), in still air at the descent's 240 kt below
// 10000 ft (seeds 484 and 404 asked 500-655 ft/nm against 409-516). Empty
// where every one is; else why not.
constexpr double kHeldGroundSpeedKt = 240.0;
// The slowest the aircraft flies level there, the descent's 240 kt (the
// speed transition's, fmc_defaults.h), and the fastest: 250 kt below 10000 ft
// (14 CFR 91.117(a)), the economy cruise's 320 kt above (turn_geometry.cpp's
// speeds).
constexpr double kHeldSlowestKt = kDescentTransitionKt;
constexpr double kHeldBelowLimitKt = 250.0;
constexpr double kHeldAboveLimitKt = 320.0;
// TAS grows with altitude by about 2 % a thousand feet over CAS.
constexpr double kHeldTasGrowthPerFt = 0.02 / 1000.0;
constexpr double kHeldSeaLevelK = 288.15;
constexpr double kHeldBankLimitDeg = 25.0;  // the autopilot's bank limit in LNAV
constexpr double kHeldGravityFtPerSec2 = 32.174, kHeldFtPerSecPerKt = 1.68781, kHeldFtPerNm = 6076.12;
double HeldTasKt(const FlightPlan& p, int altitudeFt, double casKt) {
  return casKt * (1.0 + kHeldTasGrowthPerFt * altitudeFt) *
         std::sqrt((kHeldSeaLevelK + p.isaDeviationC) / kHeldSeaLevelK);
}

std::string HeldDiscontinuityOutOfReach(const FlightPlan& p, const std::vector<SampleLeg>& arrival,
                                        const std::string& next, const std::string& join, const std::string& kept,
                                        int minutes) {
  const SampleRoute& r = *p.route;
  size_t k0 = 0;
  while (k0 < arrival.size() && arrival[k0].name != next) ++k0;
  if (k0 >= arrival.size()) return {};
  const auto routeFix = [&](const std::string& name) {
    SampleLeg leg = PlaceOf(r, name);
    const int i = FindLeg(r, name);
    if (i >= 0) leg.published = p.ConstraintAt(static_cast<size_t>(i));
    return leg;
  };
  // The fixes flown to the discontinuity: the route's fix it is joined after
  // (leg 1 in the descent), the route's own kept before an arrival that opens
  // with the fix after it, the arrival's fixes before it.
  std::vector<SampleLeg> way = {routeFix(join)};
  if (k0 == 0) {
    if (kept.empty() || FindLeg(r, kept) < 1) return {};
    way.push_back(routeFix(kept));
  }
  for (size_t k = 0; k < k0; ++k) way.push_back(arrival[k]);
  const SampleLeg& before = way.back();
  // The inbound course: from the fix before it on the way, or on the route.
  SampleLeg into = way.size() >= 2 ? way[way.size() - 2] : SampleLeg{};
  if (way.size() < 2 || (into.lat == before.lat && into.lon == before.lon)) {
    const int i = FindLeg(r, before.name);
    if (i < 1) return {};
    into = r.legs[static_cast<size_t>(i - 1)];
  }
  int heldFt = p.cruiseFt;
  for (const SampleLeg& leg : way) heldFt = std::min(heldFt, leg.published.Ceiling());
  // Where the crew's direct-to may find the aircraft: along the way held, as
  // far as the slowest and the fastest airspeed there, with the wind along
  // that course, carry it in the minutes held.
  const double rad = std::numbers::pi / 180.0;
  const double course = CourseDeg(into.lat, into.lon, before.lat, before.lon);
  const WindLayer wind = WindAt(p, heldFt);
  const double tailwindKt = -wind.speedKt * std::cos((wind.fromDeg - course) * rad);
  const double heldHours = (kDiscontinuitySettleSeconds + 60.0 * minutes) / 3600.0;
  const double fastestTasKt =
      HeldTasKt(p, heldFt, heldFt < kSpeedLimitAltitudeFt ? kHeldBelowLimitKt : kHeldAboveLimitKt);
  const double nearestNm = std::max(HeldTasKt(p, heldFt, kHeldSlowestKt) + tailwindKt, 0.0) * heldHours;
  const double farthestNm = std::max(fastestTasKt + tailwindKt, 0.0) * heldHours;
  // The radius of a turn at the bank limit at that airspeed, in still air:
  // each fly-by on the way on cuts its corner, its tangent R tan(turn / 2) no
  // longer than the legs beside it (the fly-by transition of ARINC 424); a
  // turn back wider than a fly-by is flown over and cuts nothing.
  const double v = fastestTasKt * kHeldFtPerSecPerKt;
  const double radiusNm = v * v / (kHeldGravityFtPerSec2 * std::tan(kHeldBankLimitDeg * rad)) / kHeldFtPerNm;
  const auto wayOn = [&](double lat, double lon, size_t k) {
    double nm = 0.0, fromLat = lat, fromLon = lon;
    for (size_t j = k0; j <= k; ++j) {
      const double in = DistanceNm(fromLat, fromLon, arrival[j].lat, arrival[j].lon);
      if (j < k) {
        const double out = DistanceNm(arrival[j].lat, arrival[j].lon, arrival[j + 1].lat, arrival[j + 1].lon);
        const double turn = std::fabs(std::remainder(CourseDeg(arrival[j].lat, arrival[j].lon, arrival[j + 1].lat,
                                                               arrival[j + 1].lon) -
                                                         CourseDeg(fromLat, fromLon, arrival[j].lat, arrival[j].lon),
                                                     360.0));
        if (!FlownOverTurn(turn) && turn > 0.0) {
          const double half = std::tan(turn / 2.0 * rad);
          // A fix nearer than its turn's tangent is sequenced at once: the
          // way goes on from where the aircraft is.
          if (in <= radiusNm * half) continue;
          const double tangent = std::min(radiusNm * half, out);
          nm -= 2.0 * tangent - tangent / half * turn * rad;
        }
      }
      nm += in;
      fromLat = arrival[j].lat;
      fromLon = arrival[j].lon;
    }
    // Never shorter than the straight line.
    return std::max(nm, DistanceNm(lat, lon, arrival[k].lat, arrival[k].lon));
  };
  const double eastPerDeg = 60.0 * std::cos(before.lat * rad);
  for (size_t k = k0; k < arrival.size(); ++k) {
    const int ceiling = arrival[k].published.Ceiling();
    if (ceiling >= heldFt) continue;
    // The shortest way on from anywhere the aircraft may be sent from.
    double nm = 1e9;
    constexpr int kHeldSteps = 20;
    for (int i = 0; i <= kHeldSteps; ++i) {
      const double along = nearestNm + (farthestNm - nearestNm) * i / kHeldSteps;
      const double lat = before.lat + along * std::cos(course * rad) / 60.0;
      const double lon = before.lon + along * std::sin(course * rad) / eastPerDeg;
      nm = std::min(nm, wayOn(lat, lon, k));
    }
    const double middleFt = (heldFt + ceiling) / 2.0;
    const double idle =
        IdleSpeedbrakeGradientFtPerNm(p.TakeoffWeightLb(), middleFt, kHeldGroundSpeedKt, p.isaDeviationC, 0.0);
    if (heldFt - ceiling <= idle * nm) continue;
    char text[200];
    std::snprintf(text, sizeof text,
                  "held at %d ft after %s, %s %d ft lies %.1f nm on (%.0f ft/nm), steeper than the %.0f ft/nm of "
                  "idle with the speedbrake",
                  heldFt, before.name.c_str(), arrival[k].name.c_str(), ceiling, nm, (heldFt - ceiling) / nm, idle);
    return text;
  }
  return {};
}

constexpr uint64_t kArrivalChangeStream = 0xA7C4A96E5Eull;
constexpr double kArrivalChangeShare = 1.0;
constexpr double kOpenDiscontinuityShare = 0.40;
constexpr uint64_t kCutStream = 0xC077D14Eull;
constexpr double kCutShare = 1.0;
constexpr uint64_t kFarCapStream = 0xFA2CA95ull;
constexpr double kFarCapShare = 0.5;
constexpr double kFarCapShareBeforeOtherAirports = 0.38;
// Far caps are typed beyond kFarthestClimbCapNm,
// 2000-5000 ft under the cruise level, no lower than a controller holds a
// jet down on a climb out of these airports.
constexpr int kLowestFarCapFt = 8000;
constexpr int kCleanMarginKt = 60;

std::vector<double> AlongNmOf(const SampleRoute& r) {
  std::vector<double> along(r.legs.size(), r.departureExtraNm + r.firstFixNm);
  for (size_t i = 1; i < r.legs.size(); ++i)
    along[i] = along[i - 1] + DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
  return along;
}

void AddArrivalChange(uint64_t seed, FlightPlan& p) {
  const RouteChanges* rc = ChangesOf(*p.route);
  SeededRandom own(seed ^ kArrivalChangeStream);
  if (rc == nullptr || !own.Chance(kArrivalChangeShare)) return;
  const double pick = own.Uniform();
  int index = 0;
  const std::vector<double>& weights =
      p.mix == DrawMix::kCurrent || rc->weightsBeforeOtherAirports.empty() ? rc->weights : rc->weightsBeforeOtherAirports;
  for (double edge = weights[0]; pick >= edge && index + 1 < static_cast<int>(rc->changes.size());)
    edge += weights[static_cast<size_t>(++index)];
  const double stageRoll = own.Uniform();
  const bool open = own.Chance(kOpenDiscontinuityShare);
  const int minutes = own.Range(1, 3);
  const int delay = own.Range(10, 40);
  const bool given = own.Uniform() < rc->changeShare;
  for (const CrewEvent& e : p.events)
    if (!FlownAlongside(e.kind, 0) && !FlownAlongside(e.kind, 1) && !FlownAlongside(e.kind, 2)) return;
  if (!given) return;
  const ArrivalChange& c = rc->changes[static_cast<size_t>(index)];
  // The stage is drawn among those a crew could be given the change in: the
  // events beside it allow it, the new altitudes lie within a 3-degree path
  // below the cruise level from where it is given (the highest the aircraft
  // is), and a return to the origin (a direct-to the new arrival's first fix)
  // not in the climb, where that fix still lies ahead of a departure flown
  // away from it and the arrival would turn back on itself there.
  std::vector<int> stages;
  std::string why;
  for (int stage = 0; stage <= 2; ++stage) {
    bool alongside = true;
    for (const CrewEvent& e : p.events) alongside = alongside && FlownAlongside(e.kind, stage);
    if (!alongside || (stage == 0 && !c.directTo.empty()) || (stage < 2 && c.descentOnly)) continue;
    const SampleLeg from = PlaceOf(*p.route, stage == 2 ? rc->descentLeg1 : rc->climbFrom);
    const std::string steep = SteeperThanAPath(from, p.cruiseFt, c.arrival);
    if (steep.empty()) stages.push_back(stage);
    else if (why.empty()) why = steep;
  }
  if (stages.empty()) {
    if (!why.empty()) p.notDrawn.push_back("route change (" + c.name + "): " + why + " from every stage it can be given in");
    return;
  }
  const int stage = stages[std::min(stages.size() - 1, static_cast<size_t>(stageRoll * static_cast<double>(stages.size())))];
  // A discontinuity left open only where the way on from it is within reach.
  bool held = open;
  const std::vector<std::string>& closures = stage == 2 ? c.descentClosures : c.closures;
  if (held && !closures.empty()) {
    const std::string far = HeldDiscontinuityOutOfReach(p, c.arrival, closures.back(),
                                                         stage == 2 ? rc->descentLeg1 : rc->climbFrom,
                                                         rc->descentLeg1, minutes);
    if (!far.empty()) {
      p.notDrawn.push_back("discontinuity left open (" + c.name + "): " + far);
      held = false;
    }
  }
  CrewEvent e;
  e.kind = stage == 0 ? EventKind::kArrivalChangeClimb
           : stage == 1 ? EventKind::kArrivalChangeCruise
                        : EventKind::kArrivalChangeDescent;
  e.value = index;
  e.delaySeconds = delay;
  e.holdMinutes = held ? minutes : 0;
  p.events.push_back(e);
}

// The first cut of the route a 3-degree path can fly, judged from where it is
// given: the fix before leg 1 where that fix caps the altitude under the
// cruise level (the descent has begun by then: the cut is given as leg 1
// becomes the active leg), else leg 1's fix itself (the nearest the
// aircraft may be, still at the cruise level); -1 for none, *why the last
// refusal.
int FlyableCut(const FlightPlan& p, const RouteChanges& rc, std::string* why) {
  const SampleRoute& r = *p.route;
  for (size_t k = 0; k < rc.cuts.size(); ++k) {
    const int leg1 = FindLeg(r, rc.cuts[k].leg1), to = FindLeg(r, rc.cuts[k].to);
    if (leg1 < 1 || to < 0) continue;
    const size_t before = static_cast<size_t>(leg1 - 1);
    const int capBefore = r.legs[before].part == LegPart::kDescent ? std::min(p.cruiseFt, p.ConstraintAt(before).Ceiling())
                                                                   : p.cruiseFt;
    const SampleLeg& from = capBefore < p.cruiseFt ? r.legs[static_cast<size_t>(leg1 - 1)] : r.legs[static_cast<size_t>(leg1)];
    std::vector<SampleLeg> rest;
    for (size_t i = static_cast<size_t>(to); i < r.legs.size() && r.legs[i].name != r.finalFix; ++i) {
      rest.push_back(r.legs[i]);
      rest.back().published = p.ConstraintAt(i);
    }
    const int final = FindLeg(r, r.finalFix);
    rest.push_back(r.legs[static_cast<size_t>(final)]);
    rest.back().published = p.ConstraintAt(static_cast<size_t>(final));
    *why = SteeperThanAPath(from, capBefore, rest);
    if (why->empty()) return static_cast<int>(k);
  }
  return -1;
}

void AddDescentCut(uint64_t seed, FlightPlan& p) {
  const RouteChanges* rc = ChangesOf(*p.route);
  SeededRandom own(seed ^ kCutStream);
  if (rc == nullptr || rc->cuts.empty() || !own.Chance(kCutShare)) return;
  const int delay = own.Range(0, 10);
  for (const CrewEvent& e : p.events)
    if (!FlownAlongside(e.kind, 2)) return;
  std::string why;
  const int k = FlyableCut(p, *rc, &why);
  if (k < 0) {
    p.notDrawn.push_back(std::string(EventName(EventKind::kDirectDescentCut)) + ": " + why);
    return;
  }
  const SampleRoute& r = *p.route;
  CrewEvent e;
  e.kind = EventKind::kDirectDescentCut;
  e.leg = FindLeg(r, rc->cuts[static_cast<size_t>(k)].leg1);
  e.value = FindLeg(r, rc->cuts[static_cast<size_t>(k)].to);
  e.delaySeconds = delay;
  p.events.push_back(e);
}

void AddFarClimbCap(uint64_t seed, FlightPlan& p) {
  SeededRandom own(seed ^ kFarCapStream);
  if (!own.Chance(p.mix == DrawMix::kCurrent ? kFarCapShare : kFarCapShareBeforeOtherAirports)) return;
  const double kindRoll = own.Uniform();
  const int below = own.Range(2, 5) * 1000;
  const int speed = own.Range(23, 25) * 10;
  const SampleRoute& r = *p.route;
  const std::vector<double> along = AlongNmOf(r);
  int leg = -1;
  for (size_t i = 1; i < r.legs.size() && leg < 0; ++i) {
    if (r.legs[i].part == LegPart::kDescent) break;
    if (along[i] > kFarthestClimbCapNm) leg = static_cast<int>(i);
  }
  if (leg < 0) return;
  for (const TypedConstraint& t : p.constraints)
    if (t.leg == leg) return;
  // The climb held under a cap beyond 35 nm, then resumed, may meet the
  // descent with no cruise between: a plan with an event given in the cruise
  // gets no cap (the event would wait for a cruise that never comes).
  for (const CrewEvent& e : p.events)
    if (GivenInTheCruise(e.kind)) return;
  TypedConstraint t;
  t.leg = leg;
  // AT OR BELOW, AT, or AT OR BELOW with a speed: each a cap on the climb.
  const AltitudeKind kind = kindRoll < 0.4 ? AltitudeKind::kBelow : AltitudeKind::kAt;
  t.constraint = {kind, std::max(kLowestFarCapFt, p.cruiseFt - below), 0};
  if (kindRoll >= 0.7) {
    // Never below the clean minimum manoeuvring speed at the take-off weight
    // (VREF 30 + 60 kt, as every speed the generator gives), rounded up.
    const int clean = LookupRefSpeeds(30, static_cast<int32_t>(p.TakeoffWeightLb())).vref30 + kCleanMarginKt;
    t.constraint.kind = AltitudeKind::kBelow;
    t.constraint.speedKt = std::max(speed, (clean + 9) / 10 * 10);
  } else {
    t.altitudeOnly = true;
  }
  // No lower than a climb constraint before it asks the aircraft to be
  // (SUMMA 10000A, then a cap at OLM under it, would contradict it).
  for (int i = 0; i < leg; ++i)
    t.constraint.altitudeFt = std::max(t.constraint.altitudeFt, p.ConstraintAt(static_cast<size_t>(i)).Floor());
  // Nor lower than a descent constraint after it asks the aircraft to be
  // (a cap of 10000 ft at OLM, then KRATR AT 11000 in the descent): a
  // controller caps no climb under the arrival's own altitudes.
  for (size_t i = static_cast<size_t>(leg) + 1; i < r.legs.size(); ++i)
    if (r.legs[i].part == LegPart::kDescent)
      t.constraint.altitudeFt = std::max(t.constraint.altitudeFt, p.ConstraintAt(i).Floor());
  if (t.constraint.altitudeFt >= p.cruiseFt) return;
  p.constraints.push_back(t);
  std::sort(p.constraints.begin(), p.constraints.end(),
            [](const TypedConstraint& a, const TypedConstraint& b) { return a.leg < b.leg; });
}

}  // namespace

const char* ArrivalChangeKindName(ArrivalChangeKind kind) {
  switch (kind) {
    case ArrivalChangeKind::kDestination: return "DEST";
    case ArrivalChangeKind::kStar: return "STAR";
    case ArrivalChangeKind::kApproach: return "approach";
    case ArrivalChangeKind::kRunway: return "runway";
    case ArrivalChangeKind::kTransition: return "transition";
  }
  return "";
}

const std::vector<ArrivalChange>& ArrivalChangesOf(const SampleRoute& route) {
  static const std::vector<ArrivalChange> none;
  const RouteChanges* rc = ChangesOf(route);
  return rc != nullptr ? rc->changes : none;
}

bool ArrivalChangeEvent(EventKind kind) { return IsArrivalChange(kind) || kind == EventKind::kDirectDescentCut; }

int ArrivalChangeStage(EventKind kind) {
  return kind == EventKind::kArrivalChangeClimb ? 0 : kind == EventKind::kArrivalChangeCruise ? 1 : 2;
}

const ArrivalChange* PlannedArrivalChange(const FlightPlan& p) {
  for (const CrewEvent& e : p.events)
    if (IsArrivalChange(e.kind)) return &ArrivalChangesOf(*p.route)[static_cast<size_t>(e.value)];
  return nullptr;
}

bool AddRouteChanges(uint64_t seed, FlightPlan& p) {
  const size_t rulesBefore = p.eventRules.size();
  AddFarClimbCap(seed, p);
  // A far cap with a speed is a speed-constrained climb fix an offset keeps
  // outside the turn of.
  KeepOffsetsOutsideClimbSlowDowns(p);
  // An arrival change first, a cut in the plans left free of one.
  AddArrivalChange(seed, p);
  AddDescentCut(seed, p);
  return p.eventRules.size() != rulesBefore;
}

int FarClimbCapIndex(const FlightPlan& p) {
  const std::vector<double> along = AlongNmOf(*p.route);
  for (size_t k = 0; k < p.constraints.size(); ++k) {
    const TypedConstraint& t = p.constraints[k];
    const size_t leg = static_cast<size_t>(t.leg);
    if (p.route->legs[leg].part != LegPart::kDescent && along[leg] > kFarthestClimbCapNm && !t.speedOnly &&
        t.constraint.kind != AltitudeKind::kAbove)
      return static_cast<int>(k);
  }
  return -1;
}

std::string PlannedFinalFix(const FlightPlan& p) {
  const ArrivalChange* c = PlannedArrivalChange(p);
  return c != nullptr ? c->finalFix : p.route->finalFix;
}
int PlannedEndLegCount(const FlightPlan& p) {
  const ArrivalChange* c = PlannedArrivalChange(p);
  return c != nullptr ? c->endLegCount : p.route->endLegCount;
}
int PlannedApproachAltitudeFt(const FlightPlan& p) {
  const ArrivalChange* c = PlannedArrivalChange(p);
  return c != nullptr ? c->approachAltitudeFt : p.route->approachAltitudeFt;
}

double ChangedRouteApproachNm(const FlightPlan& p, std::string* why) {
  const ArrivalChange* c = PlannedArrivalChange(p);
  const RouteChanges* rc = ChangesOf(*p.route);
  if (c == nullptr || rc == nullptr) return ConstraintApproachNm(p, why);
  // The route up to the fix the new arrival is joined after, then the arrival
  // (the fly-by turns at its fixes widen where its constraints are read).
  int join = -1;
  for (const CrewEvent& e : p.events)
    if (IsArrivalChange(e.kind))
      join = FindLeg(*p.route, ArrivalChangeStage(e.kind) == 2 ? rc->descentLeg1 : rc->climbFrom);
  SampleRoute changed = *p.route;
  changed.legs.resize(static_cast<size_t>(join) + 1);
  for (SampleLeg leg : c->arrival) {
    leg.part = LegPart::kDescent;
    changed.legs.push_back(leg);
  }
  changed.finalFix = c->finalFix;
  FlightPlan q = p;
  q.route = &changed;
  q.events.clear();
  q.constraints.erase(std::remove_if(q.constraints.begin(), q.constraints.end(),
                                     [join](const TypedConstraint& t) { return t.leg > join; }),
                      q.constraints.end());
  std::string own, changedWhy;
  const double before = ConstraintApproachNm(p, &own);
  double after = ConstraintApproachNm(q, &changedWhy);
  // A discontinuity left open and flown into: the fix after it is reached
  // from wherever the crew goes direct to it, not on the leg from the fix
  // before the gap.
  for (const CrewEvent& e : p.events) {
    if (!IsArrivalChange(e.kind) || e.holdMinutes <= 0) continue;
    const std::vector<std::string>& closures = ArrivalChangeStage(e.kind) == 2 ? c->descentClosures : c->closures;
    if (closures.empty()) continue;
    const int fix = FindLeg(changed, closures.back());
    if (fix < 0) continue;
    const Constraint there = q.ConstraintAt(static_cast<size_t>(fix));
    if (!there.HasAltitude() && there.speedKt == 0) continue;
    const FixTurn t = DirectToFixTurn(q, static_cast<size_t>(fix), kDiscontinuitySettleSeconds + 60 * e.holdMinutes);
    const double need = std::ceil(t.insideNm * 10.0) / 10.0;
    if (need <= after) continue;
    after = need;
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s: a turn of %.0f deg at up to %.0f kt ground speed passes %.2f nm inside, reached by the "
                  "direct-to out of the discontinuity",
                  closures.back().c_str(), t.turnDeg, t.groundSpeedKt, t.insideNm);
    changedWhy = text;
  }
  *why = after > before ? changedWhy + ", on the changed route" : own;
  return std::max(before, after);
}

const std::vector<std::string>& RouteChangeCoverageNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const char* kind : {"DEST", "STAR", "approach", "runway", "transition"})
      n.push_back(std::string(kind) + " changed");
    for (const char* stage : {"climb", "cruise", "descent"}) n.push_back(std::string("arrival changed in the ") + stage);
    n.push_back("discontinuity left open and reached");
    n.push_back("direct-to in the descent cutting distance");
    n.push_back("climb cap beyond 35 nm: AT OR BELOW");
    n.push_back("climb cap beyond 35 nm: AT");
    n.push_back("climb cap beyond 35 nm: AT OR BELOW with a speed");
    for (const char* proc : {"BTG2", "UBG1", "ILS28L"}) n.push_back(std::string("procedure ") + proc);
    return n;
  }();
  return names;
}

std::vector<std::string> RouteChangeCoverage(const FlightPlan& p) {
  std::vector<std::string> cases;
  for (const CrewEvent& e : p.events) {
    if (IsArrivalChange(e.kind)) {
      const ArrivalChange& c = ArrivalChangesOf(*p.route)[static_cast<size_t>(e.value)];
      cases.push_back(std::string(ArrivalChangeKindName(c.kind)) + " changed");
      cases.push_back(std::string("arrival changed in the ") +
                      (e.kind == EventKind::kArrivalChangeClimb    ? "climb"
                       : e.kind == EventKind::kArrivalChangeCruise ? "cruise"
                                                                   : "descent"));
      if (e.holdMinutes > 0) cases.push_back("discontinuity left open and reached");
      for (const char* proc : {"BTG2", "UBG1", "ILS28L"})
        if (c.name.find(proc) != std::string::npos) cases.push_back(std::string("procedure ") + proc);
    }
    if (e.kind == EventKind::kDirectDescentCut) cases.push_back("direct-to in the descent cutting distance");
  }
  const int cap = FarClimbCapIndex(p);
  if (cap >= 0) {
    const TypedConstraint& t = p.constraints[static_cast<size_t>(cap)];
    cases.push_back(t.constraint.kind == AltitudeKind::kAt ? "climb cap beyond 35 nm: AT"
                    : t.altitudeOnly                       ? "climb cap beyond 35 nm: AT OR BELOW"
                                                           : "climb cap beyond 35 nm: AT OR BELOW with a speed");
  }
  return cases;
}

namespace {

// The crew's EXEC of a route change: the change is marked on the frame the
// key is pressed, where the path moves, not when the route is read back.
void ExecRouteChange(std::vector<std::string>& s) {
  s.push_back("flight-record change");
  s.push_back("press KEYPAD EXEC");
}

// The legs a route holds once its leg `name` is leg 1.
int LegCountFrom(const SampleRoute& r, const std::string& name) {
  return static_cast<int>(r.legs.size()) - FindLeg(r, name);
}

// The crew goes direct to a fix of the route: picked up from its LEGS line,
// put on leg 1, EXEC.
void DirectToFix(std::vector<std::string>& s, const std::string& fix) {
  s.push_back("advance until FmcStateRecord.messageShown == 0 within 1min");
  s.push_back("press KEYPAD LEGS");
  s.push_back("enter KEYPAD \"\" leg RTE1 " + fix + " L");
  s.push_back("expect field Scratchpad \"" + fix + "\"");
  s.push_back("press KEYPAD LEGS");
  s.push_back("enter KEYPAD \"" + fix + "\" 1L");
  ExecRouteChange(s);
  s.push_back("expect field RTE1.leg[1].name \"" + fix + "\"");
}

// The crew closes a discontinuity with the fix after it: picked up from its
// LEGS line, put on the discontinuity's line, EXEC.
void Close(std::vector<std::string>& s, const std::string& fix) {
  s.push_back("advance until FmcStateRecord.messageShown == 0 within 1min");
  s.push_back("press KEYPAD LEGS");
  s.push_back("enter KEYPAD \"\" leg RTE1 " + fix + " L");
  s.push_back("expect field Scratchpad \"" + fix + "\"");
  s.push_back("press KEYPAD LEGS");
  s.push_back("enter KEYPAD \"" + fix + "\" leg RTE1 ---- L");
  ExecRouteChange(s);
  s.push_back("expect field Scratchpad \"\"");
}

}  // namespace

std::vector<std::string> RouteChangeEventLines(const FlightPlan& p, const CrewEvent& e) {
  std::vector<std::string> s;
  const SampleRoute& r = *p.route;
  const RouteChanges* rc = ChangesOf(r);
  if (e.kind == EventKind::kDirectDescentCut) {
    const std::string to = r.legs[static_cast<size_t>(e.value)].name;
    // Given as its leg 1 becomes the active leg (FlyableCut judges it from
    // there): in the descent, or still at the cruise level where the cruise
    // goes on past the fix before it (a level no higher than its cap).
    s.push_back("advance until RTE1.legCount <= " + std::to_string(static_cast<int>(r.legs.size()) - e.leg) +
                " within 60min");
    s.push_back("expect field RTE1.leg[1].name \"" + r.legs[static_cast<size_t>(e.leg)].name + "\"");
    s.push_back("advance " + std::to_string(e.delaySeconds) + "s");
    s.push_back("advance until FmcStateRecord.messageShown == 0 within 1min");
    s.push_back("press KEYPAD LEGS");
    s.push_back("enter KEYPAD \"\" leg RTE1 " + to + " L");
    s.push_back("expect field Scratchpad \"" + to + "\"");
    s.push_back("press KEYPAD LEGS");
    s.push_back("enter KEYPAD \"" + to + "\" 1L");
    ExecRouteChange(s);
    s.push_back("expect field RTE1.leg[1].name \"" + to + "\"");
    s.push_back("flight-record route");
    return s;
  }
  const ArrivalChange& c = rc->changes[static_cast<size_t>(e.value)];
  const int stage = ArrivalChangeStage(e.kind);
  s.push_back("# " + c.name + ".");
  const std::vector<std::string> closures = stage == 2 ? c.descentClosures : c.closures;
  if (stage == 1) s.push_back("advance until FmcStateRecord.vnavPhase >= 2 within 30min");
  if (stage < 2 && c.turnBackNorthOf > 0.0) {
    char line[96];
    std::snprintf(line, sizeof line, "advance until aircraft.latitude >= %.3f within 30min", c.turnBackNorthOf);
    s.push_back(line);
  }
  if (stage == 2) {
    s.push_back("advance until FmcStateRecord.vnavPhase == 3 within 60min");
    s.push_back("advance until RTE1.legCount <= " + std::to_string(LegCountFrom(r, rc->descentLeg1)) + " within 60min");
    s.push_back("expect field RTE1.leg[1].name \"" + rc->descentLeg1 + "\"");
  }
  s.push_back("advance " + std::to_string(e.delaySeconds) + "s");
  s.push_back("advance until FmcStateRecord.messageShown == 0 within 1min");
  if (!c.destination.empty()) {
    s.push_back("press KEYPAD RTE");
    s.push_back("enter KEYPAD \"" + c.destination + "\" 1R");
    ExecRouteChange(s);
    s.push_back("expect field Scratchpad \"\"");
  }
  for (const std::string& line : ToArrivals(c.destination.empty() ? r.name.substr(r.name.size() - 4) : c.destination,
                                            !c.destination.empty()))
    s.push_back(line);
  for (const std::string& key : c.arrivalKeys) s.push_back(key);
  ExecRouteChange(s);
  s.push_back("flight-record route");
  s.push_back("advance 2s");
  if (!c.directTo.empty()) DirectToFix(s, c.directTo);
  // Every discontinuity closed but, when the crew leaves one open, the last
  // (one the crew cannot close is left open).
  const bool open = e.holdMinutes > 0 || closures.empty();
  const size_t closed = open && !closures.empty() ? closures.size() - 1 : closures.size();
  for (size_t k = 0; k < closed; ++k) Close(s, closures[k]);
  s.push_back("legs RTE1");
  s.push_back("flight-record route");
  if (e.holdMinutes > 0) {
    // Flown into: VNAV holds the altitude (VNAV ALT) at its speed (SPD),
    // LNAV hands the track to the heading hold; after a minute to settle,
    // held so for the crew's minutes, then a direct-to the fix after it.
    const std::string next = closures.empty() ? std::string() : closures.back();
    s.push_back("advance until RTE1.leg[1].discontinuity == 1 within 60min");
    s.push_back("# A minute to settle: the level-off from a descent (tests/flight_generator/crew_tolerances.h).");
    s.push_back("advance " + std::to_string(kDiscontinuitySettleSeconds) + "s");
    s.push_back("span start aircraft.vs aircraft.cas");
    s.push_back("advance " + std::to_string(e.holdMinutes) + "min");
    s.push_back("expect field AutoflightRecord.rollMode == " + std::to_string(static_cast<int>(ROLL_MODE_HDG_HLD)));
    s.push_back("expect field AutoflightRecord.pitchMode == " + std::to_string(static_cast<int>(PITCH_MODE_VNAV)));
    s.push_back("expect field SystemsRecord.pitchSubmode == " + std::to_string(static_cast<int>(PITCH_SUBMODE_VNAV_ALT)));
    s.push_back("expect field SystemsRecord.autothrottleSubmode == " + std::to_string(static_cast<int>(AT_SUBMODE_SPD)));
    s.push_back("# Held level within " + std::to_string(kLevelHeldFpm) +
                " ft/min: the 100 ft the airline transport pilot certification standards hold an altitude to, "
                "over the minutes flown there.");
    s.push_back("expect span aircraft.vs min >= " + std::to_string(-kLevelHeldFpm));
    s.push_back("expect span aircraft.vs max <= " + std::to_string(kLevelHeldFpm));
    // Never slower than the flaps-up manoeuvring speed at the lightest the
    // aircraft can weigh (its zero fuel weight): clean, with its margin to
    // the stall, whatever fuel is left.
    const int clean = LookupRefSpeeds(30, static_cast<int32_t>(kZeroFuelWeightLb)).vref30 + kFlapsUpManoeuvreAboveVrefKt;
    s.push_back("# Never slower than the flaps-up manoeuvring speed at the zero fuel weight, VREF 30 + " +
                std::to_string(kFlapsUpManoeuvreAboveVrefKt) +
                " kt (the flap manoeuvre speed schedule crews fly this class of aircraft by).");
    s.push_back("expect span aircraft.cas min >= " + std::to_string(clean));
    s.push_back("span stop");
    if (next.empty()) return s;  // the flight ends there
    s.push_back("advance until FmcStateRecord.messageShown == 0 within 1min");
    s.push_back("press KEYPAD LEGS");
    s.push_back("enter KEYPAD \"\" leg RTE1 " + next + " L");
    s.push_back("expect field Scratchpad \"" + next + "\"");
    s.push_back("press KEYPAD LEGS");
    s.push_back("enter KEYPAD \"" + next + "\" 1L");
    ExecRouteChange(s);
    // Out of the discontinuity (the fix may be sequenced at once if near).
    s.push_back("expect field RTE1.leg[1].discontinuity == 0");
    s.push_back("mcp lnav");
    s.push_back("flight-record route");
  }
  return s;
}

std::vector<std::string> RouteChangeCheckLines(const FlightPlan& p, double approachNm) {
  std::vector<std::string> s;
  char line[160];
  if (FarClimbCapIndex(p) >= 0) {
    std::snprintf(line, sizeof line, "expect flight climb-caps wrong-side %d approach %.1f", kWrongSideFt, approachNm);
    s.push_back(line);
  }
  return s;
}

}  // namespace flightgen
