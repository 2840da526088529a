#include "simhost/scenario_values.h"

#include <cmath>
#include <cstdlib>

#include "common/sim/sim_tokens.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/aircraft_model.h"
#include "host/sim/simulator.h"
#include "peers/systems/record_fields.h"
#include "peers/systems/systems_peer.h"
#include "simhost/route_finite_check.h"

namespace sim {
namespace {

struct AircraftValue {
  const char* name;
  double (*read)(const aircraft::Aircraft&);
};

const AircraftValue kAircraftValues[] = {
    {"aircraft.latitude", [](const aircraft::Aircraft& a) { return a.State().position.latitudeDeg; }},
    {"aircraft.longitude", [](const aircraft::Aircraft& a) { return a.State().position.longitudeDeg; }},
    {"aircraft.altitude", [](const aircraft::Aircraft& a) { return a.State().altitudeFt; }},
    {"aircraft.heading", [](const aircraft::Aircraft& a) { return a.State().trueHeadingDeg; }},
    {"aircraft.bank", [](const aircraft::Aircraft& a) { return a.State().bankDeg; }},
    {"aircraft.commandedbank", [](const aircraft::Aircraft& a) { return a.CommandedBankDeg(); }},
    {"aircraft.tas", [](const aircraft::Aircraft& a) { return a.State().trueAirspeedKt; }},
    {"aircraft.cas", [](const aircraft::Aircraft& a) { return a.State().calibratedAirspeedKt; }},
    {"aircraft.mach", [](const aircraft::Aircraft& a) { return a.State().mach; }},
    {"aircraft.vs", [](const aircraft::Aircraft& a) { return a.State().verticalSpeedFpm; }},
    {"aircraft.groundspeed", [](const aircraft::Aircraft& a) { return a.State().groundSpeedKt; }},
    {"aircraft.track", [](const aircraft::Aircraft& a) { return a.State().trackDeg; }},
    {"aircraft.drag", [](const aircraft::Aircraft& a) { return a.State().dragLbf; }},
    {"aircraft.weight", [](const aircraft::Aircraft& a) { return a.GrossWeightLb(); }},
    {"aircraft.n1left", [](const aircraft::Aircraft& a) { return a.State().engines[0].n1; }},
    {"aircraft.n1right", [](const aircraft::Aircraft& a) { return a.State().engines[1].n1; }},
    {"aircraft.thrust",
     [](const aircraft::Aircraft& a) { return a.State().engines[0].thrustLbf + a.State().engines[1].thrustLbf; }},
    {"aircraft.distance", [](const aircraft::Aircraft& a) { return a.State().distanceFlownNm; }},
};

// The N1 the systems module expects of an engine: the type's lever model at the
// lever position it publishes (SystemsRecord.throttleReference, percent) and at
// Mach, engine inlet temperature and altitude as it reads them from tokens 64,
// 350 and 74. Settled engines of the stand-in show this N1.
const char* const kLeverValues[] = {"lever.n1left", "lever.n1right"};

std::optional<double> LeverN1(const ScenarioValues& values, int engine) {
  const aircraft::AircraftModel* model = values.model ? values.model() : nullptr;
  if (!model || !values.sim || !values.peer) return std::nullopt;
  auto lever = values.peer->FindField("SystemsRecord.throttleReference[" + std::to_string(engine) + "]");
  const std::optional<double> percent = lever ? systems::GetFieldNumber(*lever) : std::nullopt;
  if (!percent) return std::nullopt;
  const double mach = values.sim->Token(simtoken::kMach.id) / 20480.0;
  const double inletC = values.sim->Token(simtoken::kInletTemperature.id) * 256.0;
  return model->N1ForLever(*percent, mach, inletC, values.sim->Token(simtoken::kAltitudeFt.id));
}

bool IsTokenNumber(const std::string& name, long* id) {
  if (name.empty()) return false;
  char* end = nullptr;
  *id = std::strtol(name.c_str(), &end, 10);
  return *end == '\0' && *id >= 0;
}

// Field names with "[]" expanded to every index the lookup accepts.
void ExpandFieldName(const systems::SystemsPeer& peer, const std::string& name, std::vector<std::string>& out) {
  const size_t open = name.find("[]");
  if (open == std::string::npos) {
    out.push_back(name);
    return;
  }
  for (int i = 0; i < 256; ++i) {
    std::string indexed = name.substr(0, open) + "[" + std::to_string(i) + "]" + name.substr(open + 2);
    // The first index is known to exist for a later "[]" only through its own lookup.
    std::string probe = indexed;
    for (size_t p; (p = probe.find("[]")) != std::string::npos;) probe.replace(p, 2, "[0]");
    if (!peer.FindField(probe)) break;
    ExpandFieldName(peer, indexed, out);
  }
}

}  // namespace

std::vector<std::string> AircraftValueNames() {
  std::vector<std::string> names;
  for (const auto& v : kAircraftValues) names.emplace_back(v.name);
  for (const char* name : kLeverValues) names.emplace_back(name);
  return names;
}

std::optional<double> ReadScenarioValue(const ScenarioValues& values, const std::string& name) {
  long id = 0;
  if (IsTokenNumber(name, &id)) {
    if (!values.sim) return std::nullopt;
    return values.sim->Token(static_cast<GAUGE_TOKEN>(id));
  }
  for (int engine = 0; engine < 2; ++engine) {
    if (name == kLeverValues[engine]) return LeverN1(values, engine);
  }
  if (name.rfind("aircraft.", 0) == 0) {
    const aircraft::Aircraft* a = values.aircraft ? values.aircraft() : nullptr;
    if (!a || !a->Started()) return std::nullopt;
    for (const auto& v : kAircraftValues) {
      if (name == v.name) return v.read(*a);
    }
    return std::nullopt;
  }
  if (!values.peer) return std::nullopt;
  auto field = values.peer->FindField(name);
  if (!field) return std::nullopt;
  return systems::GetFieldNumber(*field);
}

void FiniteWatch::Refresh(const ScenarioValues& values) {
  fields_.clear();
  static const std::vector<std::string> kNames = systems::FieldNames();
  std::vector<std::string> expanded;
  for (const auto& n : kNames) ExpandFieldName(*values.peer, n, expanded);
  for (auto& n : expanded) {
    auto field = values.peer->FindField(n);
    if (!field || (field->type != systems::FieldType::Float && field->type != systems::FieldType::Double)) continue;
    fields_.push_back({std::move(n), field->address, field->type == systems::FieldType::Double});
  }
}

std::optional<std::string> FiniteWatch::FirstNonFinite(const ScenarioValues& values) {
  if (values.sim) {
    for (const auto& [id, value] : values.sim->Tokens()) {
      if (!std::isfinite(value)) return "token " + std::to_string(id);
    }
  }
  if (!values.peer || !values.peer->Running()) {
    fresh_ = false;
    return std::nullopt;
  }
  constexpr int kChecksPerRefresh = 200;
  const void* block = values.peer->Block();
  const uint64_t moduleChanges = values.sim ? values.sim->ModuleChanges() : 0;
  if (!fresh_ || block != block_ || moduleChanges != moduleChanges_ || ++checksSinceRefresh_ >= kChecksPerRefresh) {
    Refresh(values);
    block_ = block;
    moduleChanges_ = moduleChanges;
    checksSinceRefresh_ = 0;
    fresh_ = true;
  }
  for (const Field& f : fields_) {
    const double v = f.isDouble ? *static_cast<const double*>(f.address) : *static_cast<const float*>(f.address);
    if (!std::isfinite(v)) return f.name;
  }
  return FirstNonFiniteInRoutes(values.peer->Block());
}

}  // namespace sim
