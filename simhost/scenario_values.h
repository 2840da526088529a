// Values a scenario names in conditions, flight logs and watches: a token by its
// number ("74"), a value of the stand-in aircraft ("aircraft.cas"), a record
// field of the systems module ("SystemsRecord.n1Limit", "IrsRecord.irsMode[1]"),
// or the N1 that the systems module's lever position gives ("lever.n1left").
#pragma once

#include <cstdint>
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
class AircraftModel;
}

struct ScenarioValues {
  Simulator* sim = nullptr;
  systems::SystemsPeer* peer = nullptr;
  // The stand-in aircraft, null until one was made.
  std::function<const aircraft::Aircraft*()> aircraft;
  // The aircraft's type, null until one was made.
  std::function<const aircraft::AircraftModel*()> model;
};

// nullopt for a name that names nothing (or an aircraft value before a start).
std::optional<double> ReadScenarioValue(const ScenarioValues& values, const std::string& name);
// The aircraft values by name, and the lever N1 values.
std::vector<std::string> AircraftValueNames();

// Finds the first value that is NaN or infinite among every token, every
// floating-point field of the systems module's records (array elements each),
// every leg of the FMC's routes and every point of its descent path.
// The fields are looked up again whenever the systems block changes, after every
// load and unload of a module (its records may lie elsewhere when it is loaded
// again, even with as many modules loaded as before), and every few hundred frames.
class FiniteWatch {
 public:
  // Its name, or nullopt when all are finite.
  std::optional<std::string> FirstNonFinite(const ScenarioValues& values);

 private:
  struct Field {
    std::string name;
    const void* address;
    bool isDouble;
  };
  void Refresh(const ScenarioValues& values);
  std::vector<Field> fields_;
  const void* block_ = nullptr;
  uint64_t moduleChanges_ = 0;
  int checksSinceRefresh_ = 0;
  bool fresh_ = false;
};

}  // namespace sim
