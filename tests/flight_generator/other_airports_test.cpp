// The routes built on RTE between the other airports of the sample world and
// by the SID MTN2: each is drawn, written as the CDU keys that build it, and
// measured from its runway (the first fix of a route built on RTE alone lies
// some way out); the events drawn on it are those it has room for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/level_reach.h"
#include "tests/flight_generator/sample_routes.h"
#include "tests/flight_generator/scenario_writer.h"

namespace flightgen {
namespace {

constexpr uint64_t kRouteSearchSeeds = 3000;

bool HoldsCase(const std::vector<std::string>& cases, const std::string& name) {
  for (const std::string& c : cases)
    if (c == name) return true;
  return false;
}

// The first seed whose plan holds the coverage case and is flown (not
// refused), 0 for none.
uint64_t FirstFlownSeedWith(const std::string& name) {
  for (uint64_t seed = 1; seed <= kRouteSearchSeeds; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    if (HoldsCase(CoverageCases(p), name) && PlanProblems(p).empty()) return seed;
  }
  return 0;
}

const SampleRoute& RouteNamed(const std::string& prefix) {
  for (const SampleRoute& r : SampleRoutes())
    if (r.name.rfind(prefix, 0) == 0) return r;
  ADD_FAILURE() << "no route " << prefix;
  return SampleRoutes().front();
}

// Each route is drawn and built as a crew builds it: the SID or the runway
// alone on page 1, the fixes and airways on page 2 (a fix that names two
// stations picked as the VORTAC), ACTIVATE, EXEC, then the destination's
// runway on ARRIVALS (an airport without procedures offers runways only);
// its path is judged to the last fix before the runway.
TEST(OtherAirportRoutes, EachIsDrawnAndBuiltOnTheCdu) {
  struct Case {
    std::string coverage;
    std::vector<std::string> lines;  // each in the scenario
  };
  const std::vector<Case> cases = {
      {"procedure MTN2",
       {"press KEYPAD 3 4 R 2L", "expect cdu 0 \"KSEA DEPARTURES\"\npress KEYPAD 2L\nexpect legs RTE1 \"(1500) PAE\"",
        "press KEYPAD J 5 2L", "expect legs RTE1 \"(1500) PAE ELN YKM RW27\"", "to YKM\n"}},
      {"route from KOLM (runway and route only)",
       {"press KEYPAD K O L M 1L", "press KEYPAD 0 8 2L\npress KEYPAD NEXT_PAGE",
        "expect cdu 3 \"VORTAC\"\npress KEYPAD 2L", "expect legs RTE1 \"SUMMA ELN YKM RW27\"", "to YKM\n"}},
      {"route from KPAE (runway and route only)",
       {"press KEYPAD K P A E 1L", "expect cdu 3 \"VORTAC\"\npress KEYPAD 2L\npress KEYPAD V 4 2L",
        "expect legs RTE1 \"SEA ELN YKM RW27\"", "to YKM\n"}},
      {"route to KYKM (runway and route only)",
       {"expect cdu 0 \"KYKM ARRIVALS\"\npress KEYPAD 3R\npress KEYPAD EXEC"}},
      {"procedure SEA4",
       {"press KEYPAD 1 6 L 2L", "expect cdu 4 \"SEA4\"\npress KEYPAD 2L\npress KEYPAD 2L",
        "expect legs RTE1 \"VECTORS SEA /15 SEA 090 SEA 20 (INTC) PAE\"", "press KEYPAD J 5 2L",
        "expect legs RTE1 \"VECTORS SEA /15 SEA 090 SEA 20 (INTC) PAE ELN YKM RW27\"", "to YKM\n"}},
      {"route between the London airports (runway and route only)",
       {"press KEYPAD E G K K 1L", "press KEYPAD E G L L 1R", "press KEYPAD L N D N W 5R",
        "expect cdu 0 \"EGLL ARRIVALS\"\npress KEYPAD 3R\npress KEYPAD EXEC",
        "expect legs RTE1 \"DET LAM BNN N51W001 LNDNW RW09R\"", "to LNDNW\n"}},
  };
  for (const Case& c : cases) {
    const uint64_t seed = FirstFlownSeedWith(c.coverage);
    ASSERT_NE(seed, 0u) << c.coverage << " never drawn in seeds 1-" << kRouteSearchSeeds;
    const std::string scenario = WriteScenario(ComposeFlight(seed));
    for (const std::string& line : c.lines)
      EXPECT_NE(scenario.find(line), std::string::npos) << c.coverage << " (seed " << seed << "): no \"" << line << "\"";
    // The route is activated from RTE page 2 before its arrival is chosen.
    EXPECT_NE(scenario.find("press KEYPAD 6R\npress KEYPAD EXEC\nexpect field FmcStateRecord.activeRouteState == 1"),
              std::string::npos)
        << c.coverage;
  }
}

// A route built on RTE alone begins at its first fix, some way from the
// runway: that way is flown before it, and the turn at the fix is from it.
// A route whose first leg starts at the runway (a SID's altitude leg) has
// none. Checked against the great circle and the courses worked out here.
TEST(OtherAirportRoutes, TheFirstFixIsMeasuredFromTheRunway) {
  struct Case {
    std::string route;
    bool fromRunway;  // leg 1 starts at the runway
  };
  for (const Case& c : {Case{"KSEA 34R MTN2", true}, Case{"KOLM 08", false}, Case{"KPAE 16R", false},
                        Case{"EGKK 08R", false}, Case{"KSEA 16L SUMMA1.OLM", true}, Case{"KSEA 16L SEA4", false}}) {
    const SampleRoute& r = RouteNamed(c.route);
    const SampleLeg& first = r.legs.front();
    const SampleLeg& second = r.legs[1];
    const double fromRunwayNm = DistanceNm(r.lat, r.lon, first.lat, first.lon);
    if (c.fromRunway) {
      EXPECT_EQ(r.firstFixNm, 0.0) << c.route;
      EXPECT_EQ(SignedTurnDeg(r, 0), 0.0) << c.route;
      continue;
    }
    EXPECT_NEAR(r.firstFixNm, fromRunwayNm, 0.01) << c.route;
    const double in = CourseDeg(r.lat, r.lon, first.lat, first.lon);
    const double out = CourseDeg(first.lat, first.lon, second.lat, second.lon);
    EXPECT_NEAR(SignedTurnDeg(r, 0), std::remainder(out - in, 360.0), 0.01) << c.route;
  }
}

// The climb to the first fix of a route built on RTE alone is flown over the
// way from the runway: by the climb model the aircraft is well above the
// field there, at least the generator's slow climb (200 ft/nm) above it.
TEST(OtherAirportRoutes, TheClimbToTheFirstFixIsFlownFromTheRunway) {
  constexpr double kSlowClimbFtPerNm = 200.0;  // the slow climb the generator's climb caps are drawn over
  for (const char* name : {"KOLM 08", "KPAE 16R", "EGKK 08R", "KSEA 16L SEA4"}) {
    const SampleRoute& r = RouteNamed(name);
    uint64_t found = 0;
    for (uint64_t seed = 1; seed <= kRouteSearchSeeds && found == 0; ++seed) {
      const FlightPlan p = ComposeFlight(seed);
      if (p.route != &r) continue;
      found = seed;
      EXPECT_GE(ClimbAltitudeBeforeFixFt(p, 0, 0.0),
                std::min<double>(p.cruiseFt, r.elevationFt + kSlowClimbFtPerNm * r.firstFixNm))
          << name << " seed " << seed;
    }
    EXPECT_NE(found, 0u) << name;
  }
}

// These routes (and the one by Yakima's waypoint) have no STAR: an offset in
// the descent is drawn on them where the descent (by the model) begins before
// the last fix an offset can be entered toward, and flown to the crew's end
// of it.
TEST(OtherAirportRoutes, OffsetsInTheDescentAreDrawnWhereTheDescentLeavesRoom) {
  for (const char* name : {"KSEA 34R MTN2", "KOLM 08", "KPAE 16R", "EGKK 08R", "KSEA 16L SUMMA1.YKM N4551.0W12220.0"}) {
    const SampleRoute& r = RouteNamed(name);
    // The last fix an offset can be entered toward, along the route from the runway.
    double lastFixNm = r.firstFixNm;
    for (size_t i = 1; i <= static_cast<size_t>(r.lastOffsetLeg1); ++i)
      lastFixNm += DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
    uint64_t found = 0;
    for (uint64_t seed = 1; seed <= kRouteSearchSeeds && found == 0; ++seed) {
      const FlightPlan p = ComposeFlight(seed);
      if (p.route != &r) continue;
      int lowestLevelFt = p.cruiseFt;
      for (const CrewEvent& e : p.events)
        if (e.kind == EventKind::kNewCruiseLevel) lowestLevelFt = std::min(lowestLevelFt, e.value);
      for (const CrewEvent& e : p.events) {
        if (e.kind != EventKind::kOffsetDescent) continue;
        found = seed;
        EXPECT_EQ(DescentOffsetNotFlown(p, e), "") << name << " seed " << seed;
        EXPECT_LT(TopOfDescentNm(p, lowestLevelFt) + kCruiseModelMarginNm, lastFixNm) << name << " seed " << seed;
      }
    }
    EXPECT_NE(found, 0u) << name << ": no offset in the descent in seeds 1-" << kRouteSearchSeeds;
  }
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// A hold at the first fix of a route built on RTE alone is waited for over
// the way from the runway to it: at the slowest ground speed the generator
// allows for (100 kt) and its 5 minutes for the entry, no longer.
TEST(OtherAirportRoutes, AHoldAtTheFirstFixIsWaitedForFromTheRunway) {
  constexpr double kSlowestGroundSpeedKt = 100.0;  // scenario_writer.cpp: a slow hold speed against 100 kt
  constexpr int kHoldEntryMarginMin = 5;
  constexpr int kShortestHoldWaitMin = 30;  // scenario_writer.cpp's kHoldStartsWithinMin
  int found = 0;
  for (uint64_t seed = 1; seed <= kRouteSearchSeeds && found < 2; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    if (p.route->firstFixNm <= 0.0 || !p.HasEvent(EventKind::kHoldAtClimbFix)) continue;
    for (const CrewEvent& e : p.events)
      if (e.kind == EventKind::kHoldAtClimbFix) {
        EXPECT_EQ(e.leg, 0) << seed;
      }
    ++found;
    const int within =
        static_cast<int>(std::ceil(p.route->firstFixNm / kSlowestGroundSpeedKt * 60.0)) + kHoldEntryMarginMin;
    const std::string scenario = WriteScenario(p);
    const std::string wait = "advance until RTE1.leg[1].isHold == 1 within ";
    const size_t at = scenario.find(wait);
    ASSERT_NE(at, std::string::npos) << seed;
    // Never less than the writer's shortest wait for a hold (30 minutes).
    EXPECT_EQ(std::stoi(scenario.substr(at + wait.size())), std::max(kShortestHoldWaitMin, within))
        << p.route->name << " seed " << seed;
  }
  EXPECT_EQ(found, 2);
}

}  // namespace
}  // namespace flightgen

namespace flightgen {
namespace {

// SEA4 begins on a heading (VECTORS) that no fix ends: every flight by it is
// cleared direct to the route's first fix off the heading, as ATC clears a
// departure on, passing an altitude of the climb (3000-9000 ft, under the
// cruise level), first of the crew's events and before the climb is waited
// out. What is typed before it counts the SID's legs still ahead of that fix
// in its leg number (ELN is leg 7 behind VECTORS SEA /15 SEA 090 SEA 20
// (INTC) PAE).
TEST(VectorsDeparture, TheHeadingIsLeftByADirectToTheFirstFixInTheClimb) {
  const SampleRoute& r = RouteNamed("KSEA 16L SEA4");
  int flights = 0, typed = 0;
  std::vector<int> altitudes;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    const FlightPlan p = ComposeFlight(seed);
    int directs = 0;
    for (const CrewEvent& e : p.events) directs += e.kind == EventKind::kDirectOffVectors;
    if (p.route != &r) {
      EXPECT_EQ(directs, 0) << seed;
      continue;
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + PlanSummary(p));
    ++flights;
    ASSERT_EQ(directs, 1);
    const CrewEvent& e = p.events.front();
    ASSERT_EQ(e.kind, EventKind::kDirectOffVectors);
    EXPECT_EQ(r.legs[static_cast<size_t>(e.leg)].name, "ELN");
    EXPECT_GE(e.value, 3000);
    EXPECT_LE(e.value, 9000);
    EXPECT_LT(e.value, p.cruiseFt);
    altitudes.push_back(e.value);
    const std::string scenario = WriteScenario(p);
    const size_t on = scenario.find("advance until aircraft.altitude >= " + std::to_string(e.value) + " within ");
    const size_t direct = scenario.find("expect field RTE1.leg[1].name \"VECTORS\"\nadvance until FmcStateRecord."
                                        "messageShown == 0 within 1min\npress KEYPAD LEGS\nenter KEYPAD \"\" leg RTE1 "
                                        "ELN L\nexpect field Scratchpad \"ELN\"\npress KEYPAD LEGS\nenter KEYPAD \"ELN\" "
                                        "1L\npress KEYPAD EXEC\nexpect field RTE1.leg[1].name \"ELN\"");
    const size_t climbDone = scenario.find("advance until FmcStateRecord.vnavPhase >= 2");
    ASSERT_NE(on, std::string::npos);
    ASSERT_NE(direct, std::string::npos);
    EXPECT_LT(on, direct);
    EXPECT_LT(direct, climbDone);
    for (const TypedConstraint& t : p.constraints) {
      if (r.legs[static_cast<size_t>(t.leg)].name != "ELN" || t.speedOnly) continue;
      ++typed;
      EXPECT_NE(scenario.find("expect field RTE1.leg[7].altitude == " + std::to_string(t.constraint.altitudeFt)),
                std::string::npos);
    }
  }
  // Drawn often enough for the coverage table, at altitudes across the range.
  EXPECT_GE(flights, 20);
  EXPECT_GT(typed, 0);
  ASSERT_FALSE(altitudes.empty());
  EXPECT_LE(*std::min_element(altitudes.begin(), altitudes.end()), 4000);
  EXPECT_GE(*std::max_element(altitudes.begin(), altitudes.end()), 8000);
}

}  // namespace
}  // namespace flightgen
