// Values a scenario names in conditions, flight logs and watches: a token by its
// number ("74"), a value of the stand-in aircraft ("aircraft.cas") or a record
// field of the systems module ("SystemsRecord.n1Limit", "IrsRecord.irsMode[1]").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace systems {
class SystemsPeer;
}

namespace sim {

class Simulator;
namespace aircraft {
class Aircraft;
}

struct ScenarioValues {
  Simulator* sim = nullptr;
  systems::SystemsPeer* peer = nullptr;
  // The stand-in aircraft, null until one was made.
  std::function<const aircraft::Aircraft*()> aircraft;
};

// nullopt for a name that names nothing (or an aircraft value before a start).
std::optional<double> ReadScenarioValue(const ScenarioValues& values, const std::string& name);
// The aircraft values by name.
std::vector<std::string> AircraftValueNames();

// The first value that is NaN or infinite among every token and every number
// field of the systems module's records (array elements each); its name, or
// nullopt when all are finite.
std::optional<std::string> FirstNonFinite(const ScenarioValues& values);

}  // namespace sim
