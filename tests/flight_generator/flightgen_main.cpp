// flightgen: composes the flight of a seed and writes it as a simhost scenario.
//   flightgen --seed N [--out DIR] [--before-other-airports]
// --before-other-airports: the seed drawn as before the routes between the
// other airports (flight_plan.h DrawMix), as the flights and seed ranges kept
// from earlier runs were drawn, to fly them again as they were.
// Prints the plan, the distance its constraints are read within, a level
// drawn again or a route change the plan holds no place for, the coverage
// cases it holds, each change made to the plan as drawn before flight
// ("changed:"; such a plan is flown but counted with the refused ones) and,
// for a plan refused before flight, each reason ("rejected:").
// Exit status 0 for a plan to fly, 3 for a refused one (its scenario is written
// all the same, to be read), 2 for a usage error.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/flight_generator/flight_plan.h"
#include "tests/flight_generator/route_change_events.h"
#include "tests/flight_generator/scenario_writer.h"
#include "tests/flight_generator/turn_geometry.h"

namespace {

constexpr int kExitRejected = 3;
constexpr int kExitUsage = 2;

int Usage() {
  std::cerr << "usage: flightgen --seed N [--out DIR] [--before-other-airports]\n";
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::string seedText;
  std::filesystem::path out = ".";
  flightgen::DrawMix mix = flightgen::DrawMix::kCurrent;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seedText = argv[++i];
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--before-other-airports") mix = flightgen::DrawMix::kBeforeOtherAirports;
    else return Usage();
  }
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
  if (seedText.empty() || *end != '\0') return Usage();

  const flightgen::FlightPlan plan = flightgen::ComposeFlight(seed, mix);
  std::string why;
  const double approach = flightgen::ChangedRouteApproachNm(plan, &why);
  std::cout << "seed " << seed << ": " << flightgen::PlanSummary(plan) << "\n";
  std::cout << "approach: " << approach << " nm (" << why << ")\n";
  if (!plan.levelDraw.empty()) std::cout << "level: " << plan.levelDraw << "\n";
  for (const std::string& why : plan.notDrawn) std::cout << "not drawn: " << why << "\n";
  for (const std::string& rule : plan.eventRules) std::cout << "changed: " << rule << "\n";
  for (const std::string& rule : plan.constraintRules) std::cout << "changed: " << rule << "\n";
  std::cout << "coverage:";
  for (const std::string& c : flightgen::CoverageCases(plan)) std::cout << " [" << c << "]";
  std::cout << "\n";
  const std::vector<std::string> problems = flightgen::PlanProblems(plan);
  for (const std::string& p : problems) std::cout << "rejected: " << p << "\n";

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::filesystem::path file = out / (flightgen::FlightName(seed) + ".scn");
  std::ofstream scenario(file, std::ios::binary | std::ios::trunc);
  scenario << flightgen::WriteScenario(plan);
  if (!scenario) {
    std::cerr << "flightgen: cannot write " << file.string() << "\n";
    return 1;
  }
  std::cout << "scenario: " << file.string() << "\n";
  return problems.empty() ? 0 : kExitRejected;
}
