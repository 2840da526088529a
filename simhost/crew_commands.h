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

// The crew's scratchpad entry: `enter KEYPAD "TEXT" KEY` types TEXT into the
// CDU scratchpad and presses the line-select key that takes it, as a crew does
// while the FMC may show a message at any moment. A message takes the
// scratchpad, swallows the keys typed under it and leaves a line-select key
// undone; the standing answers above clear it, and CLR gives back the text that
// was there when it came. So the entry waits for no message, types only what
// the scratchpad still lacks (clearing first a text that is not the start of
// TEXT), presses the key again while TEXT is still there after it, and is done
// once the key has taken TEXT. Without a message the keys and their times are
// those of `press KEYPAD` with the same keys (scratchpad_entry_command.cpp).
void AddScratchpadEntryCommand(ScenarioRunner& runner, systems::SystemsPeer& peer, const ScenarioValues& values);

}  // namespace sim
