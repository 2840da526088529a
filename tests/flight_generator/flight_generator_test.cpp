// The generator itself: a seed always gives the same scenario bytes; typed
// constraints agree with each other and the cruise level unless the plan is
// refused, and a refused plan says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>

#include "common/perf/ref_speeds.h"
#include "tests/flight_generator/descent_capability.h"
#include "tests/flight_generator/crew_tolerances.h"
#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/flown_pair.h"
#include "tests/flight_generator/level_reach.h"
#include "tests/flight_generator/route_change_events.h"
#include "tests/flight_generator/scenario_writer.h"
#include "tests/flight_generator/shortest_way.h"
#include "tests/flight_generator/turn_geometry.h"

namespace flightgen {
namespace {

constexpr uint64_t kSeeds = 300;

// A seed a test names was flown, or found, in an earlier run: drawn as it was
// then, before the routes between the other airports.
FlightPlan KeptFlight(uint64_t seed) { return ComposeFlight(seed, DrawMix::kBeforeOtherAirports); }

constexpr Constraint At(int ft, int kt = 0) { return {AltitudeKind::kAt, ft, kt}; }
constexpr Constraint Below(int ft, int kt = 0) { return {AltitudeKind::kBelow, ft, kt}; }

// Whether the seed's plan says `drawn` was drawn at `fix` and moved.
bool AsDrawnRule(const FlightPlan& p, const std::string& fix, const Constraint& drawn) {
  const std::string said = fix + " " + ConstraintEntry(drawn, false, drawn.speedKt == 0) + " drawn, ";
  for (const std::string& rule : p.constraintRules)
    if (rule.rfind(said, 0) == 0) return true;
  return false;
}

// A seed's plan with the constraint typed at `fix` as it was drawn, before
// FitTypedDescentAltitudes moved it: the flights that showed each refusal
// were flown as drawn. The generator's own rule says it drew that.
FlightPlan AsDrawn(uint64_t seed, const std::string& fix, const Constraint& drawn) {
  FlightPlan p = KeptFlight(seed);
  const int leg = FindLeg(*p.route, fix);
  EXPECT_GE(leg, 0) << fix;
  const bool altitudeOnly = drawn.speedKt == 0;
  const std::string said = fix + " " + ConstraintEntry(drawn, false, altitudeOnly) + " drawn, ";
  bool drawnThere = false;
  for (const std::string& rule : p.constraintRules) drawnThere = drawnThere || rule.rfind(said, 0) == 0;
  EXPECT_TRUE(drawnThere) << "seed " << seed << ": " << ::testing::PrintToString(p.constraintRules);
  std::erase_if(p.constraints, [leg](const TypedConstraint& t) { return t.leg == leg; });
  p.constraints.push_back({leg, drawn, false, altitudeOnly});
  std::sort(p.constraints.begin(), p.constraints.end(),
            [](const TypedConstraint& a, const TypedConstraint& b) { return a.leg < b.leg; });
  p.constraintRules.clear();
  return p;
}

// The seed sweeps below read the same seeds again and again: each seed's plan,
// and what PlanProblems finds in it, is composed once for the whole program
// (SameSeedSameScenarioBytes shows that a seed composes to the same plan each
// time). A test that changes a plan composes its own.
struct SweptSeed {
  FlightPlan plan;
  std::optional<std::vector<std::string>> problems;
};
SweptSeed& Swept(uint64_t seed) {
  static std::map<uint64_t, SweptSeed> seeds;
  auto found = seeds.find(seed);
  if (found == seeds.end()) found = seeds.emplace(seed, SweptSeed{ComposeFlight(seed), std::nullopt}).first;
  return found->second;
}
const FlightPlan& SweptPlan(uint64_t seed) { return Swept(seed).plan; }
const std::vector<std::string>& SweptProblems(uint64_t seed) {
  SweptSeed& s = Swept(seed);
  if (!s.problems) s.problems = PlanProblems(s.plan);
  return *s.problems;
}

// A seed's plan (its weight, temperature and winds) with `typed` at `fix` in
// place of what was drawn there: for a flight flown with a constraint its
// seed no longer draws (its level is now drawn among those the route holds).
FlightPlan Typed(uint64_t seed, const std::string& fix, const Constraint& typed) {
  FlightPlan p = KeptFlight(seed);
  const int leg = FindLeg(*p.route, fix);
  EXPECT_GE(leg, 0) << fix;
  const bool altitudeOnly = typed.speedKt == 0;
  if (!AsDrawnRule(p, fix, typed)) {
    std::erase_if(p.constraints, [leg](const TypedConstraint& t) { return t.leg == leg; });
    p.constraints.push_back({leg, typed, false, altitudeOnly});
    std::sort(p.constraints.begin(), p.constraints.end(),
              [](const TypedConstraint& a, const TypedConstraint& b) { return a.leg < b.leg; });
    p.constraintRules.clear();
    return p;
  }
  return AsDrawn(seed, fix, typed);
}

// Seed 5291 was flown at FL120 (its FL130 lowered before flight by a rule
// since given up: the level is now drawn among those the route holds), its
// winds' layers at 9000 ft and the level; the other seeds as composed.
FlightPlan FlownLevel(FlightPlan p) {
  if (p.seed != 5291) return p;
  p.cruiseFt = 12000;
  p.winds[2].altitudeFt = 9000;
  p.winds[3].altitudeFt = 12000;
  return p;
}

TEST(FlightGenerator, SameSeedSameScenarioBytes) {
  for (uint64_t seed : {1ull, 2ull, 77ull, 123456789ull}) {
    EXPECT_EQ(WriteScenario(ComposeFlight(seed)), WriteScenario(ComposeFlight(seed))) << "seed " << seed;
  }
  EXPECT_NE(WriteScenario(ComposeFlight(1)), WriteScenario(ComposeFlight(2)));
}

// A climb fix's constraint is drawn from the climb's mix (AT OR BELOW 40 %,
// AT OR ABOVE 30 %, AT 30 %), a descent fix's from the descent's even thirds;
// a climb fix beyond the farthest cap takes an AT OR ABOVE.
TEST(FlightGenerator, ClimbConstraintsAreDrawnFromTheClimbsMix) {
  struct Case {
    double roll;
    bool climb;
    double alongNm;
    AltitudeKind kind;
  };
  for (const Case& c : {Case{0.37, true, 20.0, AltitudeKind::kBelow}, Case{0.68, true, 20.0, AltitudeKind::kAbove},
                        Case{0.72, true, 20.0, AltitudeKind::kAt}, Case{0.10, true, 20.0, AltitudeKind::kBelow},
                        Case{0.10, true, 40.0, AltitudeKind::kAbove}, Case{0.37, false, 80.0, AltitudeKind::kAbove},
                        Case{0.68, false, 80.0, AltitudeKind::kAt}, Case{0.20, false, 80.0, AltitudeKind::kBelow}}) {
    EXPECT_EQ(DrawnConstraintKind(c.roll, c.climb, c.alongNm), c.kind)
        << "roll " << c.roll << (c.climb ? " climb " : " descent ") << c.alongNm << " nm";
  }
}

TEST(FlightGenerator, AcceptedPlansHoldConsistentConstraintsWithinTheirLimits) {
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    if (!SweptProblems(seed).empty()) continue;
    const SampleRoute& r = *p.route;
    EXPECT_GE(p.cruiseFt, kLowestCruiseFt) << seed;
    EXPECT_LE(p.cruiseFt, MaxAltitudeFt(p.TakeoffWeightLb())) << seed;
    EXPECT_LE(p.TakeoffWeightLb(), kMaxTakeoffWeightLb + 1.0) << seed;
    EXPECT_LE(std::abs(p.isaDeviationC), kMaxIsaDeviationC) << seed;
    EXPECT_LE(p.MaxWindKt(), kMaxWindKt) << seed;
    // Up to four drawn, and a climb cap beyond 35 nm on a stream of its own.
    const int farCap = FarClimbCapIndex(p);
    EXPECT_LE(p.constraints.size(), farCap >= 0 ? 5u : 4u) << seed;
    // Two of the cruise's and the descent's, and one route change of the
    // climb or the descent drawn on its own.
    EXPECT_LE(p.events.size(), 3u) << seed;
    // Climb constraints never ask to go down, descent constraints never up.
    int climbFloor = 0, descentCeiling = 99999;
    std::set<int> legs;
    for (size_t i = 0; i < r.legs.size(); ++i) {
      const Constraint c = p.ConstraintAt(i);
      if (!c.HasAltitude()) continue;
      EXPECT_LE(c.Floor(), p.cruiseFt) << seed << " " << r.legs[i].name;
      if (r.legs[i].part == LegPart::kClimb) {
        EXPECT_LE(climbFloor, c.Ceiling()) << seed << " " << r.legs[i].name;
        climbFloor = std::max(climbFloor, c.Floor());
      } else if (r.legs[i].part == LegPart::kDescent || r.legs[i].name == r.finalFix) {
        EXPECT_LE(c.Floor(), descentCeiling) << seed << " " << r.legs[i].name;
        descentCeiling = std::min(descentCeiling, c.Ceiling());
      }
    }
    // No speed a crew is given lies below the clean minimum manoeuvring speed
    // at the take-off weight (VREF 30 + 60 kt, the FMC's flaps-up minimum).
    const int clean = LookupRefSpeeds(30, static_cast<int32_t>(p.TakeoffWeightLb())).vref30 + 60;
    for (size_t k = 0; k < p.constraints.size(); ++k) {
      const TypedConstraint& t = p.constraints[k];
      EXPECT_TRUE(legs.insert(t.leg).second) << seed << ": two constraints typed at one fix";
      // The far cap may lie on a fix of neither the climb nor the descent.
      if (static_cast<int>(k) != farCap) {
        EXPECT_NE(r.legs[static_cast<size_t>(t.leg)].part, LegPart::kNone) << seed;
      }
      if (t.constraint.speedKt != 0) {
        EXPECT_GE(t.constraint.speedKt, clean) << seed << ": a speed below clean";
      }
    }
    for (const CrewEvent& e : p.events) {
      if (e.kind == EventKind::kLegsSpeedCruise) {
        EXPECT_GE(e.value, clean) << seed << ": a speed below clean";
      }
    }
  }
}

// A direct-to in the cruise takes the fixes before its own out of the route;
// the crew's later events act on fixes still ahead (seed 650 set a speed on
// LEGS at a fix the direct-to had removed).
TEST(FlightGenerator, EventsAfterADirectToActOnFixesStillAhead) {
  const auto actsOnFix = [](EventKind k) {
    return k == EventKind::kHoldAtFix || k == EventKind::kLegsSpeedCruise || k == EventKind::kDirectDescent;
  };
  int directsFollowed = 0;
  for (uint64_t seed = 1; seed <= 800; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    for (size_t i = 0; i < p.events.size(); ++i) {
      if (p.events[i].kind != EventKind::kDirectCruise) continue;
      for (size_t j = i + 1; j < p.events.size(); ++j) {
        if (!actsOnFix(p.events[j].kind)) continue;
        ++directsFollowed;
        EXPECT_GE(p.events[j].leg, p.events[i].leg) << "seed " << seed << ": " << PlanSummary(p);
      }
    }
  }
  EXPECT_GT(directsFollowed, 0);
}

// The direct-to in the descent names the fix after the one that just became
// leg 1; a hold at that fix or beyond it, flown first, leaves that fix behind
// and the direct-to would cut the arrival short (seeds 822 and 957 went
// direct from the hold's fix past the next one, 950 and 2540 ft above the
// path). Neither is drawn with the other.
TEST(FlightGenerator, NoHoldAtOrPastTheFixADescentDirectToStartsFrom) {
  int bothDrawn = 0, holdsAtTheFix = 0;
  for (uint64_t seed = 1; seed <= 1100; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    const CrewEvent* hold = nullptr;
    const CrewEvent* direct = nullptr;
    for (const CrewEvent& e : p.events) {
      if (e.kind == EventKind::kHoldAtFix) hold = &e;
      if (e.kind == EventKind::kDirectDescent) direct = &e;
    }
    if (hold != nullptr && hold->leg == p.route->descentDirectLeg) ++holdsAtTheFix;
    if (hold == nullptr || direct == nullptr) continue;
    ++bothDrawn;
    EXPECT_LT(hold->leg, direct->leg) << "seed " << seed << ": " << PlanSummary(p);
  }
  EXPECT_GT(bothDrawn, 0);
  EXPECT_GT(holdsAtTheFix, 0);
}

// A hold at a fix of the route is entered on the fix picked up from its LEGS
// line: the route's own fix. Typed, an ident may name more than one station
// (seed 344: HOLD AT PAE met PAE's VOR-DME and the DME beside it, and SELECT
// DESIRED WAYPOINT was left unanswered).
TEST(FlightGenerator, AHoldAtAFixOfTheRouteIsEnteredOnTheFixPickedUpFromItsLine) {
  int holds = 0;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    const std::string scenario = WriteScenario(p);
    for (const CrewEvent& e : p.events) {
      if (e.kind != EventKind::kHoldAtFix && e.kind != EventKind::kHoldAtClimbFix) continue;
      ++holds;
      const std::string fix = p.route->legs[static_cast<size_t>(e.leg)].name;
      EXPECT_NE(scenario.find("leg RTE1 " + fix + " L\nexpect field Scratchpad \"" + fix +
                              "\"\npress KEYPAD HOLD\npress KEYPAD 6L\nexpect field Scratchpad \"\"\npress KEYPAD EXEC"),
                std::string::npos)
          << "seed " << seed;
      EXPECT_EQ(scenario.find("HOLD AT " + fix), std::string::npos) << "seed " << seed;
    }
  }
  EXPECT_GT(holds, 0);
}

// The descent direct-to is given once its fix is leg 1 and the fix before it
// is behind: the FMC sequences a fix with little turn up to a nm short of it,
// and a direct-to at once took that fix out of the route too, its constraint
// with it (seed 5674: TUMWA 7000B, 0.9 nm ahead, then overflown at 7134 ft).
TEST(FlightGenerator, DescentDirectToWaitsUntilTheFixBeforeItIsBehind) {
  int routes = 0;
  for (const SampleRoute& route : SampleRoutes()) {
    if (route.descentDirectLeg < 1) continue;
    ++routes;
    SCOPED_TRACE(route.name);
    FlightPlan p = KeptFlight(1);
    p.route = &route;
    p.constraints.clear();
    p.events.clear();
    CrewEvent direct;
    direct.kind = EventKind::kDirectDescent;
    direct.leg = route.descentDirectLeg;
    direct.delaySeconds = 4;
    p.events.push_back(direct);
    const std::string text = WriteScenario(p);
    const size_t event = text.find("# Crew event: direct-to in the descent.");
    ASSERT_NE(event, std::string::npos) << text;
    const SampleLeg& before = route.legs[static_cast<size_t>(route.descentDirectLeg) - 1];
    char abeam[64];
    std::snprintf(abeam, sizeof abeam, "advance abeam %.6f %.6f within", before.lat, before.lon);
    const size_t leg1 = text.find("advance until RTE1.legCount <= ", event);
    const size_t passed = text.find(abeam, event);
    const size_t delay = text.find("advance 4s", event);
    const size_t pick = text.find("enter KEYPAD \"\" 2L", event);
    ASSERT_NE(passed, std::string::npos) << before.name << "\n" << text.substr(event, 600);
    EXPECT_LT(leg1, passed);
    EXPECT_LT(passed, delay);
    EXPECT_LT(delay, pick);
  }
  EXPECT_GT(routes, 0);
}

TEST(FlightGenerator, RefusedPlansCarryTheirReasons) {
  // A level above the maximum altitude for the weight, and a descent constraint
  // above an earlier AT OR BELOW.
  FlightPlan p = KeptFlight(5);
  p.fuelGallons = (kMaxTakeoffWeightLb - kZeroFuelWeightLb) / kFuelLbPerGallon;
  p.cruiseFt = MaxAltitudeFt(p.TakeoffWeightLb()) + 2000;
  p.constraints.clear();
  const SampleRoute& r = *p.route;
  const std::vector<int> descent = [&] {
    std::vector<int> legs;
    for (size_t i = 0; i < r.legs.size(); ++i)
      if (r.legs[i].part == LegPart::kDescent) legs.push_back(static_cast<int>(i));
    return legs;
  }();
  ASSERT_GE(descent.size(), 2u);
  p.constraints.push_back({descent[0], {AltitudeKind::kBelow, 8000, 0}, false, true});
  p.constraints.push_back({descent[1], {AltitudeKind::kAbove, 12000, 0}, false, true});
  const std::vector<std::string> problems = PlanProblems(p);
  auto said = [&](const std::string& words) {
    for (const std::string& problem : problems)
      if (problem.find(words) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(said("above the maximum altitude")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(said(r.legs[static_cast<size_t>(descent[0])].name + " 8000B and " +
                   r.legs[static_cast<size_t>(descent[1])].name + " 12000A contradict each other"))
      << ::testing::PrintToString(problems);
  // Without the two, the plan stands.
  p.fuelGallons = kLightestFuelGallons;
  p.cruiseFt = kLowestCruiseFt + 4000;
  p.constraints.clear();
  EXPECT_EQ(PlanProblems(p), std::vector<std::string>{});
  // No plan is refused on the FMC's own predictions: what it makes of a
  // short cruise is its to fly, and the flight's checks judge it.
  EXPECT_EQ(WriteScenario(p).find("plan reject-if"), std::string::npos);
}

TEST(FlightGenerator, LargeTurnsWidenTheDistanceConstraintsAreReadWithin) {
  // The approach to a fix turned through 140 degrees at 250 kt passes several
  // miles inside it; the distance grows from 2 nm to what the arc needs.
  FlightPlan p = KeptFlight(1);
  p.route = &SampleRoutes()[1];  // RIVRS: from BTG, a turn of about 140 degrees onto FOXTR
  p.constraints.clear();
  p.events.clear();
  std::string why;
  const double approach = ConstraintApproachNm(p, &why);
  EXPECT_GT(approach, 3.0) << why;
  EXPECT_NE(why.find("RIVRS"), std::string::npos) << why;
  EXPECT_TRUE(HasLargeTurnAtConstrainedFix(p));
}

// Fault: a fix's turn was reckoned at the speed allowed there no higher than
// the planned cruise level, but a new CRZ ALT the crew enters after the T/C
// takes the climb on past the fixes it reaches first (seed 51: FL130, then
// CRZ ALT 17000; PAE 250 KT passed at 16417 ft, its 123-degree turn wider at
// the true airspeed up there than at FL130's). The turn is reckoned up to the
// highest level the flight cruises at.
TEST(FlightGenerator, ATurnIsReckonedUpToTheNewCruiseLevelTheCrewEnters) {
  FlightPlan p = ComposeFlight(51);
  ASSERT_TRUE(p.HasEvent(EventKind::kNewCruiseLevel));
  const auto insideAtPae = [](const FlightPlan& plan) {
    for (const FixTurn& t : ConstrainedFixTurns(plan))
      if (plan.route->legs[static_cast<size_t>(t.leg)].name == "PAE") return t.insideNm;
    return 0.0;
  };
  int newLevel = 0;
  for (const CrewEvent& e : p.events)
    if (e.kind == EventKind::kNewCruiseLevel) newLevel = e.value;
  ASSERT_GT(newLevel, p.cruiseFt + 2000) << "the fixture's new level must lie well above the planned one";
  const double withNewLevel = insideAtPae(p);
  FlightPlan planned = p;
  planned.events.clear();
  const double plannedOnly = insideAtPae(planned);
  ASSERT_GT(plannedOnly, 0.0) << "PAE must be a constrained fix turned at";
  EXPECT_GT(withNewLevel, plannedOnly + 0.2) << "the turn at the higher level is wider";
  FlightPlan flatLevel = planned;
  flatLevel.cruiseFt = newLevel;
  EXPECT_DOUBLE_EQ(withNewLevel, insideAtPae(flatLevel)) << "reckoned as if planned at the new level";
}

// Two descent constraints are measured apart along the turns, where they are
// met and read: RIVRS AT 4000 and FOXTR AT 2000 lie 6.4 nm apart fix to fix
// (312 ft/nm), but the 140-degree turn at RIVRS passes it so far inside that
// some 3 nm are left to FOXTR, steeper than any idle path with drag; flown,
// FOXTR was crossed 200-230 ft high. The published RIVRS AT OR ABOVE 3000
// with FOXTR stands.
TEST(FlightGenerator, ConstraintPairsAreMeasuredAlongTheTurns) {
  FlightPlan p = KeptFlight(1);
  p.route = &SampleRoutes()[1];
  p.fuelGallons = kLightestFuelGallons;
  p.cruiseFt = kLowestCruiseFt + 4000;
  p.events.clear();
  p.constraints.clear();
  EXPECT_EQ(PlanProblems(p), std::vector<std::string>{});
  const int rivrs = FindLeg(*p.route, "RIVRS");
  ASSERT_GE(rivrs, 0);
  p.constraints.push_back({rivrs, {AltitudeKind::kAt, 4000, 0}, false, true});
  const std::vector<std::string> problems = PlanProblems(p);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("RIVRS 4000 and FOXTR 2000 contradict each other"), std::string::npos) << problems[0];
}

// A turn at a fix between two descent constraints cuts its whole corner off
// the way from one to the other. Seed 767 typed BTG AT 8000 before FOXTR AT
// 2000: 21.4 nm fix to fix, but the 139-degree turn at RIVRS between them cuts
// some 6 nm, leaving about 15 nm for 6000 ft at 240 kt with a tailwind, steeper
// than idle with the speedbrake; flown, VNAV fell 451 ft above the path with
// the speedbrake out and crossed FOXTR 216 ft high.
TEST(FlightGenerator, DescentPairsAreMeasuredAlongTheTurnsBetweenThem) {
  FlightPlan p = AsDrawn(767, "BTG", At(8000));
  const std::vector<std::string> problems = PlanProblems(p);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("BTG 8000 and FOXTR 2000 contradict each other"), std::string::npos) << problems[0];
}

// A climb constraint the aircraft cannot climb to by its fix is a departure a
// dispatcher's performance check refuses. Seed 8900 took the SID's SUMMA
// 10000A at the maximum take-off weight, ISA+30, into a tailwind growing from
// 55 kt at 5000 ft to 87 kt at 9000 ft: flown, it passed SUMMA at 9856 ft, 144
// ft below (the check allows 100). Cooler, lighter, or without the tailwind
// to climb into, the same plan makes it (flown in other seeds at ISA+30 and the
// maximum weight, SUMMA was passed 290-650 ft above).
TEST(FlightGenerator, ClimbConstraintsOutOfReachAreRefused) {
  const FlightPlan hot = KeptFlight(8900);
  ASSERT_TRUE(hot.maxTakeoffWeight);
  ASSERT_EQ(hot.isaDeviationC, kMaxIsaDeviationC);
  const std::vector<std::string> problems = PlanProblems(hot);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("SUMMA 10000A: out of reach at 408857 lb and ISA+30 (the climb reaches about 97"),
            std::string::npos)
      << problems[0];
  struct Case {
    const char* name;
    void (*change)(FlightPlan&);
  };
  const Case cases[] = {
      {"ISA", [](FlightPlan& p) { p.isaDeviationC = 0; }},
      {"light", [](FlightPlan& p) { p.fuelGallons = kLightestFuelGallons; }},
      {"the wind the same at every height", [](FlightPlan& p) {
         for (WindLayer& w : p.winds) w = {w.altitudeFt, 349, 12};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlightPlan p = hot;
    c.change(p);
    EXPECT_EQ(PlanProblems(p), std::vector<std::string>{});
  }
}

// DES NOW is asked as a crew reads PROGRESS: in the cruise, when the T/D is
// the chosen distance ahead. The autoflight's own T/D distance is zero in the
// climb, and waiting on it asked DES NOW at the top of climb.
TEST(FlightGenerator, DescentNowWaitsForTheCruiseAndTheDistanceToTheTd) {
  FlightPlan p = KeptFlight(1);
  p.events.clear();
  CrewEvent desNow;
  desNow.kind = EventKind::kDescentNow;
  desNow.value = 7;
  p.events.push_back(desNow);
  const std::string text = WriteScenario(p);
  const size_t event = text.find("# Crew event: DES NOW.");
  ASSERT_NE(event, std::string::npos) << text;
  const size_t cruise = text.find("advance until FmcStateRecord.vnavPhase == 2 within", event);
  const size_t distance = text.find("advance until PerfRecord.todDistance <= 7 within", event);
  const size_t press = text.find("press KEYPAD VNAV", event);
  ASSERT_NE(cruise, std::string::npos) << text.substr(event, 400);
  ASSERT_NE(distance, std::string::npos) << text.substr(event, 400);
  EXPECT_LT(cruise, distance);
  EXPECT_LT(distance, press);
  EXPECT_EQ(text.find("SystemsRecord.todDistance"), std::string::npos);
}

// Between two descent AT constraints VNAV builds a straight path, and an AT
// fix cannot be met early: a pair steeper than the aircraft descends at idle
// with the speedbrake, at the speed flown there and its weight, in the wind,
// is a clearance no crew is given. Seed 29 held PUYAL AT 6000 and a typed
// MAPLL AT 3000 (448 ft/nm at 240 kt, heavy, a tailwind): flown, MAPLL was
// crossed 295 ft high. Lighter and into a headwind the pair stands.
TEST(FlightGenerator, DescentPairsSteeperThanIdleWithTheSpeedbrakeAreRefused) {
  FlightPlan p = AsDrawn(29, "MAPLL", At(3000));
  p.events.clear();
  const std::vector<std::string> problems = PlanProblems(p);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("PUYAL 6000 and MAPLL 3000 contradict each other"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("of idle with the speedbrake at 240 kt"), std::string::npos) << problems[0];
  p.fuelGallons = kLightestFuelGallons;
  for (WindLayer& w : p.winds) w = {w.altitudeFt, 0, 40};  // from the north: on the nose flying north
  EXPECT_EQ(PlanProblems(p), std::vector<std::string>{});
}

// Holding 240 kt down the path, the aircraft slows in true airspeed and gives
// back kinetic energy: its idle path with the speedbrake is about a tenth
// shallower near 5000 ft than at a steady true airspeed. Taken as steady, seed
// 197's PUYAL 6000 and typed MAPLL 3000B (448 ft/nm, maximum weight) passed for
// flyable; flown, VNAV held 412 ft/nm with the speedbrake out and drifted 308 ft
// above the path. Seed 88's KRATR 230/14000 and TROUT 6000 (442 ft/nm) the same.
TEST(FlightGenerator, DescentPairsAreMeasuredAtTheCalibratedAirspeedHeld) {
  for (const int seed : {197, 88}) {
    SCOPED_TRACE(seed);
    FlightPlan p = seed == 197 ? AsDrawn(197, "MAPLL", Below(3000)) : AsDrawn(88, "KRATR", At(14000, 230));
    const std::vector<std::string> problems = PlanProblems(p);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(seed == 197 ? "PUYAL 6000 and MAPLL 3000B contradict each other"
                                           : "KRATR 14000 230 KT and TROUT 6000 contradict each other"),
              std::string::npos)
        << problems[0];
  }
}

// The FMC holds a speed at a descent fix for every fix after it. Seed 4461's
// crew typed 220 at TUMWA in the cruise, before PUYAL AT 6000 and a typed
// MAPLL 240/3000B: judged at MAPLL's 240 kt the pair stood, but VNAV flew
// 220 kt from TUMWA on, and 3000 ft over the 6.4 nm is steeper than idle with
// the speedbrake holds there. Flown, the aircraft held 437-445 ft/nm with the
// speedbrake out and crossed MAPLL 181 ft high. A speed at a climb fix is not
// held in the descent.
TEST(FlightGenerator, DescentPairsAreFlownAtASpeedHeldFromAnEarlierDescentFix) {
  const char* pair = "PUYAL 6000 and MAPLL 3000B 240 KT contradict each other";
  struct Case {
    const char* what;
    int tumwaKt;      // the crew's speed at TUMWA, 0 none
    int lavaaKt;      // a speed typed with the climb fix LAVAA's constraint, 0 none
    const char* why;  // the reason refused with, nullptr: the plan stands
  };
  for (const Case& c : {Case{"as drawn", 220, 0, "of idle with the speedbrake at 220 kt"},
                        Case{"TUMWA at MAPLL's speed", 240, 0, nullptr}, Case{"no speed typed", 0, 0, nullptr},
                        Case{"the speed at a climb fix", 0, 220, nullptr}}) {
    SCOPED_TRACE(c.what);
    FlightPlan p = AsDrawn(4461, "MAPLL", Below(3000, 240));
    // Flown without the route change its seed now draws as well.
    std::erase_if(p.events, [](const CrewEvent& e) { return e.kind == EventKind::kOffsetDescent ||
                                                            e.kind == EventKind::kMcpHighPastTd ||
                                                            e.kind == EventKind::kHoldPposClimb ||
                                                            e.kind == EventKind::kHoldAtClimbFix; });
    ASSERT_EQ(p.events.size(), 1u);
    ASSERT_EQ(p.events[0].kind, EventKind::kLegsSpeedCruise);
    ASSERT_EQ(p.route->legs[static_cast<size_t>(p.events[0].leg)].name, "TUMWA");
    if (c.tumwaKt > 0) p.events[0].value = c.tumwaKt;
    else p.events.clear();
    if (c.lavaaKt > 0) {
      bool typed = false;
      for (TypedConstraint& t : p.constraints) {
        if (p.route->legs[static_cast<size_t>(t.leg)].name != "LAVAA") continue;
        ASSERT_EQ(p.route->legs[static_cast<size_t>(t.leg)].part, LegPart::kClimb);
        t.constraint.speedKt = c.lavaaKt;
        t.altitudeOnly = false;
        typed = true;
      }
      ASSERT_TRUE(typed);
    }
    const std::vector<std::string> problems = PlanProblems(p);
    if (c.why == nullptr) {
      // Not refused for the slower speed held (over the legs less their
      // corners it may come to MAPLL above its 100 ft at 240 kt).
      for (const std::string& problem : problems) EXPECT_EQ(problem.find("at 220 kt"), std::string::npos) << problem;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(pair), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
  }
}

// A constraint is read where the turn at its fix passes nearest it, and LNAV
// begins a fly-by turn a lead before the arc's tangent point: the turn at
// MAPLL (some 77 degrees) passes nearest MAPLL well before the middle of its
// arc. Seeds 847 and 892 held PUYAL AT 6000 and a typed MAPLL 3000 (AT; AT OR
// BELOW), 6.7 nm apart measured to the arcs' middles, inside the 462 and 468
// ft/nm of idle with the speedbrake. Flown, seed 847's closest approach to
// PUYAL lay 6.47 nm before its closest approach to MAPLL (464 ft/nm), and
// MAPLL was crossed 151 ft high with the speedbrake out.
TEST(FlightGenerator, DescentPairsAreMeasuredToWhereTheirConstraintsAreRead) {
  struct Case {
    uint64_t seed;
    Constraint mapll;  // as drawn
    const char* pair;
  };
  for (const Case& c :
       {Case{847, At(3000, 250), "PUYAL 6000 and MAPLL 3000 250 KT contradict each other (3000 ft over 6.4 nm"},
        Case{892, Below(3000), "PUYAL 6000 and MAPLL 3000B contradict each other (3000 ft over 6.4 nm"}}) {
    SCOPED_TRACE(c.seed);
    const std::vector<std::string> problems = PlanProblems(AsDrawn(c.seed, "MAPLL", c.mapll));
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(c.pair), std::string::npos) << problems[0];
  }
}

// A crew is not given two descent constraints that contradict each other: a
// typed altitude drawn into such a pair moves to the nearest altitude that
// stands with the constraints around it, keeping its speed; where none does,
// the speed is typed alone, or nothing. Each seed below was refused for the
// pair as drawn (seeds 1-500 had 31 plans refused so, 7201-8000 had 44).
TEST(FlightGenerator, TypedDescentAltitudesAreDrawnWithinWhatTheWayFlownAllows) {
  struct Case {
    uint64_t seed;
    const char* fix;
    Constraint drawn;
    const char* typed;                   // the LEGS entry typed at the fix, nullptr none
    std::vector<int> refusedAltitudesFt;  // nearer the drawn one than the altitude typed
  };
  const std::vector<Case> cases = {
      // Under PUYAL AT 6000, 6.4 nm on: raised.
      {197, "MAPLL", Below(3000), "4000B", {}},
      // Over FOXTR AT 2000, 3.9 nm on past a 139-degree turn: lowered.
      {86, "RIVRS", At(4000), "3000", {}},
      // 18 nm over TROUT AT 6000 at 230 kt: lowered, the speed kept.
      {88, "KRATR", At(14000, 230), "230/13000", {}},
      // Under a typed BTG AT 8000, over FOXTR: 4000 is too steep for one,
      // 3000 for the other.
      {492, "RIVRS", At(4000, 250), "250/", {3000}},
      // Under BTG AT 8000 moved to 7000 (its own pair with FOXTR over the
      // way the turn at RIVRS is flown): lowered.
      {7201, "RIVRS", At(4000), "3000", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const FlightPlan p = KeptFlight(c.seed);
    EXPECT_EQ(PlanProblems(p), std::vector<std::string>{});
    const int leg = FindLeg(*p.route, c.fix);
    ASSERT_GE(leg, 0);
    std::string typed;
    for (const TypedConstraint& t : p.constraints)
      if (t.leg == leg) typed = ConstraintEntry(t.constraint, t.speedOnly, t.altitudeOnly);
    EXPECT_EQ(typed, c.typed ? c.typed : "");
    const std::string said = std::string(c.fix) + " " + ConstraintEntry(c.drawn, false, c.drawn.speedKt == 0) + " drawn, ";
    const auto rule = std::find_if(p.constraintRules.begin(), p.constraintRules.end(),
                                   [&](const std::string& r) { return r.rfind(said, 0) == 0; });
    ASSERT_NE(rule, p.constraintRules.end()) << ::testing::PrintToString(p.constraintRules);
    EXPECT_NE(rule->find("contradict each other"), std::string::npos) << *rule;

    // As drawn, and at each altitude nearer it, the plan is refused for a pair at the fix.
    std::vector<Constraint> refused = {c.drawn};
    for (const int ft : c.refusedAltitudesFt) refused.push_back({c.drawn.kind, ft, c.drawn.speedKt});
    for (size_t k = 0; k < refused.size(); ++k) {
      FlightPlan drawn = AsDrawn(c.seed, c.fix, c.drawn);
      for (TypedConstraint& t : drawn.constraints)
        if (t.leg == leg) t.constraint = refused[k];
      const std::vector<std::string> problems = PlanProblems(drawn);
      ASSERT_FALSE(problems.empty()) << refused[k].altitudeFt;
      EXPECT_NE(problems[0].find(" contradict each other"), std::string::npos) << problems[0];
      EXPECT_NE(problems[0].find(std::string(c.fix) + " " + std::to_string(refused[k].altitudeFt)), std::string::npos)
          << problems[0];
    }
  }
  // Over a range of seeds, no plan is refused for a pair that holds a typed
  // descent altitude.
  int fitted = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    fitted += static_cast<int>(p.constraintRules.size());
    for (const std::string& problem : SweptProblems(seed))
      for (const TypedConstraint& t : p.constraints) {
        const SampleLeg& fix = p.route->legs[static_cast<size_t>(t.leg)];
        if (t.speedOnly || fix.part != LegPart::kDescent) continue;
        EXPECT_FALSE(problem.rfind(fix.name + " ", 0) == 0 || problem.find(" and " + fix.name + " ") != std::string::npos)
            << "seed " << seed << ": " << problem;
      }
  }
  EXPECT_GT(fitted, 0);
}

// The rest of the turn at a pair's upper fix is flown on its own tracks, each
// in its own wind. Seed 1985 typed RIVRS AT 4000 (240 KT) before FOXTR AT
// 2000: from where RIVRS is read, 3.3 nm inside it in the 139-degree left
// turn, the turn goes on from about track 170 round to the leg's 101. Counted
// in the leg's 19 kt headwind the pair held 2012 ft of idle with the
// speedbrake for the 2000 it needs (1966 on the turn's own tracks, with 0-19
// kt of headwind), and was flown: the rest of the turn took
// 28 s at 230-246 kt over the ground (227 on the leg), VNAV's path deviation
// reached 303 ft with the speedbrake out and FOXTR was crossed at 2347 ft.
// The same pair in winds of equal headwind along the leg holds over the legs
// when the turn is flown into the wind and is refused when it is flown across
// and down it; into the wind the turn is tighter still over the ground, and
// the shortest way a turn flies (3.1 nm) refuses it.
TEST(FlightGenerator, DescentPairsCountTheWindOnTheTracksOfTheTurnAtTheUpperFix) {
  const FlightPlan seeded = AsDrawn(1985, "RIVRS", At(4000));
  const SampleRoute& r = *seeded.route;
  const int rivrs = FindLeg(r, "RIVRS");
  const int foxtr = FindLeg(r, "FOXTR");
  ASSERT_GE(rivrs, 0);
  ASSERT_GE(foxtr, 0);
  const SampleLeg& from = r.legs[static_cast<size_t>(rivrs)];
  const SampleLeg& to = r.legs[static_cast<size_t>(foxtr)];
  const double leg = CourseDeg(from.lat, from.lon, to.lat, to.lon);
  // The turn at RIVRS is to the left: its rest lies on tracks right of the leg's.
  ASSERT_LT(SignedTurnDeg(r, static_cast<size_t>(rivrs)), -90.0);
  constexpr int kWindKt = 40;  // 20 kt of headwind along the leg, 35 across it
  constexpr double kAcrossDeg = 60.0;
  struct Case {
    const char* wind;
    double fromDeg;  // 0: the plan's own winds
    const char* way;  // the way the refusal is judged over
  };
  for (const Case& c : {Case{"the plan's", 0.0, "4.1 nm, "},
                        Case{"into the turn", leg + kAcrossDeg, "3.1 nm as the shortest turn flies it, "},
                        Case{"across and down the turn", leg - kAcrossDeg, "4.1 nm, "}}) {
    SCOPED_TRACE(c.wind);
    FlightPlan p = seeded;
    if (c.fromDeg != 0.0)
      for (WindLayer& w : p.winds) w = {w.altitudeFt, static_cast<int>(std::lround(c.fromDeg + 360.0)) % 360, kWindKt};
    const std::vector<std::string> problems = PlanProblems(p);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(std::string("RIVRS 4000 240 KT and FOXTR 2000 contradict each other (2000 ft over ") +
                               c.way + "steeper than the"),
              std::string::npos)
        << problems[0];
  }
}

// After RIVRS's 139-degree left turn the aircraft does not roll out on the
// leg to FOXTR: it heads for FOXTR and meets the line only there. Seeds 3940
// (RIVRS 240/4000, ISA-30) and 4560 (RIVRS 230/4000, ISA-2) were flown that
// way, both with FOXTR's 2000 AT: from where the turn passed nearest RIVRS to
// FOXTR the flight records measure 3.41 and 3.42 nm, against the 4.2 nm of the
// legs less a circle's corners. Over the way flown idle with the speedbrake
// loses about 1700 ft of the 2000: the path deviation passed 300 ft with the
// speedbrake out and FOXTR was crossed at 2502 and 2385 ft. The shortest way
// a turn at the bank limit flies on from there is no longer than the way
// flown, and not much shorter: the pair is refused over it.
TEST(FlightGenerator, DescentPairsAreMeasuredOverTheShortestWayThroughALargeTurn) {
  struct Case {
    uint64_t seed;
    int rivrsKt;     // typed with RIVRS 4000
    double flownNm;  // along the flight record, nearest RIVRS to nearest FOXTR
    const char* refusal;
  };
  // No more than 0.5 nm under the way flown: some 250 ft of idle's height, as
  // much as the path check allows.
  constexpr double kShorterByNm = 0.5;
  for (const Case& c :
       {Case{3940, 240, 3.41,
             "RIVRS 4000 240 KT and FOXTR 2000 contradict each other (2000 ft over 3."},
        Case{4560, 230, 3.42,
             "RIVRS 4000 230 KT and FOXTR 2000 contradict each other (2000 ft over 3."}}) {
    SCOPED_TRACE(c.seed);
    const FlightPlan p = AsDrawn(c.seed, "RIVRS", At(4000, c.rivrsKt));
    const int rivrs = FindLeg(*p.route, "RIVRS");
    const int foxtr = FindLeg(*p.route, "FOXTR");
    ASSERT_GE(rivrs, 0);
    ASSERT_EQ(foxtr, rivrs + 1);
    double way = 0.0;
    for (const FlownPiece& piece :
         ShortestWay(p, RouteTurns(p), static_cast<size_t>(rivrs), static_cast<size_t>(foxtr)))
      way += piece.nm;
    EXPECT_LE(way, c.flownNm);
    EXPECT_GE(way, c.flownNm - kShorterByNm);
    const std::vector<std::string> problems = PlanProblems(p);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(c.refusal), std::string::npos) << problems[0];
  }
}

// The RIVRS/FOXTR family flown to the limit of idle with the speedbrake, each
// read from its flight record between the closest approaches:
// - 6273 (RIVRS 230/4000, 35 kt headwind after the turn) and 5054 (RIVRS
//   220/4000): 2000 ft over 4.03 and 3.65 nm flown; the speedbrake out 21 s
//   after RIVRS, the way down held some 470 ft/nm; FOXTR at 2274 and 2347 ft.
// - 5291 (BTG 240/8000, 70 kt of tailwind from 6000 ft up along the leg to
//   RIVRS, 14 kt below 5000 ft): 6000 ft over 14.32 nm flown; the speedbrake
//   out 22 s after BTG, the deviation 206 ft at 5500 ft and 289 ft at 2900,
//   FOXTR at 2225 ft. Over one mean wind for the leg, with the speedbrake out
//   from BTG, it held; slice by slice in the wind at each height, idle alone
//   until the crew answers DRAG REQUIRED, it comes to FOXTR 204 ft high, more
//   than the 150 ft its AT allows. The way LNAV flies it measures 14.41 nm.
// The same pair of 5291 in calm air, or with the wind turned into a headwind,
// holds.
TEST(FlightGenerator, DescentPairsFlownToTheLimitOfIdleWithTheSpeedbrakeAreRefused) {
  struct Case {
    uint64_t seed;
    double recordNm;  // along the flight record, nearest the upper fix to nearest the lower
    const char* upper;
    Constraint drawn;  // at the upper fix
    int needFt;
    const char* refusal;
  };
  constexpr const char* kSteeper = "steeper than the ";
  constexpr const char* kHigh = "comes to FOXTR ";
  constexpr const char* kFalls = "kt falls ";
  for (const Case& c :
       {Case{6273, 4.03, "RIVRS", At(4000, 230), 2000,
             "RIVRS 4000 230 KT and FOXTR 2000 contradict each other (2000 ft over 3.3 nm as the shortest turn flies it, "},
        Case{5054, 3.65, "RIVRS", At(4000, 220), 2000,
             "RIVRS 4000 220 KT and FOXTR 2000 contradict each other (2000 ft over 3.3 nm as the shortest turn flies it, "},
        Case{5291, 14.32, "BTG", At(8000, 240), 6000,
             "BTG 8000 240 KT and FOXTR 2000 contradict each other (6000 ft over 14."}}) {
    SCOPED_TRACE(c.seed);
    const FlightPlan p = FlownLevel(Typed(c.seed, c.upper, c.drawn));
    const std::vector<std::string> problems = PlanProblems(p);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    const std::string& why = problems[0];
    EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    if (why.find(kSteeper) != std::string::npos) {
      // Over the way the record measures, too, the pair is steeper than the
      // gradient the refusal gives.
      const double steepest = std::atof(why.c_str() + why.find(kSteeper) + std::strlen(kSteeper));
      EXPECT_LT(steepest * c.recordNm, c.needFt) << why;
    } else if (why.find(kFalls) != std::string::npos) {
      // Past the path's own limit on the way.
      EXPECT_GT(std::atof(why.c_str() + why.find(kFalls) + std::strlen(kFalls)), kPathDeviationFt) << why;
    } else {
      // Past the 150 ft an AT constraint is crossed within.
      ASSERT_NE(why.find(kHigh), std::string::npos) << why;
      EXPECT_GT(std::atof(why.c_str() + why.find(kHigh) + std::strlen(kHigh)), 150.0) << why;
    }
  }
  const FlightPlan seeded = FlownLevel(Typed(5291, "BTG", At(8000, 240)));
  for (const int turnDeg : {-1, 180}) {
    SCOPED_TRACE(turnDeg);
    FlightPlan p = seeded;
    for (WindLayer& w : p.winds)
      w = turnDeg < 0 ? WindLayer{w.altitudeFt, 0, 0} : WindLayer{w.altitudeFt, (w.fromDeg + turnDeg) % 360, w.speedKt};
    EXPECT_TRUE(PlanProblems(p).empty()) << ::testing::PrintToString(PlanProblems(p));
  }
}

// Seed 8019 (TUMWA 7000, PUYAL 6000, MAPLL 3000B; 316514 lb, ISA+18): the
// path comes to PUYAL at some 330 ft/min and breaks there to 3000 ft over
// 6.4 nm flown. Its record: the autopilot pitches over at 200 ft/min a second,
// VNAV holds the path at idle while the speed climbs 3 kt over 240, DRAG
// REQUIRED 11.5 s after the break and the speedbrake out 3 s later, 243 ft
// above the path 23 s after it; with the speedbrake the way down held 485
// ft/nm against the pair's 464, and MAPLL came 146 ft high, past the 100 ft
// an AT OR BELOW allows. Counted from the break at the speedbrake's gradient
// after only the count to DRAG REQUIRED, it came 0 ft high and passed. Where a crew event in
// the descent changes how PUYAL is come to (a hold leaves it at the holding
// speed), the pair is judged from the path alone, as before.
TEST(FlightGenerator, DescentPairsCountThePitchOverAndTheSpeedBandAtAPathBreak) {
  const FlightPlan seeded = AsDrawn(8019, "MAPLL", Below(3000));
  const std::vector<std::string> problems = PlanProblems(seeded);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  const std::string& why = problems[0];
  const std::string refusal =
      "PUYAL 6000 and MAPLL 3000B contradict each other (3000 ft over 6.4 nm, idle with the "
      "speedbrake at 240 kt comes to MAPLL ";
  ASSERT_EQ(why.rfind(refusal, 0), 0u) << why;
  // Past the 100 ft an AT OR BELOW may be crossed on the wrong side by.
  EXPECT_GT(std::atof(why.c_str() + refusal.size()), kWrongSideFt) << why;

  FlightPlan held = seeded;
  held.events.push_back(CrewEvent{EventKind::kHoldPposDescent});
  EXPECT_TRUE(PlanProblems(held).empty()) << ::testing::PrintToString(PlanProblems(held));

  // Seed 5281: PUYAL 6000 to MAPLL 230/3000, come to by a direct-to PUYAL in
  // the cruise (the legs before it, with TUMWA 3000A, left out of the route).
  // Flown, MAPLL was crossed at 3104 ft, inside the crew's 150 ft: the pair is
  // judged by the path and the speed alone, not from a level entry at PUYAL.
  const FlightPlan direct = KeptFlight(5281);
  EXPECT_TRUE(PlanProblems(direct).empty()) << ::testing::PrintToString(PlanProblems(direct));
}

// Begun a lead early, a turn passes nearest its fix before the middle of its
// arc: on the way in it cuts more than half its corner, the more the larger
// the turn (PUYAL turns some 5 degrees, MAPLL 77); the route's ends have none.
TEST(FlightGenerator, ATurnBegunEarlyPassesNearestItsFixBeforeTheMiddleOfItsArc) {
  FlightPlan p = KeptFlight(847);
  const SampleRoute& r = *p.route;
  const std::vector<FixTurn> turns = RouteTurns(p);
  const int mapll = FindLeg(r, "MAPLL");
  const int puyal = FindLeg(r, "PUYAL");
  ASSERT_GE(mapll, 0);
  ASSERT_GE(puyal, 0);
  const FixTurn& m = turns[static_cast<size_t>(mapll)];
  const FixTurn& u = turns[static_cast<size_t>(puyal)];
  EXPECT_GT(m.readCutNm, m.halfCornerNm);
  EXPECT_LT(u.readCutNm, m.readCutNm);
  EXPECT_EQ(turns.front().readCutNm, 0.0);
  EXPECT_EQ(turns.back().readCutNm, 0.0);
}

// The figure is the aircraft's own drag against its idle thrust: faster is
// steeper, heavier and downwind shallower.
// A pair entered faster than it is flown slows on the way down, and the
// kinetic energy given up is height the path cannot lose at idle. Seed 1096's
// KRATR 13000 (250 KT) and TROUT 6000 held 386 ft/nm against the 394 ft/nm of
// idle with the speedbrake at 240 kt: 151 ft to spare, less than the 342 ft
// of slowing from 250 to 240 kt at 13000 ft on an ISA+27 day. Flown, VNAV held
// the path 180 ft high with the speedbrake out, and the slowing at 10000 ft
// took it 392 ft above.
TEST(FlightGenerator, DescentPairsCountTheEnergyOfSlowingOnTheWay) {
  const std::vector<std::string> problems = PlanProblems(AsDrawn(1096, "KRATR", At(13000)));
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("KRATR 13000 250 KT and TROUT 6000 contradict each other (7000 ft over 18.1 nm, "
                             "342 ft more slowing from 250 to 240 kt"),
            std::string::npos)
      << problems[0];
}

// The height of the energy given up slowing, (V1^2 - V2^2) / 2g in true
// airspeed: none without slowing, adding up over steps, about V dV / g for a
// small step, more where the air is thinner or warmer.
TEST(FlightGenerator, SlowingGivesUpTheHeightOfItsKineticEnergy) {
  struct Case {
    double altitudeFt, fromKt, toKt, isaC;
  };
  for (const Case& c : {Case{13000.0, 250.0, 240.0, 27.0}, Case{8000.0, 300.0, 240.0, 0.0},
                        Case{4000.0, 240.0, 220.0, -20.0}}) {
    SCOPED_TRACE(c.altitudeFt);
    const double whole = SlowDownHeightFt(c.altitudeFt, c.fromKt, c.toKt, c.isaC);
    EXPECT_GT(whole, 0.0);
    EXPECT_EQ(SlowDownHeightFt(c.altitudeFt, c.toKt, c.fromKt, c.isaC), 0.0);
    EXPECT_EQ(SlowDownHeightFt(c.altitudeFt, c.toKt, c.toKt, c.isaC), 0.0);
    const double middle = (c.fromKt + c.toKt) / 2.0;
    // Sums of squares: exact but for rounding.
    EXPECT_NEAR(SlowDownHeightFt(c.altitudeFt, c.fromKt, middle, c.isaC) +
                    SlowDownHeightFt(c.altitudeFt, middle, c.toKt, c.isaC),
                whole, 1e-6);
    EXPECT_GT(SlowDownHeightFt(c.altitudeFt + 5000.0, c.fromKt, c.toKt, c.isaC), whole);
    EXPECT_GT(SlowDownHeightFt(c.altitudeFt, c.fromKt, c.toKt, c.isaC + 10.0), whole);
  }
}

TEST(FlightGenerator, IdleSpeedbrakeGradientFollowsSpeedWeightAndWind) {
  const double base = IdleSpeedbrakeGradientFtPerNm(330000.0, 8000.0, 240.0, 0.0, 0.0);
  EXPECT_GT(base, 0.0);
  EXPECT_GT(IdleSpeedbrakeGradientFtPerNm(330000.0, 8000.0, 280.0, 0.0, 0.0), base);
  EXPECT_LT(IdleSpeedbrakeGradientFtPerNm(400000.0, 8000.0, 240.0, 0.0, 0.0), base);
  EXPECT_LT(IdleSpeedbrakeGradientFtPerNm(330000.0, 8000.0, 240.0, 0.0, 50.0), base);
  // Stowed, the handle adds no drag: idle alone is shallower.
  EXPECT_LT(IdleGradientFtPerNm(330000.0, 8000.0, 240.0, 0.0, 0.0, 0), base);
  EXPECT_DOUBLE_EQ(IdleGradientFtPerNm(330000.0, 8000.0, 240.0, 0.0, 0.0, kSpeedbrakeFlightDetent), base);
}


// An offset entered just after the T/C, inside the turn at a speed-constrained
// climb fix the aircraft reaches level, cuts the corner out of a slow-down the
// FMC had begun along the route: seed 1224 (OLM 240/6000A, turning left, FL150,
// offset L09 23 s after the T/C) reached OLM's bisector 47 s after the offset
// with 77 kt to lose, and crossed at 274.8 kt; seed 1159 (FL130, L06) at 247.3
// kt. Such offsets go to the outside of the turn, the rule said in the plan.
TEST(FlightGenerator, OffsetsStayOutsideTheTurnsOfSpeedConstrainedClimbFixesReachedLevel) {
  struct Case {
    uint64_t seed;
    int flown;  // the offset flown, nm (negative left)
  };
  for (const Case& c : {Case{1224, 9}, Case{1159, 6}}) {
    const FlightPlan p = KeptFlight(c.seed);
    bool offset = false;
    for (const CrewEvent& e : p.events)
      if (e.kind == EventKind::kOffset) {
        offset = true;
        EXPECT_EQ(e.value, c.flown) << c.seed;
      }
    EXPECT_TRUE(offset) << c.seed;
    ASSERT_EQ(p.eventRules.size(), 1u) << c.seed;
    EXPECT_NE(p.eventRules[0].find("to the outside of the turn at"), std::string::npos) << p.eventRules[0];
    EXPECT_NE(p.eventRules[0].find("OLM 240 KT (turning left"), std::string::npos) << p.eventRules[0];
  }
  // Over a range of seeds: no offset lies inside such a turn, and as many
  // offsets are flown as drawn (moved, not withheld, where the turns agree).
  int offsets = 0, moved = 0;
  for (uint64_t seed = 1; seed <= 1400; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    const SampleRoute& r = *p.route;
    double along = 0.0;
    for (size_t i = 0; i < r.legs.size(); ++i) {
      if (i > 0) along += DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
      if (r.legs[i].part != LegPart::kClimb || p.ConstraintAt(i).speedKt == 0) continue;
      if (along * kSteepestClimbToCruiseFtPerNm < p.cruiseFt - r.elevationFt) continue;  // passed in the climb
      const double turn = SignedTurnDeg(r, i);
      for (const CrewEvent& e : p.events) {
        if (e.kind != EventKind::kOffset) continue;
        EXPECT_FALSE((turn >= 1.0 && e.value > 0) || (turn <= -1.0 && e.value < 0))
            << "seed " << seed << ": " << PlanSummary(p) << " inside the turn at " << r.legs[i].name;
      }
    }
    for (const CrewEvent& e : p.events) offsets += e.kind == EventKind::kOffset ? 1 : 0;
    moved += static_cast<int>(p.eventRules.size());
  }
  EXPECT_GT(moved, 0);
  EXPECT_GT(offsets, moved);
}

// The FMC refuses an offset with no leg left to fly it on before the arrival
// (INVALID ENTRY): a crew is not given one there. A flight that reaches its
// cruise, heavy and hot, as OLM (where OLM5 begins) is sequenced, or that
// goes direct to BTG, the approach's transition, before its offset, was
// drawn an offset the FMC then refused three times. The first plan of each
// kind is found among the seeds, as draws move when the generator grows.
TEST(FlightGenerator, OffsetsAreGivenOnlyWithALegToFlyThemOnBeforeTheArrival) {
  for (const char* why : {"past where OLM is sequenced", "the direct-to BTG before it"}) {
    uint64_t found = 0;
    for (uint64_t seed = 1; seed <= 3000 && found == 0; ++seed) {
      const FlightPlan p = ComposeFlight(seed);
      for (const std::string& rule : p.eventRules)
        if (rule.rfind("offset", 0) == 0 && rule.find("withheld") != std::string::npos && rule.find(why) != std::string::npos)
          found = seed;
      if (found == 0) continue;
      for (const CrewEvent& e : p.events) EXPECT_NE(e.kind, EventKind::kOffset) << seed << ": " << PlanSummary(p);
    }
    EXPECT_NE(found, 0u) << why;
  }
}

// An offset in the descent is drawn only where the descent (by the model)
// begins before the last fix an offset can be entered toward: past it the
// FMC has no leg to offset and refuses the entry. Where the draw finds no
// such place, it gives no event and says why (counted apart from the plans
// changed: nothing drawn was taken away).
TEST(FlightGenerator, OffsetsInTheDescentAreGivenOnlyWhereTheDescentBeginsBeforeTheArrival) {
  struct Case {
    uint64_t seed;
    const char* why;  // empty: the offset is drawn
  };
  // Seed 451: the T/D flown 15 nm past the model's, the entry came after
  // N46W122 was sequenced.
  for (const Case& c : {Case{101, "past where N46W122 is sequenced"}, Case{183, "the direct-to"},
                        Case{451, "past where N46W122 is sequenced"}, Case{249, ""}}) {
    const FlightPlan p = KeptFlight(c.seed);
    std::string said;
    for (const std::string& why : p.notDrawn) said += why;
    EXPECT_EQ(p.HasEvent(EventKind::kOffsetDescent), c.why[0] == '\0') << c.seed << ": " << PlanSummary(p);
    if (c.why[0] != '\0') {
      EXPECT_NE(said.find(std::string("offset in the descent: ")), std::string::npos) << said;
      EXPECT_NE(said.find(c.why), std::string::npos) << said;
    }
  }
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    for (const CrewEvent& e : p.events) {
      if (e.kind == EventKind::kOffsetDescent) {
        EXPECT_EQ(DescentOffsetNotFlown(p, e), "") << seed;
      }
    }
  }
}

// The nm along a route from the runway to each of its fixes.
std::vector<double> FixesAlongNm(const SampleRoute& r) {
  std::vector<double> along(r.legs.size(), r.departureExtraNm + r.firstFixNm);
  for (size_t i = 1; i < r.legs.size(); ++i)
    along[i] = along[i - 1] + DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
  return along;
}

std::string Said(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "; ";
  return all;
}

// The routes into KPDX by its approach's BTG transition begin their descent
// on the leg to BTG (where the FMC offsets nothing: an approach is joined on
// its own track) or the one before. An offset in the descent wanted there is
// flown by Yakima with a waypoint on the long leg back west, nearly on the
// line from YKM and 12 nm before BTG (room to rejoin before the transition),
// the last fix an offset is entered toward; drawn there, it is given where
// the descent by the model, with its margin, begins before that waypoint is
// sequenced, and no direct-to before it has gone past it. Flights drawn
// before keep their routes; a flight left free for an arrival change keeps
// it (no offset goes with a change).
// The events that wait for the cruise (DES NOW once it has begun, the
// cruise's own events) are drawn only where the climb and the descent leave
// the cruise they wait for. Seed 35: FL180 at 387000 lb and ISA+27 is reached
// only where the descent begins, and DES NOW waited for a cruise that never
// came. Seed 435: LAM 13000 under FL150 (the climb held at DET 9000) leaves
// about 8 nm, and the crew's speed at LAM found LAM already sequenced.
TEST(FlightGenerator, EventsWaitingForTheCruiseAreDrawnOnlyWhereTheModelLeavesOne) {
  struct Case {
    uint64_t seed;
    EventKind kind;
    int waitedNm;
  };
  for (const Case& c : {Case{35, EventKind::kDescentNow, kShortestCruiseNm},
                        Case{435, EventKind::kLegsSpeedCruise, kShortestCruiseWithEventsNm}}) {
    const FlightPlan p = ComposeFlight(c.seed);
    EXPECT_FALSE(p.HasEvent(c.kind)) << c.seed << ": " << PlanSummary(p);
    EXPECT_LT(CrewCruiseNm(p, p.cruiseFt), c.waitedNm) << c.seed;
    EXPECT_NE(Said(p.notDrawn).find(std::string(EventName(c.kind)) + ": the climb and the descent leave "),
              std::string::npos)
        << c.seed << ": " << Said(p.notDrawn);
  }
  const auto cruiseEvent = [](EventKind k) {
    return k == EventKind::kHoldPposCruise || k == EventKind::kDirectCruise || k == EventKind::kOffset ||
           k == EventKind::kNewCruiseLevel || k == EventKind::kLegsSpeedCruise || k == EventKind::kVnavSpeed;
  };
  int withheld = 0;
  for (const DrawMix mix : {DrawMix::kCurrent, DrawMix::kBeforeOtherAirports}) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const FlightPlan p = ComposeFlight(seed, mix);
      const double cruiseNm = CrewCruiseNm(p, p.cruiseFt);
      // The descent's caps only ever take cruise away.
      EXPECT_LE(cruiseNm, ModelCruiseNm(p, p.cruiseFt) + 1e-9) << seed;
      for (const CrewEvent& e : p.events) {
        if (e.kind == EventKind::kDescentNow) {
          EXPECT_GE(cruiseNm, kShortestCruiseNm) << seed;
        }
        if (cruiseEvent(e.kind)) {
          EXPECT_GE(cruiseNm, kShortestCruiseWithEventsNm) << seed << " " << EventName(e.kind);
        }
      }
      withheld += Said(p.notDrawn).find("the climb and the descent leave ") != std::string::npos;
    }
  }
  EXPECT_GT(withheld, 0);
}

// A cap at a descent fix under the level ends the cruise no later than the
// steepest path the aircraft holds (idle, the speedbrake out) reaches it
// from the level: the lower the cap, the earlier. A cap at the level, or
// none, leaves the cruise of the model without caps.
TEST(FlightGenerator, CapsInTheDescentShortenTheCruiseTheCrewActsIn) {
  FlightPlan p = ComposeFlight(435);
  ASSERT_EQ(p.cruiseFt, 15000);
  size_t lam = 0;
  while (lam < p.route->legs.size() && p.route->legs[lam].name != "LAM") ++lam;
  ASSERT_LT(lam, p.route->legs.size());
  ASSERT_EQ(p.route->legs[lam].part, LegPart::kDescent);
  const auto cruiseWithLamAt = [&](int capFt) {
    FlightPlan trial = p;
    for (TypedConstraint& t : trial.constraints)
      if (static_cast<size_t>(t.leg) == lam) t.constraint = At(capFt);
    return CrewCruiseNm(trial, trial.cruiseFt);
  };
  const double atLevel = cruiseWithLamAt(15000), at14000 = cruiseWithLamAt(14000), at13000 = cruiseWithLamAt(13000);
  EXPECT_LT(at13000, at14000);
  EXPECT_LT(at14000, atLevel);
  EXPECT_LE(atLevel, ModelCruiseNm(p, p.cruiseFt) + 1e-9);
  // 1000 ft more to lose by LAM takes at least 1000 ft over the steepest
  // gradient the aircraft holds there (the speedbrake out, heaviest, into the
  // strongest headwind drawn) of the cruise.
  const double weight = p.TakeoffWeightLb();
  const double steepest = IdleSpeedbrakeGradientFtPerNm(weight, 13500.0, 300.0, p.isaDeviationC, -kMaxWindKt);
  EXPECT_GE(at14000 - at13000, 1000.0 / steepest);
}

TEST(FlightGenerator, OffsetsInTheDescentWantedByBtgAreFlownOnALegBeforeIt) {
  const SampleRoute& by = SampleRoutes()[DescentOffsetRoute()];
  const int w = FindLeg(by, "N45W122");
  ASSERT_GT(w, 0);
  EXPECT_EQ(by.lastOffsetLeg1, w);
  EXPECT_EQ(by.legs[static_cast<size_t>(w) - 1].name, "YKM");
  EXPECT_EQ(by.legs[static_cast<size_t>(w) + 1].name, "BTG");
  // Nearly on the line: a turn of a few degrees at the waypoint, 12 nm to BTG.
  EXPECT_LT(std::fabs(SignedTurnDeg(by, static_cast<size_t>(w))), 5.0);
  const SampleLeg& wp = by.legs[static_cast<size_t>(w)];
  const SampleLeg& btg = by.legs[static_cast<size_t>(w) + 1];
  EXPECT_NEAR(DistanceNm(wp.lat, wp.lon, btg.lat, btg.lon), 12.0, 1.0);
  EXPECT_FALSE(by.intoStar);

  struct Case {
    uint64_t seed;
    const char* why;  // empty: the offset is drawn on the leg to the waypoint
  };
  for (const Case& c : {Case{7, ""}, Case{68, ""}, Case{101, ""}, Case{231, "the direct-to BTG before it"},
                        Case{192, "past where N45W122 is sequenced"}}) {
    const FlightPlan p = ComposeFlight(c.seed);
    EXPECT_EQ(p.route, &by) << c.seed << ": " << PlanSummary(p);
    EXPECT_EQ(p.HasEvent(EventKind::kOffsetDescent), c.why[0] == '\0') << c.seed << ": " << PlanSummary(p);
    if (c.why[0] != '\0') {
      EXPECT_NE(Said(p.notDrawn).find(c.why), std::string::npos) << c.seed << ": " << Said(p.notDrawn);
    }
    for (const CrewEvent& e : p.events) {
      if (e.kind != EventKind::kOffsetDescent) continue;
      EXPECT_EQ(DescentOffsetNotFlown(p, e), "") << c.seed;
      // Entered just after the T/D, as ATC gives it once the descent is under way.
      EXPECT_GE(e.delaySeconds, 5);
      EXPECT_LE(e.delaySeconds, 20);
    }
    EXPECT_NE(KeptFlight(c.seed).route, &by) << c.seed;
  }
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    if (p.route != &by) continue;
    // Never with an arrival change: the flight was drawn for its offset.
    EXPECT_EQ(PlannedArrivalChange(p), nullptr) << seed << ": " << PlanSummary(p);
  }
}

// On a route into a STAR the descent begins on the STAR, which no offset is
// flown on: an offset in the descent wanted there is given in the cruise on
// part of those flights (not one left free for an arrival change), where the
// cruise (by the climb model, with its margin) begins before the STAR's first
// fix is sequenced, lasts for the crew's work, and the offset lies outside the
// turns of speed-constrained climb fixes reached level. Drawn so, nothing is
// moved or withheld; where it cannot be, nothing is drawn, and why is said.
TEST(FlightGenerator, OffsetsInTheDescentWantedIntoAStarAreGivenInTheCruise) {
  struct Case {
    uint64_t seed;
    const char* why;  // empty: the offset is given in the cruise
  };
  for (const Case& c : {Case{37, ""}, Case{43, ""}, Case{262, ""}, Case{34, "the cruise leaves no room for the crew's work"},
                        Case{358, "past where OLM is sequenced"}, Case{430, "the direct-to PUYAL before it"}}) {
    const FlightPlan p = ComposeFlight(c.seed);
    const SampleRoute& r = *p.route;
    EXPECT_TRUE(r.intoStar) << c.seed << ": " << PlanSummary(p);
    const std::string said = Said(p.notDrawn);
    EXPECT_NE(said.find("offset in the descent: "), std::string::npos) << c.seed << ": " << said;
    EXPECT_FALSE(p.HasEvent(EventKind::kOffsetDescent)) << c.seed;
    EXPECT_EQ(p.HasEvent(EventKind::kOffset), c.why[0] == '\0') << c.seed << ": " << PlanSummary(p);
    for (const std::string& rule : p.eventRules) {
      EXPECT_EQ(rule.find("offset"), std::string::npos) << c.seed << ": " << rule;
    }
    if (c.why[0] != '\0') {
      const size_t instead = said.find("offset in the cruise, in place of the descent's: ");
      ASSERT_NE(instead, std::string::npos) << c.seed << ": " << said;
      EXPECT_NE(said.find(c.why, instead), std::string::npos) << c.seed << ": " << said;
      continue;
    }
    const std::vector<double> along = FixesAlongNm(r);
    for (const CrewEvent& e : p.events) {
      if (e.kind != EventKind::kOffset) continue;
      // Entered before the STAR's first fix (the turn there begins no later
      // than the fix itself), at the highest cruise ground speed.
      const double enteredNm = ClimbGroundNm(p, p.cruiseFt) + kCruiseModelMarginNm + 480.0 / 3600.0 * e.delaySeconds;
      EXPECT_LT(enteredNm, along[static_cast<size_t>(r.lastOffsetLeg1)]) << c.seed;
      EXPECT_GE(ModelCruiseNm(p, p.cruiseFt), kShortestCruiseWithEventsNm) << c.seed;
    }
  }
}

// Every kind of crew event is flown on at least 20 of 500 accepted plans, in
// any range of seeds, the offsets moved outside the turns among them.
TEST(FlightGenerator, EveryCrewEventIsFlownOftenInAnyRangeOfSeeds) {
  const std::vector<EventKind> kinds = {
      EventKind::kHoldAtFix,    EventKind::kHoldPposCruise, EventKind::kHoldPposDescent, EventKind::kDescentNow,
      EventKind::kDirectCruise, EventKind::kDirectDescent,  EventKind::kOffset,          EventKind::kNewCruiseLevel,
      EventKind::kLegsSpeedCruise, EventKind::kVnavSpeed, EventKind::kDirectOffVectors};
  for (const uint64_t start : {1ull, 1101ull}) {
    std::map<EventKind, int> count;
    for (uint64_t seed = start; seed < start + 500; ++seed) {
      const FlightPlan& p = SweptPlan(seed);
      if (!SweptProblems(seed).empty()) continue;
      for (const CrewEvent& e : p.events) ++count[e.kind];
    }
    for (const EventKind k : kinds) EXPECT_GE(count[k], 20) << EventName(k) << " from seed " << start;
  }
}

// A new CRZ ALT is a step climb or a step descent of 1000 to 4000 ft, both
// drawn often: up to the maximum altitude for the weight and the route's
// ceiling, down to the lowest cruise level and never to or below a descent
// constraint's floor (a controller clears no level under the arrival's own).
TEST(FlightGenerator, NewCruiseLevelsAreStepClimbsAndStepDescents) {
  int climbs = 0, descents = 0;
  for (uint64_t seed = 1; seed <= 1100; ++seed) {
    const FlightPlan& p = SweptPlan(seed);
    const SampleRoute& r = *p.route;
    for (const CrewEvent& e : p.events) {
      if (e.kind != EventKind::kNewCruiseLevel) continue;
      SCOPED_TRACE("seed " + std::to_string(seed) + ": " + PlanSummary(p));
      const int step = e.value - p.cruiseFt;
      EXPECT_NE(step, 0);
      EXPECT_LE(std::abs(step), 4000);
      EXPECT_EQ(step % 1000, 0);
      EXPECT_GE(e.value, kLowestCruiseFt);
      EXPECT_LE(e.value, MaxAltitudeFt(p.TakeoffWeightLb()));
      EXPECT_LE(e.value, r.ceilingFt);
      for (size_t i = 0; i < r.legs.size(); ++i) {
        if (r.legs[i].part == LegPart::kDescent) {
          EXPECT_GT(e.value, p.ConstraintAt(i).Floor()) << r.legs[i].name;
        }
      }
      (step > 0 ? climbs : descents) += 1;
    }
  }
  EXPECT_GE(climbs, 20);
  EXPECT_GE(descents, 20);
  // Seed 527, OLM 230/4000A reached in the cruise at FL130: drawn down to
  // FL110, it was crossed at 254 kt; it steps up instead.
  const FlightPlan p = KeptFlight(527);
  ASSERT_TRUE(p.HasEvent(EventKind::kNewCruiseLevel));
  for (const CrewEvent& e : p.events) {
    if (e.kind == EventKind::kNewCruiseLevel) {
      EXPECT_GT(e.value, p.cruiseFt) << PlanSummary(p);
    }
  }
}

// The crew stows the speedbrake back on the path only once the aircraft has
// slowed to the speed VNAV commands: seed 1360, slowing on the path to MAPLL
// 220/4000B after a direct-to, had it stowed at 230.6 kt as the deviation came
// to zero, gained speed again and crossed MAPLL at 231.2 kt.
TEST(FlightGenerator, TheSpeedbrakeStaysOutUntilTheCommandedSpeedIsReached) {
  const std::string text = WriteScenario(KeptFlight(1360));
  const size_t stow = text.find("crew when 326 > 0 and");
  ASSERT_NE(stow, std::string::npos);
  const std::string line = text.substr(stow, text.find('\n', stow) - stow);
  EXPECT_NE(line.find("SystemsRecord.verticalDeviation <= 0"), std::string::npos) << line;
  EXPECT_NE(line.find("aircraft.cas <= SystemsRecord.commandedSpeed"), std::string::npos) << line;
  EXPECT_NE(line.find("do token 326 0"), std::string::npos) << line;
}

// A level is drawn among those the climb and the descent leave a cruise at:
// FL210, the ceiling of the route to Portland by Olympia, holds for a light
// aircraft on a cold day, but the maximum take-off weight on a hot day with a
// jet behind it down the arrival climbs and descends over most of the route.
// Composed, no plan's level is lowered after the draw.
TEST(FlightGenerator, LevelsAreDrawnAmongThoseTheRouteHolds) {
  struct Case {
    const char* name;
    bool heavy;
    int isaDeviationC;
    int windFromDeg, windKt;  // at the level, from the north: behind on the way south
    bool below;
  };
  const Case cases[] = {
      {"heavy, hot, 100 kt behind", true, kMaxIsaDeviationC, 0, kMaxWindKt, true},
      {"light, cold, 100 kt ahead", false, -kMaxIsaDeviationC, 180, kMaxWindKt, false},
      {"light, cold, calm", false, -kMaxIsaDeviationC, 0, 5, false},
  };
  auto plan = [](const Case& c, int levelFt) {
    FlightPlan p = KeptFlight(1);
    p.route = &SampleRoutes()[0];
    p.constraints.clear();
    p.events.clear();
    p.maxTakeoffWeight = c.heavy;
    p.fuelGallons = c.heavy ? (kMaxTakeoffWeightLb - kTypedZeroFuelWeightLb) / kFuelLbPerGallon - 20.0
                            : kLightestFuelGallons;
    p.isaDeviationC = c.isaDeviationC;
    p.cruiseFt = levelFt;
    p.winds = {{0, c.windFromDeg, 10}, {5000, c.windFromDeg, 30}, {13000, c.windFromDeg, 60},
               {levelFt, c.windFromDeg, c.windKt}};
    return p;
  };
  ASSERT_EQ(SampleRoutes()[0].ceilingFt, 21000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FlightPlan p = plan(c, 21000);
    const int highest = HighestHeldLevelFt(p, 21000, kShortestCruiseNm);
    EXPECT_EQ(highest < 21000, c.below) << highest;
    EXPECT_EQ(HighestHeldLevelFt(p, highest, kShortestCruiseNm), highest);
    // A longer cruise needed holds at no higher level.
    EXPECT_LE(HighestHeldLevelFt(p, 21000, kShortestCruiseWithEventsNm), highest);
  }
  // Composed plans keep the cruise they were drawn for (their typed caps
  // aside), with no rule that lowered a level.
  int below = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    FlightPlan p = ComposeFlight(seed);
    bool cruiseEvents = false;
    for (const CrewEvent& e : p.events)
      cruiseEvents = cruiseEvents || e.kind == EventKind::kHoldPposCruise || e.kind == EventKind::kDirectCruise ||
                     e.kind == EventKind::kOffset || e.kind == EventKind::kNewCruiseLevel ||
                     e.kind == EventKind::kLegsSpeedCruise || e.kind == EventKind::kVnavSpeed;
    p.constraints.clear();
    if (p.cruiseFt > kLowestCruiseFt) {
      EXPECT_GE(ModelCruiseNm(p, p.cruiseFt), cruiseEvents ? kShortestCruiseWithEventsNm : kShortestCruiseNm)
          << "seed " << seed;
    }
    below += p.cruiseFt < p.route->ceilingFt ? 1 : 0;
  }
  EXPECT_GT(below, 0);
}

// The model against flights flown, the plans as composed: where the aircraft
// levelled (T/C) and the FMC's T/D before takeoff (PerfRecord.todDistance),
// nm from the runway, read from their records. Each within the model's
// margin.
TEST(FlightGenerator, ClimbAndDescentModelMeetsFlightsFlown) {
  struct Flown {
    uint64_t seed;
    int levelFt;
    double topOfClimbNm, topOfDescentNm;
  };
  const Flown flights[] = {
      {14, 29000, 105.5, 147.2},   // the maximum take-off weight, ISA-30, capped at ELMAA 5000
      {47, 26000, 104.5, 161.1},   // ISA+30 by Yakima
      {323, 14000, 20.6, 81.7},    // light, ISA-30, by Olympia
      {379, 15000, 39.8, 76.9},    // the maximum take-off weight, ISA+30, north from Portland
      {167, 11000, 24.3, 92.9},    // held at BTG 5000B after the turn back north
  };
  for (const Flown& f : flights) {
    FlightPlan p = KeptFlight(f.seed);
    // Flown before climb caps beyond 35 nm were drawn: without one.
    const int farCap = FarClimbCapIndex(p);
    if (farCap >= 0) p.constraints.erase(p.constraints.begin() + farCap);
    ASSERT_EQ(p.cruiseFt, f.levelFt) << f.seed;
    EXPECT_NEAR(ClimbGroundNm(p, p.cruiseFt), f.topOfClimbNm, kCruiseModelMarginNm) << f.seed;
    EXPECT_NEAR(TopOfDescentNm(p, p.cruiseFt), f.topOfDescentNm, kCruiseModelMarginNm) << f.seed;
  }
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// Seed 10517 typed KRATR 250/10000B in the descent: the descent path, built
// through KRATR once the route was executed, lowered its speed to the 240 kt
// of the descent's speed transition at 10000 ft, and the scenario's check of
// the 250 typed failed before the flight. A speed typed faster than the
// transition at its altitude is checked between the two; any other as typed.
TEST(FlightGenerator, ASpeedTypedAtTheDescentTransitionAltitudeMayBeLoweredToIt) {
  struct Case {
    const char* what;
    const char* fix;
    Constraint typed;
    std::vector<std::string> checks;
  };
  const Case cases[] = {
      {"250 at 10000 ft in the descent", "KRATR", Below(10000, 250),
       {"expect field RTE1.leg[5].speed >= 240\n", "expect field RTE1.leg[5].speed <= 250\n"}},
      {"240 at 10000 ft: nothing to lower", "KRATR", Below(10000, 240), {"expect field RTE1.leg[5].speed == 240\n"}},
      {"250 at 11000 ft", "KRATR", Below(11000, 250), {"expect field RTE1.leg[5].speed == 250\n"}},
      {"250 at 10000 ft in the climb", "SUMMA", At(10000, 250), {"expect field RTE1.leg[3].speed == 250\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan p = KeptFlight(10517);
    const int leg = FindLeg(*p.route, c.fix);
    ASSERT_GE(leg, 0);
    p.constraints = {{leg, c.typed, false, false}};
    const std::string text = WriteScenario(p);
    for (const std::string& check : c.checks) EXPECT_NE(text.find(check), std::string::npos) << check << text;
    if (c.checks.size() == 1) {
      EXPECT_EQ(text.find("speed >= 240"), std::string::npos);
    }
  }
}


// A leg `nm` on from (lat, lon) on a true course (flat over a few miles).
SampleLeg LegAlong(const char* name, double lat, double lon, double courseDeg, double nm) {
  const double c = courseDeg * std::numbers::pi / 180.0;
  return SampleLeg{name, lat + nm * std::cos(c) / 60.0,
                   lon + nm * std::sin(c) / (60.0 * std::cos(lat * std::numbers::pi / 180.0)), {}, LegPart::kDescent};
}

// A turn back wider than a fly-by takes (150 degrees; PANS-OPS designs fly-by
// turns of at most 120) is flown over its fix: passed overhead, nothing cut off
// the way in, and the way out longer than the leg by the turn from the fix and
// the line from it to the next fix. The two models of the generator agree: the
// way out as flown step by step (LNAV's steering over the fix and on from the
// roll-out) against the still-air arc and tangent, within 150 ft of an AT at
// the 450 ft/nm of the steepest idle path. A 140-degree turn stays a fly-by.
TEST(FlightGenerator, ATurnBackIsFlownOverItsFix) {
  struct Case {
    double turnDeg;
    double legOutNm;
    bool flownOver;
  };
  for (const Case& c : {Case{165.0, 12.0, true}, Case{-170.0, 20.0, true}, Case{155.0, 8.0, true},
                        Case{140.0, 12.0, false}}) {
    SCOPED_TRACE(c.turnDeg);
    SampleRoute r;
    r.legs.push_back({"PREV", 45.0, -122.0, {}, LegPart::kDescent});
    r.legs.push_back(LegAlong("INTO", 45.0, -122.0, 0.0, 10.0));
    r.legs.push_back(LegAlong("TURN", r.legs[1].lat, r.legs[1].lon, 0.0, 15.0));
    const double out = std::fmod(c.turnDeg + 360.0, 360.0);
    r.legs.push_back(LegAlong("NEXT", r.legs[2].lat, r.legs[2].lon, out, c.legOutNm));
    r.legs.push_back(LegAlong("FINAL", r.legs[3].lat, r.legs[3].lon, out, 10.0));
    r.finalFix = "FINAL";
    FlightPlan p;
    p.route = &r;
    p.cruiseFt = 2000;  // low: the TAS models of the two agree within a knot or two
    p.winds = {{0, 0, 0}, {45000, 0, 0}};
    const FixTurn t = RouteTurns(p)[2];
    EXPECT_EQ(t.flownOver, c.flownOver);
    if (!c.flownOver) {
      EXPECT_GT(t.halfCornerNm, 0.0);
      continue;
    }
    EXPECT_EQ(t.halfCornerNm, 0.0);
    EXPECT_EQ(t.readCutNm, 0.0);
    EXPECT_EQ(t.insideNm, kFlyOverPassNm);
    double flown = 0.0;
    for (const FlownPiece& piece : FlyPair(p, 2, 3, 250.0, 2000, 2000)) flown += piece.nm;
    const double legOut = DistanceNm(r.legs[2].lat, r.legs[2].lon, r.legs[3].lat, r.legs[3].lon);
    EXPECT_GT(t.extraAfterNm, 2.0 * t.radiusNm - 1.0) << "a turn back adds about its diameter";
    EXPECT_NEAR(flown, legOut + t.extraAfterNm, 150.0 / 450.0);
  }
}

}  // namespace
}  // namespace flightgen
