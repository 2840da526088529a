// The route changes the generator draws: each is drawn, written as the CDU
// keys a crew presses and checked after it; a change no crew could fly is
// withheld and said.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/route_change_events.h"
#include "tests/flight_generator/scenario_writer.h"
#include "tests/flight_generator/turn_geometry.h"

namespace flightgen {
namespace {

constexpr uint64_t kSearchSeeds = 3000;

bool Holds(const std::vector<std::string>& cases, const std::string& name) {
  for (const std::string& c : cases)
    if (c == name) return true;
  return false;
}

// The first seed whose plan holds the coverage case, 0 for none.
uint64_t FirstSeedWith(const std::string& name) {
  for (uint64_t seed = 1; seed <= kSearchSeeds; ++seed)
    if (Holds(CoverageCases(ComposeFlight(seed)), name)) return seed;
  return 0;
}

// Each route change, drawn, is written as the keys that make it and followed
// by what judges the flight after it.
TEST(RouteChangeEvents, EachChangeIsDrawnAndWrittenAsCduKeys) {
  struct Case {
    std::string coverage;
    std::vector<std::string> lines;  // each in the scenario
  };
  const std::vector<Case> cases = {
      // Back to the origin: the new arrival joined by a direct-to its first fix ahead.
      {"DEST changed",
       {"press KEYPAD RTE", "\" 1R", "press KEYPAD 1R\nexpect cdu 0", "flight-record route",
        "\" 1L\nflight-record change\npress KEYPAD EXEC\nexpect field RTE1.leg[1].name"}},
      // BTG2 (2L) or UBG1 (3L), its discontinuity closed on LEGS.
      {"STAR changed", {"KPDX ARRIVALS\"\npress KEYPAD ", "L\nflight-record change\npress KEYPAD EXEC",
                         "leg RTE1 ---- L\nflight-record change\npress KEYPAD EXEC"}},
      {"approach changed", {"ARRIVALS\"\npress KEYPAD 2R\npress KEYPAD 2R\nflight-record change\npress KEYPAD EXEC"}},
      // The runway's leg after its discontinuity: flown into, the flight ends there.
      {"runway changed", {"ARRIVALS\"\npress KEYPAD 5R\nflight-record change\npress KEYPAD EXEC", "advance until RTE1.legCount <= 2 within 90min"}},
      {"transition changed", {"ARRIVALS\"\npress KEYPAD 1R\npress KEYPAD 3R\nflight-record change\npress KEYPAD EXEC", "UBG"}},
      {"arrival changed in the descent", {"advance until FmcStateRecord.vnavPhase == 3"}},
      {"discontinuity left open and reached",
       {"advance until RTE1.leg[1].discontinuity == 1", "expect field AutoflightRecord.rollMode == 1",
        "expect field SystemsRecord.pitchSubmode == 3", "expect field SystemsRecord.autothrottleSubmode == 3",
        "expect span aircraft.vs max <= 100", "expect span aircraft.cas min >= ", "mcp lnav",
        // Each limit with its source beside it.
        "# A minute to settle: the level-off from a descent",
        "ft/min: the 100 ft the airline transport pilot certification standards hold an altitude to",
        "kt (the flap manoeuvre speed schedule crews fly this class of aircraft by).\nexpect span aircraft.cas min",
        // Out of it by a direct-to, marked where its EXEC is pressed.
        "\" 1L\nflight-record change\npress KEYPAD EXEC\nexpect field RTE1.leg[1].discontinuity == 0"}},
      {"direct-to in the descent cutting distance",
       {"advance until RTE1.legCount <= ",
        "\" 1L\nflight-record change\npress KEYPAD EXEC\nexpect field RTE1.leg[1].name"}},
      {"climb cap beyond 35 nm: AT OR BELOW", {"B\npress-leg KEYPAD RTE1 ", "expect flight climb-caps wrong-side 100"}},
      {"climb cap beyond 35 nm: AT", {"expect flight climb-caps wrong-side 100"}},
      {"climb cap beyond 35 nm: AT OR BELOW with a speed", {"expect flight climb-caps wrong-side 100"}},
  };
  for (const Case& c : cases) {
    const uint64_t seed = FirstSeedWith(c.coverage);
    ASSERT_NE(seed, 0u) << c.coverage << " never drawn in seeds 1-" << kSearchSeeds;
    const FlightPlan p = ComposeFlight(seed);
    const std::string scenario = WriteScenario(p);
    for (const std::string& line : c.lines)
      EXPECT_NE(scenario.find(line), std::string::npos) << c.coverage << " (seed " << seed << "): no \"" << line << "\"";
    // Every flight keeps the 250-kt rule and the speed schedule checked after it.
    EXPECT_NE(scenario.find("expect flight cas-below 10000 250"), std::string::npos) << c.coverage;
  }
}

// Every change drawn is flown to the end of the route it makes: the final fix
// and the legs left there are the new arrival's.
TEST(RouteChangeEvents, TheFlightEndsOnTheNewArrival) {
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    const ArrivalChange* c = PlannedArrivalChange(p);
    if (c == nullptr) continue;
    const std::string scenario = WriteScenario(p);
    EXPECT_NE(scenario.find("to " + c->finalFix + "\n"), std::string::npos) << seed;
    EXPECT_NE(scenario.find("advance until RTE1.legCount <= " + std::to_string(c->endLegCount) + " within 90min"),
              std::string::npos)
        << seed;
  }
}

// A change is drawn only where its new altitudes lie within a 3-degree path
// below the cruise level from where it is given: the stage, or the cut, is
// drawn among those that do, none is drawn where none does (said in the
// plan's notDrawn), and none is drawn and then withheld.
TEST(RouteChangeEvents, ChangesAreDrawnOnlyWhereAPathCanFlyThem) {
  int notDrawn = 0, cuts = 0, laterCuts = 0;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    for (const std::string& rule : p.eventRules)
      EXPECT_EQ(rule.find("steeper than a 3-degree path"), std::string::npos) << seed << ": " << rule;
    for (const std::string& why : p.notDrawn)
      if (why.find("steeper than a 3-degree path") != std::string::npos) ++notDrawn;
    const ArrivalChange* c = PlannedArrivalChange(p);
    // The demo route's BTG2 from KRATR at FL210: FOXTR's 2000 ft lies some
    // 53 nm on, 19000 ft down (360 ft/nm): not in the descent; at FL110
    // (170 ft/nm) it may be.
    if (c != nullptr && c->name == "STAR BTG2" && p.HasEvent(EventKind::kArrivalChangeDescent)) {
      EXPECT_LE(p.cruiseFt, 2000 + 300 * 53) << seed;
    }
    for (const CrewEvent& e : p.events) {
      if (e.kind != EventKind::kDirectDescentCut) continue;
      ++cuts;
      // KRATR to RIVRS: FOXTR's 2000 ft 41.8 nm from KRATR, at most 14540 ft
      // there; past it the cut is RIVRS to FOXTR, from TROUT's 6000 ft.
      if (p.route->legs[static_cast<size_t>(e.leg)].name == "KRATR") {
        EXPECT_LE(p.cruiseFt, 2000 + 300 * 41.8) << seed;
      } else {
        ++laterCuts;
      }
    }
  }
  EXPECT_GT(notDrawn, 0);
  EXPECT_GT(laterCuts, 0);
  EXPECT_GT(cuts, laterCuts);
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// BTG2 on the demo route turns the arrival at RIVRS by some 140 degrees (BTG
// RIVRS FOXTR) against the STAR's 94 (TROUT RIVRS FOXTR): its constraints are
// read within the wider distance the larger turn passes inside its fix.
TEST(RouteChangeEvents, ConstraintsOfTheNewArrivalAreReadWithinItsOwnTurns) {
  uint64_t found = 0;
  for (uint64_t seed = 1; seed <= kSearchSeeds && found == 0; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    const ArrivalChange* c = PlannedArrivalChange(p);
    if (c == nullptr || c->name != "STAR BTG2") continue;
    found = seed;
    std::string own, changed;
    const double before = ConstraintApproachNm(p, &own);
    const double after = ChangedRouteApproachNm(p, &changed);
    EXPECT_GT(after, before) << seed << ": " << changed;
    EXPECT_NE(changed.find("RIVRS"), std::string::npos) << changed;
    EXPECT_NE(WriteScenario(p).find("approach " + std::to_string(after).substr(0, 3)), std::string::npos) << seed;
  }
  EXPECT_NE(found, 0u);
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// A climb cap beyond 35 nm lies under the cruise level and no lower than any
// climb constraint before it asks the aircraft to be (seed 426 capped OLM at
// 8000 ft after SUMMA's 10000A).
TEST(RouteChangeEvents, FarClimbCapsAgreeWithTheClimbBeforeThem) {
  int caps = 0;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    const int k = FarClimbCapIndex(p);
    if (k < 0) continue;
    ++caps;
    const TypedConstraint& t = p.constraints[static_cast<size_t>(k)];
    EXPECT_LT(t.constraint.altitudeFt, p.cruiseFt) << seed;
    for (int i = 0; i < t.leg; ++i)
      EXPECT_GE(t.constraint.altitudeFt, p.ConstraintAt(static_cast<size_t>(i)).Floor()) << seed << " leg " << i;
  }
  EXPECT_GT(caps, 0);
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// A cut of the arrival is given as its leg 1 becomes the active leg, as the
// plan judges it: with the level no higher than the cap of that fix (seed
// 445: FL110 and KRATR 11000B) the cruise goes on past the fix, and a crew
// waiting for the descent first would find leg 1 already sequenced.
TEST(RouteChangeEvents, ACutIsGivenAsItsLegOneBecomesActive) {
  int cuts = 0, atCruiseLevel = 0;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    for (const CrewEvent& e : p.events) {
      if (e.kind != EventKind::kDirectDescentCut) continue;
      ++cuts;
      const size_t leg1 = static_cast<size_t>(e.leg);
      if (p.cruiseFt <= p.ConstraintAt(leg1).Ceiling()) ++atCruiseLevel;
      const std::vector<std::string> lines = RouteChangeEventLines(p, e);
      ASSERT_GE(lines.size(), 2u) << seed;
      EXPECT_EQ(lines[0], "advance until RTE1.legCount <= " +
                              std::to_string(static_cast<int>(p.route->legs.size()) - e.leg) + " within 60min")
          << seed;
      EXPECT_EQ(lines[1], "expect field RTE1.leg[1].name \"" + p.route->legs[leg1].name + "\"") << seed;
    }
  }
  EXPECT_GT(cuts, 0);
  EXPECT_GT(atCruiseLevel, 0);
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// A discontinuity is left open and flown into only where the way on from it,
// held level at the fix before it and back by the crew's direct-to, reaches
// every altitude ahead at idle with the speedbrake. Seeds 79, 363 and 484 were
// held at TROUT's 6000 ft and sent to FOXTR's 2000 ft 4.5-7 nm on, 570-890
// ft/nm. Seed 287 came to the discontinuity after BTG 3000A at FL210 (an AT
// OR ABOVE asks no descent; the approach ILS28L.UBG opens with the fix after
// the discontinuity, BTG is the route's own) and was sent to COLMB 3000
// some 25 nm on, 700 ft/nm: it reached COLMB 1588 ft high. Not drawn there,
// and said why; still drawn on enough flights.
TEST(RouteChangeEvents, ADiscontinuityIsLeftOpenOnlyWhereTheWayOnIsWithinReach) {
  for (const uint64_t seed : {79u, 287u, 363u, 484u}) {
    const FlightPlan p = ComposeFlight(seed);
    for (const CrewEvent& e : p.events) {
      if (ArrivalChangeEvent(e.kind)) {
        EXPECT_EQ(e.holdMinutes, 0) << seed;
      }
    }
    bool said = false;
    for (const std::string& why : p.notDrawn)
      said = said || (why.find("discontinuity left open") != std::string::npos &&
                      why.find("idle with the speedbrake") != std::string::npos);
    EXPECT_TRUE(said) << seed << ": " << ::testing::PrintToString(p.notDrawn);
  }
  int held = 0;
  for (uint64_t seed = 1; seed <= 500; ++seed)
    if (Holds(CoverageCases(ComposeFlight(seed)), "discontinuity left open and reached")) ++held;
  EXPECT_GE(held, 20);
}

// Where the gap follows a fix that caps nothing below the cruise level, no
// path is planned across it: the aircraft is held at the cruise level. Seeds
// 60020, 60123 and 90060 were held at FL260-270 after BTG, sent on to
// UBG and over FOXTR 185-9400 ft above its 2000 ft. Not drawn there, and
// said why.
TEST(RouteChangeEvents, ADiscontinuityAfterAFixWithNoCapIsHeldAtTheCruiseLevel) {
  for (const uint64_t seed : {60020u, 60123u, 90060u}) {
    const FlightPlan p = ComposeFlight(seed);
    for (const CrewEvent& e : p.events) {
      if (ArrivalChangeEvent(e.kind)) {
        EXPECT_EQ(e.holdMinutes, 0) << seed;
      }
    }
    bool said = false;
    const std::string held = "held at " + std::to_string(p.cruiseFt) + " ft after BTG";
    for (const std::string& why : p.notDrawn) said = said || why.find(held) != std::string::npos;
    EXPECT_TRUE(said) << seed << ": " << ::testing::PrintToString(p.notDrawn);
  }
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// A discontinuity left open and flown into is left by a direct-to the fix
// after it, from wherever the aircraft has flown on to: that fix is turned at
// from the direct-to's line, not from the leg before the gap. Seed 114 (BTG2
// in the climb, the gap after BTG held a minute): the direct-to RIVRS given
// 12.4 nm past BTG at 370 kt over the ground ended on a line of 312 degrees,
// and the turn onto FOXTR (148 degrees, not the 139 from BTG) passed RIVRS
// 5.23 nm inside. The distance constraints are read within covers the fly-by
// arc of that turn, R (1 / cos(A / 2) - 1), at the 268 kt flown into it.
// Seed 114's gap is no longer left open (held at FL210 after BTG, FOXTR is out
// of reach): it is opened here as it was flown, for its minute.
TEST(RouteChangeEvents, TheFixAfterAnOpenDiscontinuityIsReadWithinTheDirectTosTurn) {
  FlightPlan p = ComposeFlight(114);
  for (CrewEvent& e : p.events)
    if (ArrivalChangeEvent(e.kind)) e.holdMinutes = 1;
  ASSERT_TRUE(Holds(CoverageCases(p), "discontinuity left open and reached"));
  std::string why;
  const double approach = ChangedRouteApproachNm(p, &why);
  constexpr double kPi = 3.14159265358979323846;
  const double out = CourseDeg(45.62, -122.90, 45.60, -122.75);  // RIVRS to FOXTR
  const double turn = std::fabs(std::fmod(out - 312.0 + 540.0, 360.0) - 180.0);
  const double v = 268.0 * 1.68781;
  const double radius = v * v / (32.174 * std::tan(25.0 * kPi / 180.0)) / 6076.12;
  const double inside = radius * (1.0 / std::cos(turn * kPi / 360.0) - 1.0);
  EXPECT_GT(turn, 139.5);
  EXPECT_GE(approach, inside) << why;
  EXPECT_NE(why.find("direct-to"), std::string::npos) << why;
}

}  // namespace
}  // namespace flightgen
