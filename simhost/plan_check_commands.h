// A check of a flight's plan before it is flown: when the FMC's own figures show
// the plan cannot be flown as given, the run stops there with the reason, and
// nothing of the flight is judged.
#pragma once

namespace sim {

class ScenarioRunner;
struct ScenarioValues;

void AddPlanCheckCommands(ScenarioRunner& runner, const ScenarioValues& values);

}  // namespace sim
