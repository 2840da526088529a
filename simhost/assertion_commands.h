// Scenario assertions over time: the largest and smallest value a name takes
// over a span of frames, the values of every key event of one id and the steps
// between them, and two values compared (with a tolerance or an operator). They
// read values as the other commands name them (scenario_values.h).
#pragma once

#include "simhost/scenario_values.h"

namespace sim {

class ScenarioRunner;

void AddAssertionCommands(ScenarioRunner& runner, const ScenarioValues& values);

}  // namespace sim
