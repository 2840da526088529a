// A plan written as a simhost scenario: the crew's keys on the ground, the
// takeoff, the crew's events and standing answers in flight, and every check of
// the flight matrix at the crew's tolerances.
#pragma once

#include <string>
#include <vector>

#include "tests/flight_generator/flight_plan.h"

namespace flightgen {

// The outputs' base name: "flight-gen-17" (.csv, .png).
std::string FlightName(uint64_t seed);

std::string WriteScenario(const FlightPlan& plan);

// One line that tells the plan: route, level, weight, temperature, winds,
// constraints, events.
std::string PlanSummary(const FlightPlan& plan);

// The coverage cases the plan holds, by their table names.
std::vector<std::string> CoverageCases(const FlightPlan& plan);
// Every coverage case, in table order.
const std::vector<std::string>& CoverageNames();

}  // namespace flightgen
