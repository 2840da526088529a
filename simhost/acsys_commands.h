// Scenario commands for acsys's switches and its hardware CDU build: the click
// log of PlaySoundA, and a fake CDU unit on a pseudo-terminal under a port name,
// with the hardware build of acsys loaded from its own folder.
#pragma once

#include <filesystem>

namespace systems {
class SystemsPeer;
}

namespace sim {

class ScenarioRunner;

// pcduModuleDir: where the hardware build's acsys.so lies.
void AddAcsysCommands(ScenarioRunner& runner, systems::SystemsPeer& peer,
                      const std::filesystem::path& pcduModuleDir);

}  // namespace sim
