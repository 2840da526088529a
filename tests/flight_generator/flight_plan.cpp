#include "tests/flight_generator/flight_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <optional>

#include "common/perf/ref_speeds.h"
#include "fmcore/guidance/cruise_altitude_tables.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/atmosphere.h"
#include "host/sim/aircraft/wind_layers.h"
#include "tests/flight_generator/crew_tolerances.h"
#include "tests/flight_generator/fmc_defaults.h"
#include "tests/flight_generator/descent_capability.h"
#include "tests/flight_generator/level_reach.h"
#include "tests/flight_generator/route_change_events.h"
#include "tests/flight_generator/shortest_way.h"
#include "tests/flight_generator/turn_geometry.h"
#include "tools/worldgen/world_rng.h"

namespace flightgen {
namespace {

// The generator's only source of chance: seeded, the same sequence on every
// compiler and library (no clock, no random device, no standard distribution).
using SeededRandom = worldgen::WorldRng;

template <typename T>
const T& Pick(SeededRandom& rnd, const std::vector<T>& items) {
  return items[static_cast<size_t>(rnd.Range(0, static_cast<int>(items.size()) - 1))];
}

// Shares of the draws, chosen so that 500 seeds hold each case of the coverage
// table many times over.
constexpr double kMaxWeightShare = 0.12;
constexpr double kIsaExtremeShare = 0.10;  // each of ISA-30 and ISA+30
constexpr double kStrongWindShare = 0.18;  // a jet of 80-100 kt at the cruise level
// The routes between the other airports of the sample world (four of them):
// each drawn about 25 times in 500 seeds.
constexpr uint64_t kOtherAirportsStream = 0x07E2A12F02ull;
constexpr double kOtherAirportsShare = 0.20;
constexpr double kMoreDemoRouteShare = 0.20;
// The other routes into KPDX carry its approach, transition and runway changes.
constexpr double kMoreYakimaRouteShare = 0.05;
constexpr double kMoreAirwayRouteShare = 0.05;
constexpr uint64_t kFreeForRouteChangeStream = 0xF2EE0C4A6Eull;
constexpr double kFreeForRouteChangeShare = 0.35;
constexpr size_t kSeveralArrivalChanges = 3;
// Rough climb and descent gradients for picking constraint values a crew would be
// given: a climb of 450 ft/nm (between heavy and light), a 3-degree path of
// 300 ft/nm. Too steep a pair is refused by PlanProblems.
constexpr double kClimbFtPerNm = 450.0;
constexpr double kSlowClimbFtPerNm = 200.0;
// An AT in the climb lies at most this share of the rough climb's reach, so
// that the heaviest aircraft on the hottest day makes it.
constexpr double kAtShareOfReach = 0.7;
constexpr double kPathFtPerNm = 300.0;
// A pair of climb constraints steeper than a light climb cannot both be met;
// a pair of descent constraints steeper than idle with the speedbrake at the
// speed flown between them neither (DescentPairSteepestFtPerNm).
constexpr double kSteepestClimbFtPerNm = 900.0;
// The speeds VNAV flies between two descent constraints without a speed
// constraint: the FMC's descent speed as it starts (PerfRecord.descentCas,
// 300 kt) above the 10000-ft restriction, 10 kt under its 250 kt below it. A
// crew's lower speed only makes the path harder to hold: a pair refused at
// these speeds is refused at any.
constexpr double kDescentCasKt = 300.0;
constexpr double kBelowRestrictionCasKt = kDescentTransitionKt;
constexpr int kRestrictionAltitudeFt = kDescentTransitionFt;
// Turns smaller than this have no inside an offset cuts in a way that matters.
constexpr double kStraightOnDeg = 1.0;
// Levels with events in the cruise keep room for them.
constexpr int kCruiseEventRoomFt = 6000;
constexpr double kMaxFuelMarginGallons = 20.0;

int RoundTo(double ft, int step) { return static_cast<int>(std::lround(ft / step)) * step; }

// Along-track distances of each leg's fix from the runway.
std::vector<double> AlongNm(const SampleRoute& r) {
  std::vector<double> along(r.legs.size(), r.firstFixNm);
  for (size_t i = 1; i < r.legs.size(); ++i)
    along[i] = along[i - 1] + DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
  return along;
}

std::vector<int> LegsOf(const SampleRoute& r, LegPart part) {
  std::vector<int> legs;
  for (size_t i = 0; i < r.legs.size(); ++i)
    if (r.legs[i].part == part) legs.push_back(static_cast<int>(i));
  return legs;
}

// A speed a crew is given at a fix, drawn in tens of knots from `lowest` to
// 250 kt but never below the clean minimum manoeuvring speed at the take-off
// weight (the FMC's own flaps-up minimum, VREF 30 + 60 kt), rounded up: a
// slower one asks for flaps in the climb or the cruise, which no controller
// does of a heavy jet. Raised rather than drawn from a narrower range, so that
// every other flight keeps its draw.
constexpr int kCleanMarginKt = 60;
int DrawSpeedKt(SeededRandom& rnd, const FlightPlan& p, int lowestTens) {
  const int drawn = rnd.Range(lowestTens, 25) * 10;
  const int clean = LookupRefSpeeds(30, static_cast<int32_t>(p.TakeoffWeightLb())).vref30 + kCleanMarginKt;
  return std::max(drawn, (clean + 9) / 10 * 10);
}

Constraint DrawAltitude(SeededRandom& rnd, AltitudeKind kind, double low, double high) {
  if (high < low) high = low;
  return {kind, RoundTo(rnd.Uniform(low, high), 1000), 0};
}

// The altitudes a descent constraint of `kind` at leg `leg` is drawn between:
// from about a 3-degree path's height over the approach altitude at that
// distance to go, below the cruise level.
struct DrawRange {
  double lowFt = 0, highFt = 0;
};
DrawRange DescentDrawRange(const FlightPlan& p, int leg, AltitudeKind kind) {
  const SampleRoute& r = *p.route;
  const std::vector<double> along = AlongNm(r);
  const int finalLeg = FindLeg(r, r.finalFix);
  const int top = p.cruiseFt - 1000;
  const double toGo = along[static_cast<size_t>(finalLeg)] - along[static_cast<size_t>(leg)];
  const double base = r.approachAltitudeFt;
  if (kind == AltitudeKind::kAbove) return {base + 1000.0, std::min<double>(top, base + 200.0 * toGo)};
  if (kind == AltitudeKind::kBelow)
    return {std::max(3000.0, base + 180.0 * toGo), std::min<double>(top, base + 320.0 * toGo)};
  return {std::max(3000.0, base + 180.0 * toGo), std::min<double>(top, base + 280.0 * toGo)};
}

}  // namespace

AltitudeKind DrawnConstraintKind(double roll, bool climb, double alongNm) {
  if (!climb) return roll < 0.34 ? AltitudeKind::kBelow : roll < 0.67 ? AltitudeKind::kAbove : AltitudeKind::kAt;
  // A cap far out would hold the aircraft down past where the FMC plans its
  // T/C: it would take it for a descent constraint.
  if (alongNm > kFarthestClimbCapNm) return AltitudeKind::kAbove;
  return roll < 0.40 ? AltitudeKind::kBelow : roll < 0.70 ? AltitudeKind::kAbove : AltitudeKind::kAt;
}

namespace {

TypedConstraint DrawConstraint(SeededRandom& rnd, const FlightPlan& p, int leg, bool climb) {
  const SampleRoute& r = *p.route;
  const std::vector<double> along = AlongNm(r);
  TypedConstraint t;
  t.leg = leg;
  AltitudeKind kind = DrawnConstraintKind(rnd.Uniform(), climb, along[static_cast<size_t>(leg)]);
  const int top = p.cruiseFt - 1000;
  if (climb) {
    const double reach = r.elevationFt + kClimbFtPerNm * along[static_cast<size_t>(leg)];
    // Held down no lower than a slow climb reaches there: a level-off, not a
    // climb that has to descend again.
    const double floor =
        std::max({5000.0, r.elevationFt + 3000.0, r.elevationFt + kSlowClimbFtPerNm * along[static_cast<size_t>(leg)]});
    // An AT this close to the runway would lie above what a heavy climb
    // reaches there: a crew would be given a cap instead.
    if (kind == AltitudeKind::kAt && floor > kAtShareOfReach * reach) kind = AltitudeKind::kBelow;
    if (kind == AltitudeKind::kBelow) t.constraint = DrawAltitude(rnd, kind, floor, std::min<double>(top, reach));
    else if (kind == AltitudeKind::kAbove)
      t.constraint = DrawAltitude(rnd, kind, r.elevationFt + 2000.0, std::min<double>(top, 0.6 * reach));
    else t.constraint = DrawAltitude(rnd, kind, floor, std::min<double>(top, kAtShareOfReach * reach));
  } else {
    const DrawRange range = DescentDrawRange(p, leg, kind);
    t.constraint = DrawAltitude(rnd, kind, range.lowFt, range.highFt);
    // Typed in thousands of feet, never rounded up past the range's top: that
    // would lie above the path the range is drawn under (RIVRS 4000 drawn
    // from 3080-3790 ft, 3.4 nm before FOXTR AT 2000, steeper than idle with
    // the speedbrake). Where no thousand lies in the range, the one under it.
    const int highestFt = static_cast<int>(std::floor(range.highFt / 1000.0)) * 1000;
    if (t.constraint.altitudeFt > highestFt && highestFt > 0 && p.mix == DrawMix::kCurrent)
      t.constraint.altitudeFt = highestFt;
  }
  // A speed alone, a speed with the altitude, or the altitude alone.
  const double form = rnd.Uniform();
  if (form < 0.15) {
    t.speedOnly = true;
    t.constraint.speedKt = DrawSpeedKt(rnd, p, 22);
  } else if (form < 0.35) {
    t.constraint.speedKt = DrawSpeedKt(rnd, p, 22);
  } else {
    t.altitudeOnly = true;
  }
  return t;
}

// Events are flown by stage: the cruise's own events, DES NOW, the hold at a
// fix ahead, then the descent's; events of one stage in the order drawn.
int FlownStage(EventKind k) {
  switch (k) {
    case EventKind::kDirectOffVectors: return -2;
    case EventKind::kHoldPposClimb:
    case EventKind::kHoldAtClimbFix: return -1;
    case EventKind::kMcpHighPastTd: return 1;
    case EventKind::kOffsetDescent: return 3;
    case EventKind::kDescentNow: return 1;
    case EventKind::kHoldAtFix: return 2;
    case EventKind::kDirectDescent:
    case EventKind::kHoldPposDescent:
    case EventKind::kArrivalChangeDescent:
    case EventKind::kDirectDescentCut: return 3;
    case EventKind::kArrivalChangeClimb: return -1;
    default: return 0;
  }
}

// An event the crew flies on a fix of the route ahead, found on LEGS.
bool ActsOnFixAhead(EventKind k) {
  return k == EventKind::kHoldAtFix || k == EventKind::kLegsSpeedCruise || k == EventKind::kDirectDescent;
}

// A direct-to in the cruise takes the fixes before its own out of the route: a
// crew flying after it has none of them left to act on.
bool ActsOnFixTakenAway(const CrewEvent& direct, const CrewEvent& after) {
  return direct.kind == EventKind::kDirectCruise && ActsOnFixAhead(after.kind) && after.leg < direct.leg;
}

// The direct-to in the descent is given soon after its fix becomes leg 1, to
// the fix after it. Held at that fix or one after it, the aircraft leaves the
// hold with the fix already behind it: the fix after the active one is then
// one further on, and going direct to it would cut the arrival's turns, the
// aircraft left far above a path a crew could no longer fly down to.
bool HoldTakesAwayDirectFix(const CrewEvent& a, const CrewEvent& b) {
  const auto clash = [](const CrewEvent& hold, const CrewEvent& direct) {
    return hold.kind == EventKind::kHoldAtFix && direct.kind == EventKind::kDirectDescent && hold.leg >= direct.leg;
  };
  return clash(a, b) || clash(b, a);
}

// Whether an event of kind k may not be flown with those drawn: one of each
// kind, one hold; a hold at a fix before the descent with nothing but the
// descent's events; no direct-to or offset with a hold at a fix (the fix could
// be taken away); DES NOW is asked before the T/D, and a change of the route
// or level in the cruise may bring the T/D to the aircraft first.
bool ClashesWith(const SampleRoute& r, const std::vector<CrewEvent>& events, EventKind k) {
  auto isHold = [](EventKind x) {
    return x == EventKind::kHoldAtFix || x == EventKind::kHoldPposCruise || x == EventKind::kHoldPposDescent ||
           x == EventKind::kHoldPposClimb || x == EventKind::kHoldAtClimbFix;
  };
  auto lateral = [](EventKind x) { return x == EventKind::kDirectCruise || x == EventKind::kOffset; };
  auto early = [&](EventKind x) {
    return x == EventKind::kHoldAtFix && r.legs[static_cast<size_t>(r.holdLegs.front())].part != LegPart::kDescent;
  };
  auto descentOnly = [](EventKind x) { return x == EventKind::kDirectDescent || x == EventKind::kHoldPposDescent; };
  auto movesTd = [](EventKind x) {
    return x == EventKind::kDirectCruise || x == EventKind::kOffset || x == EventKind::kHoldPposCruise ||
           x == EventKind::kNewCruiseLevel;
  };
  auto desNowClash = [&](EventKind a, EventKind b) {
    return a == EventKind::kDescentNow && (movesTd(b) || b == EventKind::kMcpHighPastTd);
  };
  // An offset in the descent is ended by the crew before the descent's own
  // route changes and holds: none with them.
  auto descentRouteChange = [&](EventKind x) {
    return descentOnly(x) || x == EventKind::kHoldAtFix || x == EventKind::kDescentNow;
  };
  auto offsetClash = [&](EventKind a, EventKind b) {
    return a == EventKind::kOffsetDescent && (descentRouteChange(b) || b == EventKind::kOffset);
  };
  bool clash = false;
  for (const CrewEvent& e : events)
    clash = clash || e.kind == k || (isHold(e.kind) && isHold(k)) ||
            (e.kind == EventKind::kHoldAtFix && lateral(k)) || (k == EventKind::kHoldAtFix && lateral(e.kind)) ||
            (early(e.kind) && !descentOnly(k)) || (early(k) && !descentOnly(e.kind)) ||
            desNowClash(e.kind, k) || desNowClash(k, e.kind) || offsetClash(e.kind, k) || offsetClash(k, e.kind);
  return clash;
}

// Up to two events, each of its own kind, in the order flown.
std::vector<CrewEvent> DrawEvents(SeededRandom& rnd, const FlightPlan& p) {
  const SampleRoute& r = *p.route;
  const double roll = rnd.Uniform();
  const int count = roll < 0.35 ? 0 : roll < 0.75 ? 1 : 2;
  const std::vector<EventKind> kinds = {
      EventKind::kHoldAtFix,      EventKind::kHoldPposCruise, EventKind::kHoldPposDescent,
      EventKind::kDescentNow,     EventKind::kDirectCruise,   EventKind::kDirectDescent,
      EventKind::kOffset,         EventKind::kNewCruiseLevel, EventKind::kLegsSpeedCruise,
      EventKind::kVnavSpeed};
  const std::vector<int> descentLegs = LegsOf(r, LegPart::kDescent);
  // The fixes a direct-to in the cruise may name: the descent legs but the
  // last, before the approach.
  std::vector<int> aheadLegs(descentLegs.begin(), descentLegs.end() - 1);
  if (aheadLegs.empty()) aheadLegs = descentLegs;
  std::vector<CrewEvent> events;
  for (int tries = 0; static_cast<int>(events.size()) < count && tries < 20; ++tries) {
    const EventKind k = Pick(rnd, kinds);
    // The new CRZ ALT comes from its own draw (AddNewCruiseLevel): picked
    // here, it is picked again, as it always was.
    if (k == EventKind::kNewCruiseLevel || ClashesWith(r, events, k)) continue;
    CrewEvent e;
    e.kind = k;
    switch (k) {
      case EventKind::kHoldAtFix:
        e.leg = Pick(rnd, r.holdLegs);
        e.holdMinutes = rnd.Range(2, 5);
        break;
      case EventKind::kHoldPposCruise:
        e.delaySeconds = rnd.Range(10, 40);
        e.holdMinutes = rnd.Range(2, 5);
        break;
      case EventKind::kHoldPposDescent:
        e.delaySeconds = rnd.Range(20, 90);
        e.holdMinutes = rnd.Range(2, 4);
        break;
      case EventKind::kDescentNow:
        e.value = rnd.Range(3, 12);
        break;
      case EventKind::kDirectCruise:
        e.delaySeconds = rnd.Range(10, 40);
        e.leg = Pick(rnd, aheadLegs);
        break;
      case EventKind::kDirectDescent:
        if (r.descentDirectLeg < 0) continue;
        e.delaySeconds = rnd.Range(0, 10);
        e.leg = r.descentDirectLeg;
        break;
      case EventKind::kOffset:
        e.delaySeconds = rnd.Range(10, 30);
        e.value = rnd.Range(1, 9) * (rnd.Chance(0.5) ? -1 : 1);
        e.holdMinutes = rnd.Range(1, 3);  // flown offset before the direct-to
        break;
      // Drawn on their own stream (AddRouteChangeEvent), never picked here.
      case EventKind::kHoldPposClimb:
      case EventKind::kHoldAtClimbFix:
      case EventKind::kOffsetDescent:
      case EventKind::kMcpHighPastTd:
      case EventKind::kArrivalChangeClimb:
      case EventKind::kArrivalChangeCruise:
      case EventKind::kArrivalChangeDescent:
      case EventKind::kDirectDescentCut:
      case EventKind::kDirectOffVectors:
      case EventKind::kNewCruiseLevel: break;
      case EventKind::kLegsSpeedCruise:
        e.delaySeconds = rnd.Range(10, 40);
        e.leg = Pick(rnd, descentLegs);
        e.value = DrawSpeedKt(rnd, p, 21);
        break;
      case EventKind::kVnavSpeed:
        e.delaySeconds = rnd.Range(10, 40);
        e.value = rnd.Range(26, 30) * 10;
        break;
    }
    // The new event is flown after those drawn before it unless a later stage
    // puts them behind it.
    bool takenAway = false;
    for (const CrewEvent& before : events) {
      const bool flownAfter = FlownStage(e.kind) >= FlownStage(before.kind);
      takenAway = takenAway || (flownAfter ? ActsOnFixTakenAway(before, e) : ActsOnFixTakenAway(e, before));
    }
    for (const CrewEvent& before : events) takenAway = takenAway || HoldTakesAwayDirectFix(before, e);
    if (takenAway) continue;
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const CrewEvent& a, const CrewEvent& b) { return FlownStage(a.kind) < FlownStage(b.kind); });
  return events;
}

// A speed-constrained climb fix lies past where the steepest climb reaches
// the cruise level: the aircraft may reach it in the cruise.
bool ClimbSpeedFixPastEarliestTop(const FlightPlan& p) {
  const SampleRoute& r = *p.route;
  const std::vector<double> along = AlongNm(r);
  const double earliestTopNm = (p.cruiseFt - r.elevationFt) / kSteepestClimbToCruiseFtPerNm;
  for (size_t i = 0; i < r.legs.size(); ++i)
    if (r.legs[i].part == LegPart::kClimb && p.ConstraintAt(i).speedKt > 0 && along[i] >= earliestTopNm) return true;
  return false;
}

// The new CRZ ALT, once the cruise level and the constraints are known: a
// step of 1000 to 4000 ft, up or down, from one draw. Up to the maximum
// altitude at the take-off weight (the aircraft is lighter when the crew asks)
// and the highest level the route keeps room for the cruise's events at; down
// to the lowest cruise level, and no lower than 1000 ft above the floor of
// every descent constraint (as constraints are drawn under the cruise level):
// a controller clears no lower level than the arrival's own. No step down
// while a climb's speed constraint may lie ahead in the cruise: the crew asks
// 10-40 s after the T/C, and the height of the step is energy idle cannot
// give up by that fix as well as the slowing (seed 527: FL130 to FL110 at
// 320 kt 13 nm before OLM 230 KT, crossed at 254 kt). A step that has
// no room the way drawn goes the other way; a level with room neither way has
// the event withheld, said in eventRules.
void DrawNewCruiseLevel(SeededRandom& rnd, FlightPlan& p) {
  const SampleRoute& r = *p.route;
  int lowest = kLowestCruiseFt;
  for (size_t i = 0; i < r.legs.size(); ++i)
    if (r.legs[i].part == LegPart::kDescent) lowest = std::max(lowest, p.ConstraintAt(i).Floor() + 1000);
  for (size_t k = 0; k < p.events.size(); ++k) {
    CrewEvent& e = p.events[k];
    if (e.kind != EventKind::kNewCruiseLevel) continue;
    const int highest = std::min(MaxAltitudeFt(p.TakeoffWeightLb()), r.ceilingFt - kCruiseEventRoomFt);
    const int drawn = rnd.Range(0, 7);
    const int step = (drawn % 4 + 1) * 1000;
    const bool climb = drawn >= 4;
    const int up = std::min(highest, p.cruiseFt + step);
    const int down = std::max(lowest, p.cruiseFt - step);
    const bool canClimb = up > p.cruiseFt, canDescend = down < p.cruiseFt && !ClimbSpeedFixPastEarliestTop(p);
    if (!canClimb && !canDescend) {
      p.eventRules.push_back("new CRZ ALT withheld: no level above up to FL" + std::to_string(highest / 100) +
                             (down < p.cruiseFt ? ", and none below with a climb speed constraint ahead"
                                                : ", nor below down to FL" + std::to_string(lowest / 100)));
      p.events.erase(p.events.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
    e.value = (climb && canClimb) || !canDescend ? up : down;
  }
}

// A new CRZ ALT, from a draw of its own so that every flight without one
// keeps its draw: on a share of the flights with room for another event, the
// first of the cruise's events (the crew asked 10-40 s after the T/C). Its
// level is drawn once the cruise level is (DrawNewCruiseLevel).
constexpr uint64_t kNewCruiseLevelStream = 0xC2A17E5Full;
constexpr double kNewCruiseLevelShare = 0.15;
void AddNewCruiseLevel(uint64_t seed, const SampleRoute& r, std::vector<CrewEvent>& events) {
  SeededRandom own(seed ^ kNewCruiseLevelStream);
  if (!own.Chance(kNewCruiseLevelShare) || events.size() >= 2 || ClashesWith(r, events, EventKind::kNewCruiseLevel))
    return;
  CrewEvent e;
  e.kind = EventKind::kNewCruiseLevel;
  e.delaySeconds = own.Range(10, 40);
  events.insert(events.begin(), e);
}

// The stream a level drawn above those the route holds is drawn again from.
constexpr uint64_t kLevelStream = 0x1E7E15D2A3ull;

// The route changes of the climb and the descent, from a draw of their own
// so that every flight without one keeps its draw: a hold in the climb (at
// the present position or at a climb fix), an offset in the descent, the MCP
// altitude left high past the T/D for a while. One at most, with nothing it
// clashes with.
constexpr uint64_t kRouteChangeStream = 0x5EC0DC4A11ull;
constexpr double kHoldPposClimbShare = 0.07;
constexpr double kHoldAtClimbFixShare = 0.07;
constexpr double kOffsetDescentShare = 0.14;
constexpr double kMcpHighShare = 0.08;
// Most descents begin past the last fix an offset can be entered toward
// (DescentOffsetNotFlown: about one in seven drawn on the routes into KPDX and
// KSEA is flown): a further share, after the others so that they keep theirs.
constexpr double kMoreOffsetDescentShare = 0.14;
// The current mix draws a little more of it, for the routes that go by
// Yakima's waypoint to fly it (the flights drawn before: the share above).
constexpr double kMoreOffsetDescentShareNow = 0.20;

// Whether the flight is one left free for an arrival change (on a route
// with several), given none of the crew's other events: the current mix only.
bool FreeForRouteChange(uint64_t seed, const FlightPlan& p) {
  SeededRandom freeForChange(seed ^ kFreeForRouteChangeStream);
  return freeForChange.Chance(kFreeForRouteChangeShare) && ArrivalChangesOf(*p.route).size() >= kSeveralArrivalChanges &&
         p.mix == DrawMix::kCurrent;
}

// The share of the offsets in the descent a route into a STAR has no room
// for that are given in the cruise instead: enough to fly offsets into a
// STAR often, few enough to leave the STAR's own changes (which no offset is
// given with) as often.
constexpr double kCruiseOffsetInsteadShare = 0.4;

// Whether the route-change stream draws an offset in the descent (the
// shares above, for the current mix, on a route with a climb fix to hold at).
bool DescentOffsetWanted(uint64_t seed) {
  SeededRandom own(seed ^ kRouteChangeStream);
  const double roll = own.Uniform();
  const double first = kHoldPposClimbShare + kHoldAtClimbFixShare;
  const double second = first + kOffsetDescentShare + kMcpHighShare;
  return (roll >= first && roll < first + kOffsetDescentShare) ||
         (roll >= second && roll < second + kMoreOffsetDescentShareNow);
}

std::string CruiseOffsetNotFlown(const FlightPlan& p, const CrewEvent& e);

// On a route into a STAR the descent begins on the STAR, which no offset is
// flown on: the offset ATC gives is given in the cruise instead, where the
// cruise begins before the STAR (a leg to fly it on), lasts for the crew's
// work, and the offset lies outside the turns of speed-constrained climb
// fixes reached level (KeepOffsetsOutsideClimbSlowDowns: drawn there, not
// moved). Where none of that holds, nothing is drawn, said in notDrawn.
void GiveTheOffsetInTheCruise(SeededRandom& own, FlightPlan& p) {
  const SampleRoute& r = *p.route;
  CrewEvent e;
  e.kind = EventKind::kOffset;
  e.delaySeconds = own.Range(10, 30);
  e.value = own.Range(1, 9) * (own.Chance(0.5) ? -1 : 1);
  e.holdMinutes = own.Range(1, 3);
  std::string why;
  if (ClashesWith(r, p.events, e.kind)) why = "it clashes with the events drawn";
  else if (p.cruiseFt > r.ceilingFt - kCruiseEventRoomFt || ModelCruiseNm(p, p.cruiseFt) < kShortestCruiseWithEventsNm)
    why = "the cruise leaves no room for the crew's work";
  else why = CruiseOffsetNotFlown(p, e);
  if (why.empty()) {
    FlightPlan trial = p;
    trial.events.push_back(e);
    KeepOffsetsOutsideClimbSlowDowns(trial);
    if (!trial.HasEvent(EventKind::kOffset)) why = "it would lie inside turns both ways at speed-constrained climb fixes";
    else e.value = trial.events.back().value;
  }
  if (!why.empty()) {
    p.notDrawn.push_back(std::string("offset in the cruise, in place of the descent's: ") + why);
    return;
  }
  p.events.push_back(e);
}

void AddRouteChangeEvent(uint64_t seed, FlightPlan& p) {
  const SampleRoute& r = *p.route;
  std::vector<CrewEvent>& events = p.events;
  SeededRandom own(seed ^ kRouteChangeStream);
  const double roll = own.Uniform();
  CrewEvent e;
  const auto offsetDescent = [&] {
    e.kind = EventKind::kOffsetDescent;
    // Just after the T/D, as ATC gives it once the descent is under way
    // (flights drawn before: 20-60 s).
    e.delaySeconds = p.mix == DrawMix::kCurrent ? own.Range(5, 20) : own.Range(20, 60);
    e.value = own.Range(1, 4) * (own.Chance(0.5) ? -1 : 1);
    e.holdMinutes = own.Range(1, 2);  // flown offset before the crew ends it
  };
  double edge = kHoldPposClimbShare;
  if (roll < edge) {
    e.kind = EventKind::kHoldPposClimb;
    e.delaySeconds = own.Range(20, 60);  // after the flaps are up
    e.holdMinutes = own.Range(2, 4);
  } else if (roll < (edge += kHoldAtClimbFixShare) && r.climbHoldLeg >= 0) {
    e.kind = EventKind::kHoldAtClimbFix;
    e.leg = r.climbHoldLeg;
    e.holdMinutes = own.Range(2, 4);
  } else if (roll < (edge += kOffsetDescentShare)) {
    offsetDescent();
  } else if (roll < (edge += kMcpHighShare)) {
    e.kind = EventKind::kMcpHighPastTd;
    e.delaySeconds = own.Range(40, 120);  // RESET MCP ALT left unanswered
  } else if (p.mix == DrawMix::kCurrent && roll < (edge += kMoreOffsetDescentShareNow)) {
    offsetDescent();
  } else {
    return;
  }
  if (ClashesWith(r, events, e.kind)) return;
  // An offset is given only where there is a leg to fly it on: a descent
  // that begins past the last fix an offset can be entered toward has no
  // offset in it to draw.
  if (e.kind == EventKind::kOffsetDescent) {
    const std::string why = DescentOffsetNotFlown(p, e);
    if (!why.empty()) {
      p.notDrawn.push_back(std::string(EventName(e.kind)) + ": " + why);
      if (p.mix == DrawMix::kCurrent && r.intoStar && own.Chance(kCruiseOffsetInsteadShare) && !FreeForRouteChange(seed, p))
        GiveTheOffsetInTheCruise(own, p);
      return;
    }
  }
  events.push_back(e);
}

// On a departure that begins on a heading leg, ATC clears the aircraft direct
// to the route's first fix once radar has it climbing on the heading: passing
// 3000-9000 ft, drawn on a stream of its own.
constexpr uint64_t kDirectOffVectorsStream = 0xD12EC7F00Dull;
constexpr int kDirectOffVectorsLowestFt = 3000, kDirectOffVectorsHighestFt = 9000, kDirectOffVectorsStepFt = 500;
void AddDirectOffVectors(uint64_t seed, FlightPlan& p) {
  if (p.route->vectorsLegCount == 0) return;
  SeededRandom own(seed ^ kDirectOffVectorsStream);
  CrewEvent e;
  e.kind = EventKind::kDirectOffVectors;
  e.leg = 0;
  e.value = own.Range(kDirectOffVectorsLowestFt / kDirectOffVectorsStepFt,
                      kDirectOffVectorsHighestFt / kDirectOffVectorsStepFt) * kDirectOffVectorsStepFt;
  p.events.insert(p.events.begin(), e);
}

// The wind layer half way up to the cruise level.
int MidWindLayerFt(int cruiseFt) { return std::max(6000, RoundTo((5000 + cruiseFt) / 2.0, 1000)); }

// The cruise level with the winds' layers that follow it (half way up and at
// the level); their directions and speeds stay as drawn.
void SetCruiseLevel(FlightPlan& p, int levelFt) {
  p.cruiseFt = levelFt;
  p.winds[2].altitudeFt = MidWindLayerFt(levelFt);
  p.winds[3].altitudeFt = levelFt;
}


bool InCruise(EventKind k) {
  return k == EventKind::kHoldPposCruise || k == EventKind::kDirectCruise || k == EventKind::kOffset ||
         k == EventKind::kNewCruiseLevel || k == EventKind::kLegsSpeedCruise || k == EventKind::kVnavSpeed;
}

// The cruise (nm) an event waits for before the crew acts: the cruise's own
// events wait for the cruise a level is drawn with for them (about four minutes);
// DES NOW, asked once the cruise has begun, the shortest cruise any level is
// drawn with. 0: the event waits for no cruise.
int CruiseWaitedForNm(EventKind k) {
  if (InCruise(k)) return kShortestCruiseWithEventsNm;
  return k == EventKind::kDescentNow ? kShortestCruiseNm : 0;
}

// An event that waits for the cruise is given only where the climb and the
// descent (level_reach.h: CrewCruiseNm, the descent's caps met no steeper
// than the speedbrake allows) leave the cruise it waits for; elsewhere the
// crew would wait for a cruise that never comes, or find the fix it acts on
// behind it. Said in notDrawn.
void WithholdEventsWithoutCruise(FlightPlan& p) {
  bool waits = false;
  for (const CrewEvent& e : p.events) waits = waits || CruiseWaitedForNm(e.kind) > 0;
  if (!waits) return;
  const double cruiseNm = CrewCruiseNm(p, p.cruiseFt);
  for (size_t k = p.events.size(); k-- > 0;) {
    const int needNm = CruiseWaitedForNm(p.events[k].kind);
    if (needNm == 0 || cruiseNm >= needNm) continue;
    char why[160];
    std::snprintf(why, sizeof why, ": the climb and the descent leave %.1f nm of cruise at FL%d, short of the %d nm it waits for",
                  std::max(cruiseNm, 0.0), p.cruiseFt / 100, needNm);
    p.notDrawn.push_back(std::string(EventName(p.events[k].kind)) + why);
    p.events.erase(p.events.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

}  // namespace

int HighestHeldLevelFt(const FlightPlan& p, int ceilingFt, int shortestNm) {
  for (int level = ceilingFt; level > kLowestCruiseFt; level -= 1000) {
    FlightPlan trial = p;
    SetCruiseLevel(trial, level);
    if (ModelCruiseNm(trial, level) >= shortestNm) return level;
  }
  return kLowestCruiseFt;
}

double SignedTurnDeg(const SampleRoute& r, size_t leg) {
  if (leg + 1 >= r.legs.size()) return 0.0;
  // A route built on RTE alone turns at its first fix from the way from the runway.
  if (leg == 0 && r.firstFixNm <= 0.0) return 0.0;
  const SampleLeg runway{r.runway, r.lat, r.lon, {}, LegPart::kNone};
  const SampleLeg& a = leg == 0 ? runway : r.legs[leg - 1];
  const SampleLeg& b = r.legs[leg];
  const SampleLeg& c = r.legs[leg + 1];
  const double in = CourseDeg(a.lat, a.lon, b.lat, b.lon);
  const double out = CourseDeg(b.lat, b.lon, c.lat, c.lon);
  return std::fmod(out - in + 540.0, 360.0) - 180.0;
}

// The way flown in the seconds between the T/C and an offset's entry, at a
// ground speed above any this aircraft makes in the cruise here (about
// 480 kt: the highest cruise TAS with the strongest tailwind drawn).
constexpr double kCruiseNmPerSecond = 480.0 / 3600.0;

namespace {

// Where the last fix an offset can be entered toward is sequenced (nm along
// the route from the runway): LNAV sequences the fix where its turn begins,
// the turn's lead before it, R tan(A / 2) at the most ground speed the
// aircraft may have there.
double LastOffsetEntryNm(const FlightPlan& p) {
  const SampleRoute& r = *p.route;
  const std::vector<double> along = AlongNm(r);
  const FixTurn turn = RouteTurns(p)[static_cast<size_t>(r.lastOffsetLeg1)];
  const double leadNm = turn.radiusNm * std::tan(turn.turnDeg / 2.0 * std::numbers::pi / 180.0);
  return along[static_cast<size_t>(r.lastOffsetLeg1)] - leadNm;
}

}  // namespace

// An offset in the descent is entered after the T/D the FMC flies, not the
// model's: the model's T/D lay up to 15.3 nm before the one flown on flights
// with no route change before it (seeds 169, 211, 215, 249, 315 and 451 of
// 1-500, by SEA V23, where the T/D comes close to the last fix an offset can
// be entered toward). Past that fix the FMC refuses the offset.
constexpr double kDescentOffsetEntryMarginNm = 16.0;

std::string DescentOffsetNotFlown(const FlightPlan& p, const CrewEvent& e) {
  const SampleRoute& r = *p.route;
  char why[200] = "";
  if (r.lastOffsetLeg1 < 0) return "no fix on the route to offset toward";
  int levelFt = p.cruiseFt;
  for (const CrewEvent& other : p.events) {
    if (other.kind == EventKind::kNewCruiseLevel) levelFt = std::min(levelFt, other.value);
    if (other.kind == EventKind::kDirectCruise && other.leg > r.lastOffsetLeg1) {
      std::snprintf(why, sizeof why, "the direct-to %s before it leaves no leg to offset before the arrival",
                    r.legs[static_cast<size_t>(other.leg)].name.c_str());
      return why;
    }
  }
  const double lastNm = LastOffsetEntryNm(p);
  const double enteredNm =
      TopOfDescentNm(p, levelFt) + kDescentOffsetEntryMarginNm + kCruiseNmPerSecond * e.delaySeconds;
  if (enteredNm < lastNm) return {};
  std::snprintf(why, sizeof why,
                "entered about %.0f nm out (the T/D by the descent model and the margin of the T/D flown), past where %s "
                "is sequenced (%.0f nm)",
                enteredNm, r.legs[static_cast<size_t>(r.lastOffsetLeg1)].name.c_str(), lastNm);
  return why;
}

namespace {

// Why an offset in the cruise cannot be flown (empty: it can): entered some
// seconds after the T/C (by the climb model, with its margin), it must come
// before the last fix an offset can be entered toward is sequenced, and no
// direct-to in the cruise may name a fix past that one.
std::string CruiseOffsetNotFlown(const FlightPlan& p, const CrewEvent& e) {
  const SampleRoute& r = *p.route;
  if (r.lastOffsetLeg1 < 0) return "no fix on the route to offset toward";
  const double lastNm = LastOffsetEntryNm(p);
  const double enteredNm = ClimbGroundNm(p, p.cruiseFt) + kCruiseModelMarginNm + kCruiseNmPerSecond * e.delaySeconds;
  char why[200] = "";
  // A direct-to flown before it (one of the plan's events before it, or any
  // of them for an offset not yet among them: it is flown after them).
  for (size_t k = 0; k < p.events.size() && &p.events[k] != &e; ++k) {
    const CrewEvent& other = p.events[k];
    if (other.kind == EventKind::kDirectCruise && other.leg > r.lastOffsetLeg1)
      std::snprintf(why, sizeof why, "the direct-to %s before it leaves no leg to offset before the arrival",
                    r.legs[static_cast<size_t>(other.leg)].name.c_str());
  }
  if (why[0] == '\0' && enteredNm >= lastNm)
    std::snprintf(why, sizeof why,
                  "entered about %.0f nm out (the T/C by the climb model and its margin), past where %s is sequenced (%.0f nm)",
                  enteredNm, r.legs[static_cast<size_t>(r.lastOffsetLeg1)].name.c_str(), lastNm);
  return why;
}

}  // namespace

bool KeepOffsetsBeforeTheArrival(FlightPlan& p) {
  const SampleRoute& r = *p.route;
  if (r.lastOffsetLeg1 < 0) return false;
  bool changed = false;
  for (size_t k = 0; k < p.events.size();) {
    const CrewEvent& e = p.events[k];
    const std::string why = e.kind == EventKind::kOffset ? CruiseOffsetNotFlown(p, e) : std::string();
    if (why.empty()) {
      ++k;
      continue;
    }
    p.eventRules.push_back("offset " + std::to_string(e.value) + " withheld: " + why);
    p.events.erase(p.events.begin() + static_cast<std::ptrdiff_t>(k));
    changed = true;
  }
  return changed;
}

bool KeepOffsetsOutsideClimbSlowDowns(FlightPlan& p) {
  const SampleRoute& r = *p.route;
  const std::vector<double> along = AlongNm(r);
  const double earliestTopNm = (p.cruiseFt - r.elevationFt) / kSteepestClimbToCruiseFtPerNm;
  // The speed-constrained climb fixes the aircraft may reach level, and the
  // way each turns.
  std::string fixes;
  bool right = false, left = false;
  for (size_t i = 0; i < r.legs.size(); ++i) {
    const Constraint c = p.ConstraintAt(i);
    if (r.legs[i].part != LegPart::kClimb || c.speedKt == 0 || along[i] < earliestTopNm) continue;
    const double turn = SignedTurnDeg(r, i);
    if (std::fabs(turn) < kStraightOnDeg) continue;
    right = right || turn > 0.0;
    left = left || turn < 0.0;
    char text[96];
    std::snprintf(text, sizeof text, "%s%s %d KT (turning %s %.0f deg, %.1f nm out)", fixes.empty() ? "" : ", ",
                  r.legs[i].name.c_str(), c.speedKt, turn > 0.0 ? "right" : "left", std::fabs(turn), along[i]);
    fixes += text;
  }
  if (!right && !left) return false;
  char why[160];
  std::snprintf(why, sizeof why, "a speed-constrained climb fix past where the steepest climb (%.0f ft/nm) levels at FL%03d: ",
                kSteepestClimbToCruiseFtPerNm, p.cruiseFt / 100);
  bool changed = false;
  for (size_t k = 0; k < p.events.size();) {
    CrewEvent& e = p.events[k];
    const bool inside = e.kind == EventKind::kOffset && ((e.value > 0 && right) || (e.value < 0 && left));
    if (!inside) {
      ++k;
      continue;
    }
    changed = true;
    if (right && left) {
      p.eventRules.push_back("offset " + std::to_string(e.value) + " withheld: it would lie inside a turn at " + why + fixes);
      p.events.erase(p.events.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    e.value = -e.value;
    p.eventRules.push_back("offset drawn " + std::to_string(-e.value) + ", flown " + std::to_string(e.value) +
                           ": to the outside of the turn at " + why + fixes);
    ++k;
  }
  return changed;
}

bool ClimbStageEvent(EventKind kind) { return FlownStage(kind) < 0; }

const char* EventName(EventKind kind) {
  switch (kind) {
    case EventKind::kHoldAtFix: return "hold at a fix";
    case EventKind::kHoldPposCruise: return "PPOS hold in the cruise";
    case EventKind::kHoldPposDescent: return "PPOS hold in the descent";
    case EventKind::kDescentNow: return "DES NOW";
    case EventKind::kDirectCruise: return "direct-to in the cruise";
    case EventKind::kDirectDescent: return "direct-to in the descent";
    case EventKind::kOffset: return "offset";
    case EventKind::kNewCruiseLevel: return "new CRZ ALT";
    case EventKind::kLegsSpeedCruise: return "speed on LEGS in the cruise";
    case EventKind::kVnavSpeed: return "speed on the VNAV page";
    case EventKind::kHoldPposClimb: return "PPOS hold in the climb";
    case EventKind::kHoldAtClimbFix: return "hold at a climb fix";
    case EventKind::kOffsetDescent: return "offset in the descent";
    case EventKind::kMcpHighPastTd: return "MCP altitude left high past the T/D";
    case EventKind::kArrivalChangeClimb: return "arrival changed in the climb";
    case EventKind::kArrivalChangeCruise: return "arrival changed in the cruise";
    case EventKind::kArrivalChangeDescent: return "arrival changed in the descent";
    case EventKind::kDirectDescentCut: return "direct-to in the descent cutting the arrival";
    case EventKind::kDirectOffVectors: return "direct-to off the vectors";
  }
  return "";
}

Constraint FlightPlan::ConstraintAt(size_t leg) const {
  Constraint c = route->legs[leg].published;
  for (const TypedConstraint& t : constraints) {
    if (static_cast<size_t>(t.leg) != leg) continue;
    if (!t.speedOnly) {
      c.kind = t.constraint.kind;
      c.altitudeFt = t.constraint.altitudeFt;
    }
    if (!t.altitudeOnly) c.speedKt = t.constraint.speedKt;
  }
  for (const CrewEvent& e : events)
    if (e.kind == EventKind::kLegsSpeedCruise && static_cast<size_t>(e.leg) == leg) c.speedKt = e.value;
  return c;
}

bool FlightPlan::HasEvent(EventKind kind) const {
  for (const CrewEvent& e : events)
    if (e.kind == kind) return true;
  return false;
}

int FlightPlan::MaxWindKt() const {
  int most = 0;
  for (const WindLayer& w : winds) most = std::max(most, w.speedKt);
  return most;
}

int MaxAltitudeFt(double grossWeightLb) {
  float optimum = 0, maximum = 0;
  LookupOptMaxAltitude(static_cast<float>(grossWeightLb), kNoTripDistanceNm, &optimum, &maximum, 0);
  return static_cast<int>(std::lround(maximum)) * 100;
}

WindLayer WindAt(const FlightPlan& plan, int altitudeFt) {
  // As the simulated aircraft blows it: linear between layers in its east and
  // north components, so a wind that turns with the height is weaker between
  // its layers than either.
  sim::aircraft::WindLayers layers;
  for (const WindLayer& l : plan.winds) layers.Set({double(l.altitudeFt), double(l.fromDeg), double(l.speedKt)});
  const sim::aircraft::WindVector v = layers.At(altitudeFt);
  const double fromDeg = std::atan2(-v.eastKt, -v.northKt) * 180.0 / std::numbers::pi;
  return {altitudeFt, static_cast<int>(std::lround(fromDeg + 360.0)) % 360,
          static_cast<int>(std::lround(std::hypot(v.eastKt, v.northKt)))};
}

namespace {

// The flight of a seed, on `route` where one is given in place of the route drawn.
FlightPlan ComposeOn(uint64_t seed, DrawMix mix, const SampleRoute* route) {
  SeededRandom rnd(seed);
  FlightPlan p;
  p.seed = seed;
  p.mix = mix;
  const bool current = mix == DrawMix::kCurrent;
  const std::vector<SampleRoute>& routes = SampleRoutes();
  const double routeRoll = rnd.Uniform();
  p.route = &routes[routeRoll < 0.30 ? 0 : routeRoll < 0.52 ? 1 : routeRoll < 0.78 ? 2 : 3];
  // A share of the flights goes between the other airports instead, from a
  // draw of its own, so that every other flight keeps its draw.
  // The demo route, the only one with STARs to change to and an arrival to
  // cut, and the other routes into KPDX are given further shares the same way.
  SeededRandom otherAirports(seed ^ kOtherAirportsStream);
  const double otherRoll = otherAirports.Uniform();
  const int first = static_cast<int>(FirstOtherAirportRoute());
  const int other = otherAirports.Range(first, static_cast<int>(EndOfOtherAirportRoutes()) - 1);
  // (A seed drawn as before these shares keeps the route of its first draw.)
  const double share = current ? 1.0 : 0.0;
  if (otherRoll < share * kOtherAirportsShare) p.route = &routes[static_cast<size_t>(other)];
  else if (otherRoll < share * (kOtherAirportsShare + kMoreDemoRouteShare)) p.route = &routes[0];
  else if (otherRoll < share * (kOtherAirportsShare + kMoreDemoRouteShare + kMoreYakimaRouteShare)) p.route = &routes[1];
  else if (otherRoll < share * (kOtherAirportsShare + kMoreDemoRouteShare + kMoreYakimaRouteShare + kMoreAirwayRouteShare))
    p.route = &routes[3];
  // The routes into KPDX by its approach's BTG transition begin their descent
  // on the leg to BTG or the one before, where the offset would be refused or
  // soon ended: where an offset in the descent is wanted, the flight goes by
  // Yakima with an en-route waypoint on the long leg back west (the way a
  // dispatcher files it), which leaves the offset a leg to be flown on.
  // (Not a flight left free for an arrival change: the change is its event.)
  if (current && (p.route == &routes[1] || p.route == &routes[3]) && DescentOffsetWanted(seed) &&
      !FreeForRouteChange(seed, p))
    p.route = &routes[DescentOffsetRoute()];
  if (route != nullptr) p.route = route;
  const SampleRoute& r = *p.route;

  // The weight: the maximum take-off weight, or a load between light and it.
  // The fuel the FMC adds to the typed zero fuel weight stays within the maximum
  // (a few gallons short of it: PERF INIT refuses a gross weight a pound over).
  const double maxFuel = std::floor((kMaxTakeoffWeightLb - kTypedZeroFuelWeightLb) / kFuelLbPerGallon) - kMaxFuelMarginGallons;
  p.maxTakeoffWeight = rnd.Chance(kMaxWeightShare);
  p.fuelGallons = p.maxTakeoffWeight ? maxFuel : std::round(rnd.Uniform(kLightestFuelGallons, maxFuel));

  // The temperature.
  const double isaRoll = rnd.Uniform();
  p.isaDeviationC = isaRoll < kIsaExtremeShare         ? -kMaxIsaDeviationC
                    : isaRoll < 2 * kIsaExtremeShare ? kMaxIsaDeviationC
                                                     : rnd.Range(-kMaxIsaDeviationC + 1, kMaxIsaDeviationC - 1);

  // The events first: a flight with events in the cruise keeps room for them.
  const bool strongWind = rnd.Chance(kStrongWindShare);
  std::vector<CrewEvent> events = DrawEvents(rnd, p);
  AddNewCruiseLevel(seed, r, events);
  // An arrival change is given only beside events that leave the route as it
  // is (route_change_events.h); on a share of the flights on the routes into
  // KPDX (its STARs, approaches, transitions and runways), from a draw of its own, the crew is given none of the
  // events above, and the change is given a flight free for it. The draws
  // above are made all the same, so that every other draw stays as it was.
  if (FreeForRouteChange(seed, p)) events.clear();
  bool cruiseEvents = false;
  for (const CrewEvent& e : events) cruiseEvents = cruiseEvents || InCruise(e.kind);
  const int ceiling = cruiseEvents ? r.ceilingFt - kCruiseEventRoomFt : r.ceilingFt;
  const int drawnLevelFt = rnd.Range(kLowestCruiseFt / 1000, ceiling / 1000) * 1000;
  p.events = events;

  // Winds changing with altitude: near the ground, at 5000 ft, half way up and
  // at the cruise level (the last two placed with the level); the crew enters
  // the last three.
  const int base = rnd.Range(0, 359);
  auto turn = [&](int from) { return ((from + rnd.Range(-60, 60)) % 360 + 360) % 360; };
  const int surfaceDir = turn(base), lowDir = turn(base), midDir = turn(base), topDir = turn(base);
  p.winds = {{0, surfaceDir, rnd.Range(0, 25)},
             {5000, lowDir, rnd.Range(5, 60)},
             {0, midDir, rnd.Range(5, 90)},
             {0, topDir, strongWind ? rnd.Range(80, kMaxWindKt) : rnd.Range(5, 79)}};

  // The level is one of those the route leaves a cruise at with this weight,
  // temperature and wind (a dispatcher files no level the trip cannot reach
  // and leave again), known before anything is drawn against it and never
  // lowered after. A level drawn above them is drawn again among them, from a
  // draw of its own, so that every other flight keeps its draw.
  const int highest =
      HighestHeldLevelFt(p, ceiling, cruiseEvents ? kShortestCruiseWithEventsNm : kShortestCruiseNm);
  SeededRandom levelDraw(seed ^ kLevelStream);
  SetCruiseLevel(p, drawnLevelFt <= highest ? drawnLevelFt
                                            : levelDraw.Range(kLowestCruiseFt / 1000, highest / 1000) * 1000);
  if (drawnLevelFt > highest)
    p.levelDraw = "FL" + std::to_string(drawnLevelFt / 100) + " drawn first, above FL" + std::to_string(highest / 100) +
                  ", the highest the route leaves a cruise at";

  // Constraints typed on LEGS, in the climb and the descent.
  const double countRoll = rnd.Uniform();
  const int count = countRoll < 0.2 ? 0 : countRoll < 0.45 ? 1 : countRoll < 0.7 ? 2 : countRoll < 0.85 ? 3 : 4;
  std::vector<int> free = LegsOf(r, LegPart::kClimb);
  const std::vector<int> descent = LegsOf(r, LegPart::kDescent);
  free.insert(free.end(), descent.begin(), descent.end());
  for (int n = 0; n < count && !free.empty(); ++n) {
    const size_t at = static_cast<size_t>(rnd.Range(0, static_cast<int>(free.size()) - 1));
    const int leg = free[at];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    p.constraints.push_back(DrawConstraint(rnd, p, leg, r.legs[static_cast<size_t>(leg)].part == LegPart::kClimb));
  }
  std::sort(p.constraints.begin(), p.constraints.end(),
            [](const TypedConstraint& a, const TypedConstraint& b) { return a.leg < b.leg; });
  // Once the constraints are known (drawn after the events, so that every
  // other flight keeps its draw).
  DrawNewCruiseLevel(rnd, p);
  KeepOffsetsOutsideClimbSlowDowns(p);
  KeepOffsetsBeforeTheArrival(p);
  FitTypedDescentAltitudes(p);
  AddRouteChangeEvent(seed, p);
  AddRouteChanges(seed, p);
  WithholdEventsWithoutCruise(p);
  AddDirectOffVectors(seed, p);
  std::stable_sort(p.events.begin(), p.events.end(),
                   [](const CrewEvent& a, const CrewEvent& b) { return FlownStage(a.kind) < FlownStage(b.kind); });
  return p;
}

// The events every route draws from the main stream, each in many flights of
// every 500 seeds: a flight that carries only these gives up none that is
// scarce when it is drawn again on another route.
bool DrawnOnEveryRoute(EventKind k) {
  return k == EventKind::kHoldAtFix || k == EventKind::kHoldPposCruise || k == EventKind::kHoldPposDescent ||
         k == EventKind::kDescentNow || k == EventKind::kDirectCruise || k == EventKind::kNewCruiseLevel ||
         k == EventKind::kLegsSpeedCruise || k == EventKind::kVnavSpeed;
}

// A share of the flights leaves KSEA by SEA4 and its heading leg instead,
// from a draw of its own: only flights on the own routes whose events are all
// drawn on every route (no route change of the climb or the descent, offset,
// direct-to in the descent or arrival change) and with no far climb cap, so
// that every flight that carries one of those keeps it; the flight is then
// drawn again on the route by SEA4, and every other flight keeps its draw.
constexpr uint64_t kVectorsDepartureStream = 0x5EA4EC7025ull;
constexpr double kVectorsDepartureShare = 0.40;
bool VectorsDepartureWanted(uint64_t seed, const FlightPlan& p) {
  SeededRandom own(seed ^ kVectorsDepartureStream);
  if (!own.Chance(kVectorsDepartureShare) || p.mix != DrawMix::kCurrent ||
      p.route >= &SampleRoutes()[FirstOtherAirportRoute()] || FarClimbCapIndex(p) >= 0)
    return false;
  for (const CrewEvent& e : p.events)
    if (!DrawnOnEveryRoute(e.kind)) return false;
  return true;
}

}  // namespace

FlightPlan ComposeFlight(uint64_t seed, DrawMix mix) {
  const FlightPlan p = ComposeOn(seed, mix, nullptr);
  if (VectorsDepartureWanted(seed, p)) return ComposeOn(seed, mix, &SampleRoutes()[VectorsDepartureRoute()]);
  return p;
}

// The rest of a turn is taken in steps this wide, each on its own middle track.
constexpr double kArcStepDeg = 10.0;

// The way flown from where descent leg `upper`'s constraint is read to where
// leg `lower`'s is, piece by piece. Each leg is the leg less the corners its
// turns cut: up to where the constraint is read at the lower fix, on from
// there at the upper fix (the rest of its corner), and the half corner on
// either side of a fix passed between the two.
// The rest of the turn at the upper fix is flown on every track from the one
// where the constraint is read (well into a large turn) round to the leg's,
// and the descent from the constraint begins on it: it is taken arc step by
// arc step, each in the wind on its own track. Credited with the wind on the
// leg after it, a large turn into a headwind leg counts a headwind on tracks
// flown across or down the wind. The other arcs stay in their leg's wind: a
// half turn either side of a fix between, and the start of the turn before
// the lower fix's read point, lie next to their leg's course; taken on their
// own tracks, or in the air mass, they judged flown flights no better (they
// refused some flown within the limits and passed some flown outside them).
std::vector<FlownPiece> PairPieces(const FlightPlan& p, const std::vector<FixTurn>& turns, size_t upper,
                                   size_t lower) {
  const SampleRoute& r = *p.route;
  std::vector<FlownPiece> pieces;
  for (size_t k = upper + 1; k <= lower; ++k) {
    const SampleLeg& from = r.legs[k - 1];
    const SampleLeg& to = r.legs[k];
    const double course = CourseDeg(from.lat, from.lon, to.lat, to.lon);
    const FixTurn& onto = turns[k - 1];
    const FixTurn& atEnd = turns[k];
    // A turn back flown over the fix before lengthens the leg out of it.
    const double cutFrom =
        (k - 1 == upper ? 2.0 * onto.halfCornerNm - onto.readCutNm : onto.halfCornerNm) - onto.extraAfterNm;
    const double cutTo = k == lower ? atEnd.readCutNm : atEnd.halfCornerNm;
    const double flown = std::max(DistanceNm(from.lat, from.lon, to.lat, to.lon) - cutFrom - cutTo, 0.0);
    double rest = 0.0;
    if (k - 1 == upper && onto.radiusNm > 0.0) {
      rest = std::min(std::max(onto.ArcNm() - onto.arcToReadNm, 0.0), flown);
      const double turnDeg = std::copysign(rest / onto.radiusNm * 180.0 / std::numbers::pi, onto.signedTurnDeg);
      const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turnDeg) / kArcStepDeg)));
      for (int s = 0; s < steps && rest > 0.0; ++s)
        pieces.push_back({course - turnDeg + turnDeg * (s + 0.5) / steps, rest / steps});
    }
    if (flown - rest > 0.0) pieces.push_back({course, flown - rest});
  }
  return pieces;
}

double LengthNm(const std::vector<FlownPiece>& pieces) {
  double nm = 0.0;
  for (const FlownPiece& piece : pieces) nm += piece.nm;
  return nm;
}

// The lowest speed at a descent fix before leg `upper`; 0 for none. The FMC
// holds a descent fix's speed for every fix after it: a speed typed at a fix
// early on the arrival is flown through the pairs below it.
double HeldBeforeCasKt(const FlightPlan& p, size_t upper) {
  double held = 0.0;
  for (size_t k = 0; k < upper; ++k) {
    const int speed = p.ConstraintAt(k).speedKt;
    if (p.route->legs[k].part == LegPart::kDescent && speed > 0 && (held == 0.0 || speed < held)) held = speed;
  }
  return held;
}

// The speed VNAV flies between descent legs `upper` and `lower`: the lowest
// speed constraint of the two fixes, those between and the descent fixes
// before them, else the descent speed.
double PairCasKt(const FlightPlan& p, size_t upper, size_t lower, int middleFt) {
  double cas = middleFt < kRestrictionAltitudeFt ? kBelowRestrictionCasKt : kDescentCasKt;
  for (size_t k = upper; k <= lower; ++k)
    if (p.ConstraintAt(k).speedKt > 0) cas = std::min<double>(cas, p.ConstraintAt(k).speedKt);
  const double held = HeldBeforeCasKt(p, upper);
  return held > 0.0 ? std::min(cas, held) : cas;
}

// The steepest path (ft/nm over the ground) idle with the speedbrake at the
// flight detent holds on a piece at `altitudeFt` and `casKt`, in the plan's
// wind there along the piece's track, at the take-off weight: the trip to the
// descent burns some 2-3 % of it on these routes (about 6000 lb of 319000 lb
// flown KSEA-KPDX at FL160).
double PieceGradientFtPerNm(const FlightPlan& p, const FlownPiece& piece, int altitudeFt, double casKt,
                            int handle) {
  const WindLayer wind = WindAt(p, altitudeFt);
  const double tailwindKt = -wind.speedKt * std::cos((wind.fromDeg - piece.courseDeg) * std::numbers::pi / 180.0);
  return IdleGradientFtPerNm(p.TakeoffWeightLb(), altitudeFt, casKt, p.isaDeviationC, tailwindKt, handle);
}

double PieceSteepestFtPerNm(const FlightPlan& p, const FlownPiece& piece, int altitudeFt, double casKt) {
  return PieceGradientFtPerNm(p, piece, altitudeFt, casKt, kSpeedbrakeFlightDetent);
}

// The ground speed (kt) on a piece at `altitudeFt` and `casKt` in the plan's wind.
double PieceGroundSpeedKt(const FlightPlan& p, const FlownPiece& piece, int altitudeFt, double casKt) {
  const WindLayer wind = WindAt(p, altitudeFt);
  const sim::aircraft::AirState air = sim::aircraft::AirAt(altitudeFt, p.isaDeviationC);
  const double tasKt = sim::aircraft::MachFromCas(casKt, air.delta) * air.speedOfSoundKt;
  return tasKt - wind.speedKt * std::cos((wind.fromDeg - piece.courseDeg) * std::numbers::pi / 180.0);
}

// The steepest path (ft/nm over the ground) the aircraft holds over the way
// flown from `fromFt` to `toFt`, each piece at the middle height: the height
// idle gives per nm of air flown through times the air the way crosses.
double DescentPairSteepestFtPerNm(const FlightPlan& p, const std::vector<FlownPiece>& pieces, int fromFt, int toFt,
                                  double casKt) {
  const int middleFt = (fromFt + toFt) / 2;
  const double nm = LengthNm(pieces);
  if (!(nm > 0.0)) return PieceSteepestFtPerNm(p, FlownPiece{}, middleFt, casKt);
  double ft = 0.0;
  for (const FlownPiece& piece : pieces) ft += piece.nm * PieceSteepestFtPerNm(p, piece, middleFt, casKt);
  return ft / nm;
}

// How far (ft) the aircraft falls above the straight path from `fromFt` down
// to `toFt` over the way flown: at worst on the way, and at the lower fix.
// Slice by slice, idle with the speedbrake at `casKt` where the path crosses
// the middle of the slice, in the wind there. A downwind slice it cannot
// descend as steeply on leaves it above; a slice it can, brings it back. A
// mean wind over the pair hides a strong tailwind on the first leg, or in a
// turn, that what follows comes too late to undo; and the wind turns and
// strengthens with height along one long leg as much as between legs.
// At the upper fix the path breaks from the one it came down (at
// `enteringFtPerNm`) to this pair's: the autopilot pitches over to the new
// rate at its vertical acceleration, and VNAV holds the path at idle, letting
// the speed rise, until the speed passes the top of its band; only then does
// it count the ticks to DRAG REQUIRED.
struct PairLag {
  double worstFt = 0.0;
  double atLowerFt = 0.0;
};

// VNAV's speed band over a speed held below the descent schedule (the speed
// below the restriction, a fix's speed): the path is kept up to 2 kt over it.
constexpr double kHeldBandAboveKt = 2.0;
// Over the schedule's own speed the band is 15 kt wide.
constexpr double kScheduleBandAboveKt = 15.0;

double BandAboveKt(double casKt) {
  return casKt < kDescentCasKt ? kHeldBandAboveKt : kScheduleBandAboveKt;
}

PairLag DescentPairLag(const FlightPlan& p, const std::vector<FlownPiece>& pieces, int fromFt, int toFt,
                       double casKt, std::optional<double> enteringFtPerNm) {
  // Slices short against the autopilot's pitch-over (a few seconds) and the
  // wind of a forecast layer (layers are thousands of feet apart).
  constexpr double kSliceNm = 0.1;
  const double nm = LengthNm(pieces);
  PairLag lag;
  if (!(nm > 0.0)) return lag;
  // Once the speed has passed the band, DRAG REQUIRED is shown on the FMC's
  // tenth half-second tick over it and answered 3 s on: down to then the
  // aircraft comes down at idle alone.
  constexpr double kBeforeSpeedbrakeSec = 10 * 0.5 + kCrewAnswerSeconds;
  const double gradient = (fromFt - toFt) / nm;
  double above = 0.0, done = 0.0, seconds = 0.0;
  // The aircraft's rate of descent (ft/min, down positive), the height's
  // worth of speed gained over the band's top still to come (ft), and when
  // the count to DRAG REQUIRED began (s; negative before).
  double descentFpm = -1.0, bandEnergyFt = 0.0, overBandSec = enteringFtPerNm ? -1.0 : 0.0;
  for (const FlownPiece& piece : pieces) {
    const int slices = std::max(1, static_cast<int>(std::ceil(piece.nm / kSliceNm)));
    const FlownPiece slice{piece.courseDeg, piece.nm / slices};
    for (int s = 0; s < slices; ++s) {
      const int middleFt = static_cast<int>(fromFt - gradient * (done + slice.nm / 2.0));
      const double groundKt = PieceGroundSpeedKt(p, slice, middleFt, casKt);
      const double sliceSec = groundKt > 0.0 ? slice.nm / groundKt * 3600.0 : 0.0;
      const double fpmPerFtPerNm = groundKt / 60.0;
      if (descentFpm < 0.0) {
        descentFpm = std::max(enteringFtPerNm.value_or(gradient), 0.0) * fpmPerFtPerNm;
        const sim::aircraft::AirState air = sim::aircraft::AirAt(fromFt, p.isaDeviationC);
        const double tasFps = sim::aircraft::MachFromCas(casKt, air.delta) * air.speedOfSoundKt *
                              sim::aircraft::kFtPerSecPerKt;
        bandEnergyFt = tasFps * BandAboveKt(casKt) * sim::aircraft::kFtPerSecPerKt / sim::aircraft::kGravityFtPerSec2;
      }
      const double clean = PieceGradientFtPerNm(p, slice, middleFt, casKt, 0);
      const bool speedbrake = overBandSec >= 0.0 && seconds - overBandSec >= kBeforeSpeedbrakeSec;
      // On the path while the speed rises through the band; at idle's own
      // gradient from the count on.
      const bool holdingPath = overBandSec < 0.0;
      const double able = holdingPath ? gradient : speedbrake ? PieceSteepestFtPerNm(p, slice, middleFt, casKt) : clean;
      const double wanted = (above > 0.0 ? able : std::min(able, gradient)) * fpmPerFtPerNm;
      const double change = enteringFtPerNm ? sim::aircraft::kVerticalAccelFpmPerSec * sliceSec : 1e9;
      const double reached = std::clamp(wanted, descentFpm - change, descentFpm + change);
      const double flownFtPerNm = fpmPerFtPerNm > 0.0 ? (descentFpm + reached) / 2.0 / fpmPerFtPerNm : 0.0;
      descentFpm = reached;
      if (holdingPath) {
        bandEnergyFt -= std::max(std::min(flownFtPerNm, gradient) - clean, 0.0) * slice.nm;
        if (bandEnergyFt <= 0.0) overBandSec = seconds + sliceSec;
      }
      above = std::max(above + (gradient - flownFtPerNm) * slice.nm, 0.0);
      seconds += sliceSec;
      lag.worstFt = std::max(lag.worstFt, above);
      done += slice.nm;
    }
  }
  lag.atLowerFt = above;
  return lag;
}

// The path the aircraft comes down to descent leg `upper` on (ft/nm over the
// legs): from the descent constraint before it, else idle's own from the T/D.
// None where a crew event changes how the fix is come to (a hold leaves it at
// the holding speed, a direct-to or DES NOW off the path; a direct-to in the
// cruise takes the legs before it out of the route): there the pair is judged
// from the path and the speed alone. An AT OR ABOVE at or under the upper
// fix's altitude does not shape the path into it.
std::optional<double> EnteringGradientFtPerNm(const FlightPlan& p, const std::vector<FlownPiece>& pieces,
                                              size_t upper, int upperFt, double casKt) {
  for (const CrewEvent& e : p.events)
    if (e.kind == EventKind::kHoldAtFix || e.kind == EventKind::kHoldPposDescent ||
        e.kind == EventKind::kDescentNow || e.kind == EventKind::kDirectDescent ||
        e.kind == EventKind::kDirectCruise)
      return std::nullopt;
  const SampleRoute& r = *p.route;
  double nm = 0.0;
  for (size_t k = upper; k > 0; --k) {
    nm += DistanceNm(r.legs[k - 1].lat, r.legs[k - 1].lon, r.legs[k].lat, r.legs[k].lon);
    const Constraint c = p.ConstraintAt(k - 1);
    if (r.legs[k - 1].part != LegPart::kDescent || !c.HasAltitude()) continue;
    if (c.kind == AltitudeKind::kAbove && c.Floor() <= upperFt) continue;
    return nm > 0.0 ? std::max(c.altitudeFt - upperFt, 0) / nm : 0.0;
  }
  return pieces.empty() ? 0.0 : PieceGradientFtPerNm(p, pieces.front(), upperFt, casKt, 0);
}

// How far above its altitude the lower fix of a descent pair may be crossed:
// an AT within the crew's 150 ft, an AT OR BELOW not more than 100 ft on the
// wrong side; an AT OR ABOVE only by the path's own limit.
double LowerFixAboveLimitFt(const Constraint& c) {
  if (c.kind == AltitudeKind::kAt) return kAtConstraintFt;
  if (c.kind == AltitudeKind::kBelow) return kWrongSideFt;
  return kPathDeviationFt;
}

// The speed the aircraft comes to a descent leg above the restriction at: its
// own speed constraint, else the FMC's descent speed, no faster than a
// descent fix before it holds.
double PairEntryCasKt(const FlightPlan& p, size_t upper) {
  const int own = p.ConstraintAt(upper).speedKt;
  const double entry = own > 0 ? own : kDescentCasKt;
  const double held = HeldBeforeCasKt(p, upper);
  return held > 0.0 ? std::min(entry, held) : entry;
}

// Why the altitude constraints at legs i and j (i first) cannot both be met;
// empty where they can, or where they are no pair (one without an altitude,
// or one in the climb and the other in the descent).
std::string PairProblem(const FlightPlan& p, const std::vector<FixTurn>& turns, size_t i, size_t j) {
  const SampleRoute& r = *p.route;
  const Constraint a = p.ConstraintAt(i);
  const Constraint b = p.ConstraintAt(j);
  if (!a.HasAltitude()) return {};
  const bool climbA = r.legs[i].part == LegPart::kClimb;
  // The final fix closes the descent.
  const bool finalFix = r.legs[j].name == r.finalFix;
  if (!b.HasAltitude() || (r.legs[j].part == LegPart::kNone && !finalFix)) return {};
  const bool climbB = r.legs[j].part == LegPart::kClimb;
  if (climbA != climbB) return {};
  const std::vector<FlownPiece> pieces = PairPieces(p, turns, i, j);
  const double nm = LengthNm(pieces);
  // In the climb the later may not lie below the earlier; in the descent not above.
  const double need = climbA ? b.Floor() - a.Ceiling() : a.Floor() - b.Ceiling();
  const double wrongWay = climbA ? a.Floor() - b.Ceiling() : b.Floor() - a.Ceiling();
  const double casKt = PairCasKt(p, i, j, (a.Floor() + b.Ceiling()) / 2);
  const double steepest =
      climbA ? kSteepestClimbFtPerNm : DescentPairSteepestFtPerNm(p, pieces, a.Floor(), b.Ceiling(), casKt);
  // Entering from above the 10000-ft restriction faster than the pair is
  // flown (the upper fix's speed, or the descent speed), the aircraft
  // slows to the restriction on the way down, and the energy it gives up
  // is height the path cannot lose. (Below the restriction VNAV keeps a
  // fix's speed where the path allows: no slowing is counted there.)
  const bool fromAboveRestriction = !climbA && a.Floor() > kRestrictionAltitudeFt;
  const double entryKt = fromAboveRestriction ? PairEntryCasKt(p, i) : 0.0;
  const double slowFt =
      fromAboveRestriction ? SlowDownHeightFt(a.Floor(), entryKt, casKt, p.isaDeviationC) : 0.0;
  const bool shortOverLegs = need + slowFt > steepest * nm;
  // The shortest way a turn at the bank limit flies is shorter still after
  // a large turn (at the upper fix or one between): it does not roll out on
  // the leg but heads for the next fix, from where it passed nearest the fix
  // it turned at, well into the turn (each mile at the gradient the legs'
  // winds give, as above). After a smaller turn it rolls out on the leg.
  bool largeTurn = false;
  for (size_t k = i; k < j; ++k) largeTurn = largeTurn || HeadsForNextFix(turns[k]);
  const std::vector<FlownPiece> flownPieces =
      climbA || wrongWay > 0 || !largeTurn ? std::vector<FlownPiece>{} : ShortestWay(p, turns, i, j);
  const double flownNm = LengthNm(flownPieces);
  const bool shortAsFlown = flownNm > 0.0 && flownNm < nm && need + slowFt > steepest * flownNm;
  // The aircraft falls behind the path over that shortest way, where
  // there is one: the path from fix to fix is as steep as that way is short.
  const bool lagOverFlown = flownNm > 0.0;
  const PairLag pairLag =
      climbA || wrongWay > 0 || shortOverLegs || shortAsFlown
          ? PairLag{}
          : DescentPairLag(p, lagOverFlown ? flownPieces : pieces, a.Floor() + static_cast<int>(slowFt),
                           b.Ceiling(), casKt, EnteringGradientFtPerNm(p, pieces, i, a.Floor(), casKt));
  const double lag = pairLag.worstFt;
  const bool highAtLower = pairLag.atLowerFt > LowerFixAboveLimitFt(b);
  if (wrongWay > 0 || shortOverLegs || shortAsFlown || lag > kPathDeviationFt || highAtLower) {
    char why[160] = "";
    if (slowFt > 0.0 && wrongWay <= 0) {
      std::snprintf(why, sizeof why, ", %.0f ft more slowing from %.0f to %.0f kt", slowFt, entryKt, casKt);
    }
    if (lag > kPathDeviationFt)
      std::snprintf(why + std::strlen(why), sizeof why - std::strlen(why),
                    ", idle with the speedbrake at %.0f kt falls %.0f ft above the path on the way", casKt, lag);
    else if (highAtLower)
      std::snprintf(why + std::strlen(why), sizeof why - std::strlen(why),
                    ", idle with the speedbrake at %.0f kt comes to %s %.0f ft high", casKt,
                    r.legs[j].name.c_str(), pairLag.atLowerFt);
    else if (wrongWay <= 0 && !climbA)
      std::snprintf(why + std::strlen(why), sizeof why - std::strlen(why),
                    ", steeper than the %.0f ft/nm of idle with the speedbrake at %.0f kt", steepest, casKt);
    const bool asFlown = (shortAsFlown && !shortOverLegs) || (!shortOverLegs && !shortAsFlown && lagOverFlown);
    char text[256];
    std::snprintf(text, sizeof text, "%s %s and %s %s contradict each other (%.0f ft over %.1f nm%s%s)",
                  r.legs[i].name.c_str(), ConstraintText(a).c_str(), r.legs[j].name.c_str(),
                  ConstraintText(b).c_str(), wrongWay > 0 ? -wrongWay : need, asFlown ? flownNm : nm,
                  asFlown ? " as the shortest turn flies it" : "", why);
    return text;
  }
  return {};
}

std::vector<std::string> PlanProblems(const FlightPlan& p) {
  std::vector<std::string> problems;
  const SampleRoute& r = *p.route;
  char text[256];
  const int maxAltitude = MaxAltitudeFt(p.TakeoffWeightLb());
  if (p.cruiseFt > maxAltitude) {
    std::snprintf(text, sizeof text, "cruise level FL%03d above the maximum altitude FL%03d for %.0f lb",
                  p.cruiseFt / 100, maxAltitude / 100, p.TakeoffWeightLb());
    problems.push_back(text);
  }
  // A fly-by turn cuts the corner at its fix: from where one turn passes its
  // fix to where the next passes its own, the route flown is shorter than the
  // legs, and constraints are met (and read) there: where the turn passes
  // nearest its fix, before the middle of a turn LNAV begins a lead early. A
  // turn at a fix between the two cuts its whole corner off the way from one
  // to the other.
  const std::vector<FixTurn> turns = RouteTurns(p);
  // An AT or AT OR ABOVE in the climb the aircraft cannot climb to by its fix
  // at the plan's weight, temperature and winds: a dispatcher's performance
  // check refuses the departure. Read where the turn passes nearest the fix,
  // each turn before it cutting its corner off the way. Flown (seeds 1-500,
  // 4801-5600, 7201-8000, 8801-9600), the aircraft passed at least 118 ft
  // above the model wherever the model came within 800 ft of the constraint,
  // so a model more than the check's wrong side below it is a real miss.
  double cutNm = 0.0;
  for (size_t i = 0; i < r.legs.size(); ++i) {
    const Constraint c = p.ConstraintAt(i);
    if (r.legs[i].part == LegPart::kClimb && c.Floor() > 0 && c.Floor() <= p.cruiseFt) {
      const double reachedFt = ClimbAltitudeBeforeFixFt(p, i, cutNm + turns[i].readCutNm);
      if (reachedFt < c.Floor() - kWrongSideFt) {
        std::snprintf(text, sizeof text, "%s %s: out of reach at %.0f lb and ISA%+d (the climb reaches about %.0f ft there)",
                      r.legs[i].name.c_str(), ConstraintText(c).c_str(), p.TakeoffWeightLb(), p.isaDeviationC,
                      std::round(reachedFt / 10.0) * 10.0);
        problems.push_back(text);
      }
    }
    cutNm += 2.0 * turns[i].halfCornerNm - turns[i].extraAfterNm;
  }
  // Each pair of altitude constraints in the same part of the flight.
  for (size_t i = 0; i < r.legs.size(); ++i) {
    const Constraint a = p.ConstraintAt(i);
    if (!a.HasAltitude()) continue;
    if (a.Floor() > p.cruiseFt) {
      std::snprintf(text, sizeof text, "%s %s lies above the cruise level FL%03d", r.legs[i].name.c_str(),
                    ConstraintText(a).c_str(), p.cruiseFt / 100);
      problems.push_back(text);
    }
    for (size_t j = i + 1; j < r.legs.size(); ++j) {
      const std::string why = PairProblem(p, turns, i, j);
      if (!why.empty()) problems.push_back(why);
    }
  }
  return problems;
}

namespace {

struct PairRefused {
  size_t upper = 0, lower = 0;
  std::string why;
};

// The pairs of constraints PlanProblems refuses, each with its reason.
std::vector<PairRefused> RefusedPairs(const FlightPlan& p) {
  const std::vector<FixTurn> turns = RouteTurns(p);
  std::vector<PairRefused> refused;
  for (size_t i = 0; i < p.route->legs.size(); ++i)
    for (size_t j = i + 1; j < p.route->legs.size(); ++j) {
      std::string why = PairProblem(p, turns, i, j);
      if (!why.empty()) refused.push_back({i, j, std::move(why)});
    }
  return refused;
}

bool Names(const PairRefused& pair, size_t leg) { return pair.upper == leg || pair.lower == leg; }

// Whether a pair at `leg` is refused: the few pairs at one fix, judged before
// all of the plan's (on nearly every plan none is).
bool RefusedAt(const FlightPlan& p, size_t leg) {
  const std::vector<FixTurn> turns = RouteTurns(p);
  for (size_t i = 0; i < p.route->legs.size(); ++i)
    if (i != leg && !PairProblem(p, turns, std::min(i, leg), std::max(i, leg)).empty()) return true;
  return false;
}

// Whether a plan refuses no pair at `leg`, and none that `before` did not.
bool SoundAt(const FlightPlan& p, size_t leg, const std::vector<PairRefused>& before) {
  if (RefusedAt(p, leg)) return false;
  for (const PairRefused& pair : RefusedPairs(p)) {
    bool refusedBefore = false;
    for (const PairRefused& old : before)
      refusedBefore = refusedBefore || (old.upper == pair.upper && old.lower == pair.lower);
    if (!refusedBefore) return false;
  }
  return true;
}

}  // namespace

bool FitTypedDescentAltitudes(FlightPlan& p) {
  const SampleRoute& r = *p.route;
  // Below the cruise level, and below a new CRZ ALT the crew steps down to.
  int lowestCruiseFt = p.cruiseFt;
  for (const CrewEvent& e : p.events)
    if (e.kind == EventKind::kNewCruiseLevel) lowestCruiseFt = std::min(lowestCruiseFt, e.value);
  const int topFt = lowestCruiseFt - 1000;
  bool changed = false;
  for (size_t k = 0; k < p.constraints.size();) {
    const size_t leg = static_cast<size_t>(p.constraints[k].leg);
    if (p.constraints[k].speedOnly || r.legs[leg].part != LegPart::kDescent) {
      ++k;
      continue;
    }
    if (!RefusedAt(p, leg)) {
      ++k;
      continue;
    }
    const std::vector<PairRefused> before = RefusedPairs(p);
    const PairRefused* refused = nullptr;
    for (const PairRefused& pair : before)
      if (refused == nullptr && Names(pair, leg)) refused = &pair;
    const TypedConstraint drawn = p.constraints[k];
    // The altitudes the draw could have given, nearest the one drawn first;
    // of two as near, the higher (the side of the terrain a controller errs on).
    const DrawRange range = DescentDrawRange(p, drawn.leg, drawn.constraint.kind);
    const int lowestFt = RoundTo(range.lowFt, 1000);
    const int highestFt = std::min(RoundTo(std::max(range.highFt, range.lowFt), 1000), topFt);
    std::vector<int> altitudes;
    for (int ft = lowestFt; ft <= highestFt; ft += 1000)
      if (ft != drawn.constraint.altitudeFt) altitudes.push_back(ft);
    const int drawnFt = drawn.constraint.altitudeFt;
    std::sort(altitudes.begin(), altitudes.end(), [drawnFt](int a, int b) {
      return std::abs(a - drawnFt) != std::abs(b - drawnFt) ? std::abs(a - drawnFt) < std::abs(b - drawnFt) : a > b;
    });
    // Then the speed alone, over the procedure's altitude there; then nothing.
    std::vector<std::optional<TypedConstraint>> tries;
    for (const int ft : altitudes) {
      tries.push_back(drawn);
      tries.back()->constraint.altitudeFt = ft;
    }
    if (!drawn.altitudeOnly) {
      tries.push_back(drawn);
      tries.back()->speedOnly = true;
    }
    tries.push_back(std::nullopt);
    bool fitted = false, dropped = false;
    for (const std::optional<TypedConstraint>& typed : tries) {
      FlightPlan trial = p;
      if (typed) trial.constraints[k] = *typed;
      else trial.constraints.erase(trial.constraints.begin() + static_cast<std::ptrdiff_t>(k));
      if (!SoundAt(trial, leg, before)) continue;
      std::string rule = r.legs[leg].name + " " + ConstraintEntry(drawn.constraint, false, drawn.altitudeOnly) +
                         " drawn, " +
                         (typed ? "typed " + ConstraintEntry(typed->constraint, typed->speedOnly, typed->altitudeOnly)
                                : std::string("not typed"));
      if (!typed || typed->speedOnly)
        rule += " (no altitude from " + std::to_string(lowestFt) + " to " + std::to_string(highestFt) + " fits)";
      trial.constraintRules.push_back(rule + ": " + refused->why);
      p = std::move(trial);
      fitted = true;
      dropped = !typed;
      break;
    }
    // Where nothing typed there helps, the plan stays as drawn, and is refused.
    if (!dropped) ++k;
    changed = changed || fitted;
  }
  return changed;
}

std::string ConstraintEntry(const Constraint& c, bool speedOnly, bool altitudeOnly) {
  char altitude[16] = "";
  if (c.altitudeFt >= kTransitionAltitudeFt) std::snprintf(altitude, sizeof altitude, "FL%03d", c.altitudeFt / 100);
  else std::snprintf(altitude, sizeof altitude, "%d", c.altitudeFt);
  std::string alt = altitude;
  if (c.kind == AltitudeKind::kAbove) alt += "A";
  if (c.kind == AltitudeKind::kBelow) alt += "B";
  if (speedOnly) return std::to_string(c.speedKt) + "/";
  if (altitudeOnly || c.speedKt == 0) return alt;
  return std::to_string(c.speedKt) + "/" + alt;
}

std::string ConstraintText(const Constraint& c) {
  std::string text;
  if (c.HasAltitude()) text = ConstraintEntry(c, false, true);
  if (c.speedKt) text += (text.empty() ? "" : " ") + std::to_string(c.speedKt) + " KT";
  return text;
}

}  // namespace flightgen
