// The crew's standing answers: what a pilot does, a few seconds after a CDU
// message is shown or a condition comes true, while the flight goes on under
// long "advance until" commands. Each answer acts on the controls only (a token,
// the MCP altitude, CDU keys a frame apart), never on the flight's time.
#pragma once

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;
struct ScenarioValues;

void AddCrewCommands(ScenarioRunner& runner, systems::SystemsPeer& peer, const ScenarioValues& values);

}  // namespace sim
